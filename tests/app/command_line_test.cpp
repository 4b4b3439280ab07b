// The program's command line: the toolkit sees only what stands before "--";
// after it every argument is a file name.

#include "app/command_line.h"

#include <string>
#include <vector>

#include <QFileInfo>
#include <gtest/gtest.h>

namespace tesmoral {
namespace {

struct SplitCase {
    std::vector<std::string> Args;
    std::vector<std::string> Toolkit;
    QStringList After;
    bool Dashes;
};

TEST(CommandLineSplit, ToolkitOptionsAfterTheDashesAreFileNames) {
    const SplitCase cases[] = {
        {{"tesmoral"}, {"tesmoral"}, {}, false},
        {{"tesmoral", "a.bmp"}, {"tesmoral", "a.bmp"}, {}, false},
        {{"tesmoral", "-style=fusion", "--", "-style=x.bmp"}, {"tesmoral", "-style=fusion"}, {"-style=x.bmp"}, true},
        {{"tesmoral", "--", "-platform", "-session", "--"}, {"tesmoral"}, {"-platform", "-session", "--"}, true},
        {{"tesmoral", "--"}, {"tesmoral"}, {}, true},
    };
    for (const SplitCase& c : cases) {
        std::vector<std::string> storage = c.Args;
        std::vector<char*> argv;
        for (std::string& arg : storage) argv.push_back(arg.data());
        const SplitArguments split = SplitAtDoubleDash(int(argv.size()), argv.data());
        ASSERT_EQ(split.ToolkitCount, int(c.Toolkit.size()));
        ASSERT_EQ(split.Toolkit.back(), nullptr);
        for (size_t i = 0; i < c.Toolkit.size(); ++i) EXPECT_EQ(std::string(split.Toolkit[i]), c.Toolkit[i]);
        EXPECT_EQ(split.AfterDashes, c.After);
        EXPECT_EQ(split.HadDashes, c.Dashes);
    }
}

// What the toolkit left, with the file names put back behind "--", reads as
// one texture, however it looks.
TEST(CommandLineSplit, FileNameAfterTheDashesOpens) {
    std::string program = "tesmoral", dashes = "--", name = "-stylesheet=evil.qss";
    std::vector<char*> argv{program.data(), dashes.data(), name.data()};
    const SplitArguments split = SplitAtDoubleDash(int(argv.size()), argv.data());
    CommandLine line;
    ASSERT_TRUE(line.Read(CommandLine::WithFileNames({QStringLiteral("tesmoral")}, split))) << qPrintable(line.Error());
    EXPECT_EQ(line.File(), QFileInfo(QStringLiteral("-stylesheet=evil.qss")).absoluteFilePath());
}

}  // namespace
}  // namespace tesmoral
