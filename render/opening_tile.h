#pragma once

#include "render/opening_shape.h"
#include "render/surface.h"

namespace tesmoral {

class Renderer;

// A straight wall with a doorway or a window through it, as a W x V tile
// picture of a renderer's last pass: straightTile 1 (the right-facing wall)
// or 2 (the left-facing wall) with the opening of OpeningOf(kind, H) left
// out. It is drawn unmoved, as the straight wall is, so it takes the straight
// wall's place on the shared canvas, and outside its opening it is that
// tile pixel for pixel.
//
// The face is drawn by the face projection's rules, strip by strip and layer
// by layer from the back, from the same texture columns (H and T from the
// bar positions, as there), except that the opening's rows of the opening's
// strips are not copied. What the later layers no longer cover shows: the
// jamb on the side facing the viewer is the next strip of each layer, shown
// whole as the end of a half wall is; the top of a window's sill is the top
// two rows of each layer's strips below the window, as the wall's own top
// is; where nothing covers a pixel the ground shows. The lintel's underside
// faces away from the viewer and stays hidden.
//
// The ground shadow is the straight wall's (the same outline and shadow
// type, from the mirrors) less the light that falls through the opening: the
// band the opening's strips would cast, from their foot on the side the
// shadow falls (the front foot of the right-facing wall, the back foot of
// the left-facing one) as far as the shadow reaches, keeps no shadow
// square. The solid parts on either side keep theirs.
//
// The renderer is only read. An empty surface before the first pass. Throws
// std::invalid_argument for a tile other than 1 or 2.
Surface DrawOpeningTile(const Renderer& renderer, OpeningKind kind, int straightTile);

}  // namespace tesmoral
