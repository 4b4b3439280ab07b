#pragma once

namespace tesmoral {

// Registers the program's compiled-in pictures. Call it once at start-up,
// before the first picture is loaded; further calls do nothing.
void InitResources();

// Resource paths of the pictures.
inline constexpr const char* kProgramIconPath = ":/tesmoral/tesmoral.png";  // 32 x 32
inline constexpr const char* kOpenPicturePath = ":/tesmoral/open.png";      // 16 x 16
inline constexpr const char* kSavePicturePath = ":/tesmoral/save.png";      // 16 x 16
inline constexpr const char* kRoomPicturePath = ":/tesmoral/room.png";      // 16 x 16
// The 8 x 8 shadow checker as a header-less BMP: BITMAPINFOHEADER, 256-entry
// colour table, 8 bpp bottom-up rows of palette indexes 0 (black) or 255 (white).
inline constexpr const char* kShadowPatternPath = ":/tesmoral/shadow.dib";

}  // namespace tesmoral
