/*
 * Reads a file or lists a folder for tests to compare: a stream that did not open simply yields no
 * characters, while directory_iterator throws when the folder cannot be opened.
 */
#include "tests/support/test_files.h"

#include <fstream>
#include <iterator>

namespace tesmoral::testkit {

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> FilesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

}  // namespace tesmoral::testkit
