#include <utility>

#include "render/picture_file.h"
#include "render/renderer.h"

namespace tesmoral {

void Renderer::LoadTexture(const std::string& path) {
    // The reader throws on any failure, so the previous texture stays unless
    // the new one was read completely.
    Picture picture = LoadPictureFile(path);
    imgImported = std::move(picture);
    ScaleTexture(ConvertedDisplayHeight);
}

void Renderer::RescaleTexture() {
    ConvertedDisplayHeight = WallHeightValue();
    ScaleTexture(WallHeightValue());
}

void Renderer::ScaleTexture(int32_t height) {
    // An empty texture draws nothing: imgConverted keeps what it held.
    imgImported.DrawScaled(imgConverted, Rect{0, 0, 32, height});
}

}  // namespace tesmoral
