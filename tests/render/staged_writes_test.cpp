// Sets of files written all or nothing: staging, commit and put-back, the
// folder lock, the temporaries removed on a terminating signal, links on the
// way to a file, and the identity of the file a path names.

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "render/file_replace.h"
#include "render/render_error.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_files.h"

namespace tesmoral {
namespace {

using testkit::FilesIn;
using testkit::ReadText;

namespace fs = std::filesystem;
using testkit::TempDir;

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// The message of the RenderError that f throws, or "" when it throws none.
template <typename F>
std::string ErrorOf(F f) {
    // Only RenderError is caught, so an exception of another type reaches the test runner and
    // fails the test there. An empty result means f ran to its end.
    try {
        f();
    } catch (const RenderError& e) {
        return e.what();
    }
    return "";
}

// A folder holding a.bmp, b.bmp and c.bmp with old contents.
struct OldFiles {
    TempDir dir;
    fs::path folder = dir.Path() / "out";
    OldFiles() {
        fs::create_directory(folder);
        for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) std::ofstream(folder / name) << "old " << name;
    }
    std::string File(const std::string& name) const { return (folder / name).string(); }
    // Compares the whole set of names, so a leftover temporary fails the check just as a missing
    // file does, and then the contents, where a.bmp must read "old a.bmp".
    void ExpectUntouched() const {
        EXPECT_EQ(FilesIn(folder), (std::set<std::string>{"a.bmp", "b.bmp", "c.bmp"}));
        for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) {
            EXPECT_EQ(ReadText(folder / name), std::string("old ") + name) << name;
        }
    }
};

TEST(StagedWrites, CommitPutsEveryFileInPlaceAndNoneBefore) {
    OldFiles old;
    StagedWrites staged;
    staged.Stage(old.File("a.bmp"), Bytes("new a"));
    staged.Stage(old.File("d.bmp"), Bytes("new d"));
    // Staged: the targets are as they were, the temporaries beside them.
    EXPECT_EQ(ReadText(old.folder / "a.bmp"), "old a.bmp");
    EXPECT_FALSE(fs::exists(old.folder / "d.bmp"));
    EXPECT_EQ(FilesIn(old.folder).size(), 5u);
    staged.Commit();
    EXPECT_EQ(ReadText(old.folder / "a.bmp"), "new a");
    EXPECT_EQ(ReadText(old.folder / "d.bmp"), "new d");
    EXPECT_EQ(FilesIn(old.folder), (std::set<std::string>{"a.bmp", "b.bmp", "c.bmp", "d.bmp"}));
}

