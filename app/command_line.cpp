/*
 * Splits the raw argv at the first "--" and parses the arguments once both halves are joined
 * again. SplitAtDoubleDash works on the bytes before the toolkit sees them, WithFileNames puts the
 * held-back names behind what the application object left, and Process ends in Read, which fills
 * either the file or the error, or neither when no texture is named.
 */
#include "app/command_line.h"

#include <cstdio>

#include <cstring>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace tesmoral {

SplitArguments SplitAtDoubleDash(int argc, char** argv) {
    SplitArguments split;
    int at = 0;
    for (; at < argc; ++at) {
        // Index 0 is the program's name and is kept even if it reads "--".
        if (at > 0 && std::strcmp(argv[at], "--") == 0) {
            split.HadDashes = true;
            break;
        }
        split.Toolkit.push_back(argv[at]);
    }
    // Without a "--", at equals argc and nothing is added. For "tesmoral -style=x -- a.png" at
    // stops at 2, so only "a.png" lands here.
    for (int rest = at + 1; rest < argc; ++rest) split.AfterDashes.push_back(QFile::decodeName(argv[rest]));
    // Counted before the terminating null goes in, as argc does not include it.
    split.ToolkitCount = int(split.Toolkit.size());
    split.Toolkit.push_back(nullptr);
    return split;
}

QStringList CommandLine::WithFileNames(const QStringList& applicationArguments, const SplitArguments& split) {
    QStringList arguments = applicationArguments;
    // The "--" goes back too, so that a name such as "-a.png" is parsed as a file and not as
    // options.
    if (split.HadDashes) arguments << QStringLiteral("--") << split.AfterDashes;
    return arguments;
}

CommandLine::CommandLine() {
    parser_.setApplicationDescription(
        QStringLiteral("Turns one texture picture into fifteen isometric wall tiles."));
    parser_.addHelpOption();
    parser_.addPositionalArgument(QStringLiteral("file"), QStringLiteral("A texture to open at start-up."),
                                  QStringLiteral("[file]"));
}

bool CommandLine::Read(const QStringList& arguments) {
    error_.clear();
    file_.clear();
    if (!parser_.parse(arguments)) {
        error_ = parser_.errorText();
        return false;
    }
    const QStringList files = parser_.positionalArguments();
    if (files.size() > 1) {
        error_ = QStringLiteral("Only one texture can be opened at a time.");
        return false;
    }
    // Made absolute against the working directory at start-up.
    if (!files.isEmpty() && !files.front().isEmpty()) file_ = QFileInfo(files.front()).absoluteFilePath();
    return true;
}

bool CommandLine::Process(const QStringList& arguments) {
    // Ends the program itself on help or an unknown option.
    parser_.process(arguments);
    if (Read(arguments)) return true;
    // As the parser reports an option it does not know: "<program>: <message>".
    std::fprintf(stderr, "%s: %s\n\n%s", qPrintable(QCoreApplication::applicationName()), qPrintable(error_),
                 qPrintable(parser_.helpText()));
    return false;
}

}  // namespace tesmoral
