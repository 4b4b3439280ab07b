#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace tesmoral {

// The program's command line: "tesmoral [FILE]", plus --help and
// --help-all. FILE is a texture opened at start-up through the same step as
// File > Open.
class CommandLine {
public:
    CommandLine();

    // Reads arguments (the program's name first, Qt's own options already
    // taken out). False when they are wrong; Error() then says why.
    bool Read(const QStringList& arguments);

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
