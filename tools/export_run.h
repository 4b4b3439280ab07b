#pragma once

#include "tools/export_options.h"

namespace tesmoral::exporter {

// Renders the texture with the options and writes every file they ask for:
// the chosen tiles into OutDir (created with its parents when missing), then
// the strip, the tileset and the example map. Throws RenderError with the
// message to show: the texture reader's message when the texture cannot be
// read, the writer's message when a file cannot be written.
void RunExport(const ExportOptions& options);

}  // namespace tesmoral::exporter
