/*
 * Gives each TempDir object a folder of its own under the system's temporary directory and removes
 * it with its contents on destruction. The cleanup calls take an error code, so a file system
 * failure there does not throw out of the destructor.
 */
#include "tests/support/temp_dir.h"

#include <stdexcept>
#include <system_error>
#include <vector>

#include <cstdlib>
#include <unistd.h>

namespace tesmoral::testkit {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tesmoral-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = buffer.data();
}

TempDir::~TempDir() {
    std::error_code ec;
    // Tests may leave read-only files or folders behind; make them writable first.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Done before the iterator moves on, since it enters a folder only when incremented.
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    }
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

}  // namespace tesmoral::testkit