TEST(StagedWrites, FailureWhileStagingLeavesEveryOldFileAndNoTemporary) {
    OldFiles old;
    fs::create_directory(old.folder / "in-the-way.bmp");
    // Each path fails for its own reason: a folder in the way, a parent folder that does not
    // exist, and a second spelling of a.bmp, which is already staged by then. The last message
    // names the refused spelling first and the earlier one after it.
    const struct {
        std::string path;
        std::string message;
    } cases[] = {
        {old.File("in-the-way.bmp"), "Cannot create file " + old.File("in-the-way.bmp")},
        {old.File("missing/x.bmp"), "Cannot create file " + old.File("missing/x.bmp")},
        {old.File("./a.bmp"), "Cannot write " + old.File("./a.bmp") + ": " + old.File("a.bmp") + " is the same file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // StagedWrites lives inside the lambda, so unwinding destroys it before ErrorOf returns,
        // and the checks below see the folder after its clean-up. The error may come from Stage or
        // from Commit; the test accepts both.
        EXPECT_EQ(ErrorOf([&] {
                      StagedWrites staged;
                      staged.Stage(old.File("a.bmp"), Bytes("new a"));
                      staged.Stage(old.File("b.bmp"), Bytes("new b"));
                      staged.Stage(c.path, Bytes("new"));
                      staged.Commit();
                  }),
                  c.message);
        EXPECT_EQ(FilesIn(old.folder), (std::set<std::string>{"a.bmp", "b.bmp", "c.bmp", "in-the-way.bmp"}));
        EXPECT_EQ(ReadText(old.folder / "a.bmp"), "old a.bmp");
        EXPECT_EQ(ReadText(old.folder / "b.bmp"), "old b.bmp");
    }
}

TEST(StagedWrites, CommitThatCannotPlaceAFilePutsBackTheOnesBefore) {
    OldFiles old;
    StagedWrites staged;
    // The file that will fail is staged third, after one that replaces an old file and one that is
    // new, so putting back means both restoring contents and removing a file. c.bmp comes after
    // the failure.
    staged.Stage(old.File("a.bmp"), Bytes("new a"));
    staged.Stage(old.File("new.bmp"), Bytes("new file"));
    staged.Stage(old.File("b.bmp"), Bytes("new b"));
    staged.Stage(old.File("c.bmp"), Bytes("new c"));
    // Something other than a file takes b.bmp's place after staging.
    fs::remove(old.folder / "b.bmp");
    fs::create_directory(old.folder / "b.bmp");
    EXPECT_EQ(ErrorOf([&] { staged.Commit(); }), "Cannot create file " + old.File("b.bmp"));
    // staged is still alive here, so it is Commit itself, not the destructor, that has removed
    // new.bmp and the temporaries by the time it throws.
    EXPECT_EQ(FilesIn(old.folder), (std::set<std::string>{"a.bmp", "b.bmp", "c.bmp"}));
    EXPECT_EQ(ReadText(old.folder / "a.bmp"), "old a.bmp");
    EXPECT_EQ(ReadText(old.folder / "c.bmp"), "old c.bmp");
    EXPECT_TRUE(fs::is_directory(old.folder / "b.bmp"));
}

TEST(StagedWrites, FolderRenamedOrRemovedBeforeTheCommitTakesNoFile) {
    // In the first pass the old path leads nowhere; in the second it leads to a new, empty folder,
    // so finding a folder there is not enough for the commit to go on.
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "renamed");
        OldFiles old;
        StagedWrites staged;
        staged.Stage(old.File("a.bmp"), Bytes("new a"));
        staged.Stage(old.File("d.bmp"), Bytes("new d"));
        const fs::path moved = old.dir.Path() / "moved";
        fs::rename(old.folder, moved);
        if (removed) {
            // A new folder of that name is not the one the files were staged in.
            fs::create_directory(old.folder);
        }
        EXPECT_EQ(ErrorOf([&] { staged.Commit(); }), "Cannot create file " + old.File("a.bmp"));
        // The temporaries moved with the folder, so the set without them shows that they are
        // removed there although the path given to Stage no longer leads to them.
        EXPECT_EQ(FilesIn(moved), (std::set<std::string>{"a.bmp", "b.bmp", "c.bmp"}));
        EXPECT_EQ(ReadText(moved / "a.bmp"), "old a.bmp");
        if (removed) {
            EXPECT_EQ(FilesIn(old.folder), std::set<std::string>{});
        }
    }
}

