#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace tesmoral::testkit {

// The whole file as bytes in a string ("" when it cannot be read).
std::string ReadText(const std::filesystem::path& path);

// The names of the entries of a folder, without its path.
std::set<std::string> FilesIn(const std::filesystem::path& folder);

}  // namespace tesmoral::testkit
