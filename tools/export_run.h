#pragma once

#include "tools/export_options.h"

namespace tesmoral::exporter {

// Renders the texture with the options and writes every file they ask for:
// the chosen tiles into OutDir (created with its parents when missing), the
// engine files (tileset, map, Godot tile set and atlas, preview), the strip.
// The plan is read and checked, and the engine files made, before anything
// is written, and every file is staged before the first lands: they land
// together or, on any failure, not at all. Throws RenderError with the
// message to show: the texture or plan reader's message when either cannot
// be read, the engine writers' when a name cannot go into a file or an
// output is the texture or the plan, the writer's when a file cannot be
// written.
void RunExport(const ExportOptions& options);

}  // namespace tesmoral::exporter
