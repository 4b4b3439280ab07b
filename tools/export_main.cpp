// tesmoral-export: renders the wall tiles of a texture without the window.

#include <exception>
#include <iostream>
#include <string>
#include <vector>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "render/file_replace.h"
#include "render/render_error.h"
#include "png_texture/png_texture.h"
#include "tools/export_options.h"
#include "tools/export_run.h"

int main(int argc, char** argv) {
    using namespace tesmoral::exporter;
#if defined(__GLIBC__)
    // One run encodes a PNG file after another, and each encoder allocates
    // and frees a few hundred kilobytes of compression state at the top of
    // the heap. Freed memory is kept for the next one instead of being handed
    // back to the system at once and faulted in again, page by page; the
    // process ends soon anyway. The threads that encode pictures and render
    // the low twins take their memory from the same heap (a heap of their
    // own would be all fresh pages).
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_ARENA_MAX, 1);
#endif
    // A file-size limit then fails a tile write with a message instead of killing the exporter.
    tesmoral::IgnoreFileSizeLimitSignal();
    tesmoral::RegisterPngTextureReader();  // PNG textures open as BMP ones do
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseOutcome parsed = ParseExportOptions(args);
    if (!parsed.Options) {
        std::cerr << "tesmoral-export: " << parsed.Error << "\n";
        return 2;
    }
    if (parsed.Options->Help) {
        std::cout << ExportUsage();
        return 0;
    }
    try {
        RunExport(*parsed.Options);
    } catch (const tesmoral::RenderError& error) {
        std::cerr << "tesmoral-export: " << error.what() << "\n";
        return 1;
    } catch (const std::exception& error) {
        std::cerr << "tesmoral-export: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
