#pragma once

#include <vector>

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace tesmoral {

// The program's raw arguments split at the first "--": the toolkit sees only
// the program's name and what stands before it, since it takes -style=,
// -stylesheet=, -platform, -session and more as its own wherever they stand;
// after "--" every argument is a file name, and must never change the
// program's style or platform.
struct SplitArguments {
    std::vector<char*> Toolkit;  // argv for the application object, null-terminated
    int ToolkitCount = 0;        // its argc
    QStringList AfterDashes;     // the arguments after "--", without it
    bool HadDashes = false;
};
SplitArguments SplitAtDoubleDash(int argc, char** argv);

// The program's command line: "tesmoral [FILE]", plus --help and
// --help-all. FILE is a texture opened at start-up through the same step as
// File > Open.
class CommandLine {
public:
    CommandLine();

    // Reads arguments (the program's name first, Qt's own options already
    // taken out). False when they are wrong; Error() then says why.
    bool Read(const QStringList& arguments);

    // The application's arguments with what came after "--" put back behind it.
    static QStringList WithFileNames(const QStringList& applicationArguments, const SplitArguments& split);

    // Reads arguments as the program starts: the help options print the help
    // and end the program, as an option it does not know does (with its
    // message); a wrong line prints Error() and the help and returns false.
    bool Process(const QStringList& arguments);

    const QString& Error() const { return error_; }
    // The texture to open at start-up as an absolute path; empty when none
    // was given.
    const QString& File() const { return file_; }

private:
    QCommandLineParser parser_;
    QString error_;
    QString file_;
};

}  // namespace tesmoral