TEST(StagedWrites, CommitWaitsWhileAnotherWriterHoldsTheFolder) {
    TempDir dir;
    const int folder = ::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    // flock ties the lock to this open file description, so a descriptor that the commit opens for
    // itself conflicts with it, even in a child process forked from the holder.
    ASSERT_EQ(::flock(folder, LOCK_EX), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child leaves by _exit on both paths, so neither the destructor of dir nor the rest of
    // the test run is carried out a second time. The exit status tells the parent whether an
    // exception was thrown.
    if (pid == 0) {
        ::close(folder);
        try {
            StagedWrites staged;
            staged.Stage(dir.File("a.bmp"), Bytes("new a"));
            staged.Commit();
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    // Once the child has staged its file, give it time to reach the lock.
    for (int i = 0; i < 500 && FilesIn(dir.Path()).empty(); ++i) {
        // At most 500 rounds of 10 ms, about five seconds; the loop ends as soon as the folder
        // holds a file, which can only be the child's.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs. The child's process id here
    // would mean that it has finished although the lock is held.
    EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "the commit did not wait";
    EXPECT_FALSE(fs::exists(dir.Path() / "a.bmp"));
    ::flock(folder, LOCK_UN);
    ::close(folder);
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadText(dir.Path() / "a.bmp"), "new a");
    EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::string>{"a.bmp"}));
}

TEST(StagedWrites, TerminatingSignalRemovesTheTemporaries) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        OldFiles old;
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // A signal that the test run ignores (as a shell ignores SIGINT
            // for a background job) keeps being ignored: nothing to check.
            struct sigaction current {};
            ::sigaction(signal, nullptr, &current);
            if (current.sa_handler == SIG_IGN) ::_exit(77);
            StagedWrites staged;
            staged.Stage(old.File("a.bmp"), Bytes("new a"));
            staged.Stage(old.File("d.bmp"), Bytes("new d"));
            ::raise(signal);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 77) continue;
        // The program has to die of the signal itself: a child that survived raise, or whose
        // handler turned it into a normal exit, would have WIFEXITED set instead.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the signal did not end the program";
        EXPECT_EQ(WTERMSIG(status), signal);
        // Death by a signal runs no destructors, so the temporaries cannot have been removed by
        // staged going out of scope.
        old.ExpectUntouched();
    }
}

TEST(StagedWrites, WriteTileFileStagesWhileACaptureIsInForce) {
    OldFiles old;
    {
        StagedWrites staged;
        const StageTileWrites capture(staged);
        WriteTileFile(old.File("a.bmp"), Bytes("new a"));
        EXPECT_EQ(ReadText(old.folder / "a.bmp"), "old a.bmp");
    }  // not committed
    // Leaving the scope without Commit drops the staged contents and the temporary.
    old.ExpectUntouched();
    WriteTileFile(old.File("a.bmp"), Bytes("new a"));  // the capture has ended: written at once
    EXPECT_EQ(ReadText(old.folder / "a.bmp"), "new a");
}

TEST(StagedWrites, LinkToAnotherFileSystemReplacesTheFileWholeInItsOwnFolder) {
    // The link lives in the temporary folder, the file it leads to on a
    // memory file system: the file is replaced by a rename in its own folder,
    // never rewritten in place (which a failure would leave truncated).
    const fs::path shm = "/dev/shm";
    struct stat here {}, there {};
    TempDir dir;
    // The test needs two different devices, since only then can a rename from the link's folder
    // not reach the file. Both stat calls come before the comparison, so st_dev is filled in when
    // it is read.
    if (::stat(shm.c_str(), &there) != 0 || ::access(shm.c_str(), W_OK) != 0 ||
        ::stat(dir.Path().c_str(), &here) != 0 || here.st_dev == there.st_dev) {
        GTEST_SKIP() << "no second writable file system at " << shm;
    }
    char pattern[] = "/dev/shm/tesmoral-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path other = pattern;
    std::ofstream(other / "junct01.bmp") << "the old tile";
    struct stat before {};
    ASSERT_EQ(::stat((other / "junct01.bmp").c_str(), &before), 0);
    fs::create_symlink(other / "junct01.bmp", dir.Path() / "junct01.bmp");

    WriteTileFile(dir.File("junct01.bmp"), Bytes("the new tile"));
    struct stat after {};
    ASSERT_EQ(::stat((other / "junct01.bmp").c_str(), &after), 0);
    EXPECT_EQ(ReadText(other / "junct01.bmp"), "the new tile");
    // The new file is made while the old one still exists, so it has another inode number; writing
    // into the old file would have kept the number.
    EXPECT_NE(after.st_ino, before.st_ino) << "rewritten in place";
    EXPECT_EQ(FilesIn(other), (std::set<std::string>{"junct01.bmp"}));
    EXPECT_EQ(FilesIn(dir.Path()), (std::set<std::string>{"junct01.bmp"}));
    EXPECT_TRUE(fs::is_symlink(dir.Path() / "junct01.bmp"));
    fs::remove_all(other);
}

