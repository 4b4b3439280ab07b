#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tesmoral {

// Crash-safe file replacement: the one file of the render library that works
// on the file system through POSIX calls for writing (texture files are read
// through regular_file.h). Everything else in the library is standard C++.

// Writes bytes to path, creating the file or replacing an existing one. The
// bytes go to a temporary file in the folder of path (a short fixed-length
// name, ".tesmoral-" and six random characters, so that it fits wherever the
// path's own name fits), which replaces the target only once it is complete
// and flushed, so a failure never leaves a partial or damaged file where a
// good one was, nor the temporary file.
//
// An existing target that has no write permission bits, or that we may not
// write, is refused even for a privileged user, as opening it for writing
// would be. A symbolic link is written through, as opening the path would,
// except where the kernel's protected-symlinks rule forbids following it: a
// link in a sticky folder that anyone may write to (such as /tmp) is followed
// only when it belongs to the user saving or to the folder's owner, so a link
// that another user planted there is refused.
//
// Throws RenderError: "Cannot create file <path>" when the file cannot be
// created or replaced, "Stream write error" when writing stops part-way (a
// full disk, or the file-size limit once IgnoreFileSizeLimitSignal is in
// force).
void WriteTileFile(const std::string& path, const std::vector<uint8_t>& bytes);

// Makes a write past the file-size limit (RLIMIT_FSIZE) fail with EFBIG
// instead of ending the process with SIGXFSZ, so that WriteTileFile reports
// it and removes its temporary file. Programs call it once at start.
void IgnoreFileSizeLimitSignal();

}  // namespace tesmoral