TEST(StagedWrites, FolderLinkPlantedByAnotherUserInASharedFolderIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "giving a link to another user takes root";
    TempDir dir;
    const fs::path shared = dir.Path() / "shared";
    const fs::path outside = dir.Path() / "outside";
    fs::create_directory(shared);
    // Octal 1777: everyone may write here, and the sticky bit keeps users from removing one
    // another's entries, as in /tmp.
    fs::permissions(shared, fs::perms(01777));
    fs::create_directory(outside);
    std::ofstream(outside / "junct05.bmp") << "precious";
    fs::create_symlink(outside, shared / "tiles");
    // lchown changes the link itself, where chown would follow it to outside. The id only has to
    // differ from that of the running user, which is root here.
    ASSERT_EQ(::lchown((shared / "tiles").c_str(), 12345, 12345), 0);

    const std::string path = (shared / "tiles" / "junct05.bmp").string();
    EXPECT_EQ(ErrorOf([&] { WriteTileFile(path, Bytes("new")); }), "Cannot create file " + path);
    EXPECT_EQ(ReadText(outside / "junct05.bmp"), "precious");
    EXPECT_EQ(FilesIn(outside), (std::set<std::string>{"junct05.bmp"}));
    // The file exists, yet it gets no identity: the refusal covers looking a path up as well as
    // writing through it.
    EXPECT_FALSE(IdentifyFile(path).has_value());

    // The user's own folder link there is followed.
    ASSERT_EQ(::lchown((shared / "tiles").c_str(), ::geteuid(), ::getegid()), 0);
    WriteTileFile(path, Bytes("new"));
    EXPECT_EQ(ReadText(outside / "junct05.bmp"), "new");
}

TEST(FileIdentity, NamesThroughLinksAreTheFileTheyLeadTo) {
    TempDir dir;
    const fs::path real = dir.Path() / "real";
    fs::create_directory(real);
    std::ofstream(real / "t.bmp") << "texture";
    std::ofstream(real / "u.bmp") << "another";
    fs::create_symlink("real/t.bmp", dir.Path() / "l.bmp");
    fs::create_symlink("real", dir.Path() / "via");
    fs::create_symlink("real/new.png", dir.Path() / "dangling.png");

    const auto id = [](const fs::path& path) { return IdentifyFile(path.string()); };
    // Two empty optionals compare equal, so the comparisons below prove something only once this
    // one is known to hold a value.
    ASSERT_TRUE(id(real / "t.bmp").has_value());
    EXPECT_EQ(id(dir.Path() / "l.bmp"), id(real / "t.bmp"));
    EXPECT_EQ(id(dir.Path() / "via" / "t.bmp"), id(real / "t.bmp"));
    // via leads to real, so the ".." after it is the parent of real, which is the temporary folder
    // again.
    EXPECT_EQ(id(dir.Path() / "via" / ".." / "real" / "t.bmp"), id(real / "t.bmp"));
    EXPECT_NE(id(real / "u.bmp"), id(real / "t.bmp"));
    // A file still to be made: its folder and name.
    ASSERT_TRUE(id(real / "new.png").has_value());
    EXPECT_EQ(id(real / "new.png")->Name, "new.png");
    EXPECT_EQ(id(dir.Path() / "via" / "new.png"), id(real / "new.png"));
    EXPECT_EQ(id(dir.Path() / "dangling.png"), id(real / "new.png"));
    EXPECT_NE(id(real / "other.png"), id(real / "new.png"));
    EXPECT_FALSE(id(dir.Path() / "missing" / "x.png").has_value());
}

}  // namespace
}  // namespace tesmoral
