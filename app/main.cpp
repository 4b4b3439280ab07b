#include <QApplication>
#include <QIcon>

#include "app/command_line.h"
#include "app/form1.h"
#include "dialogs/about_box.h"
#include "dialogs/dialog_fonts.h"
#include "dialogs/qt_message_boxes.h"
#include "dialogs/save_as_dialog.h"
#include "render/file_replace.h"
#include "resources/resources.h"

int main(int argc, char** argv) {
    // A file-size limit then fails a tile write with a message instead of killing the window.
    tesmoral::IgnoreFileSizeLimitSignal();
    // Only what comes before "--" may be the toolkit's own options.
    tesmoral::SplitArguments split = tesmoral::SplitAtDoubleDash(argc, argv);
    QApplication application(split.ToolkitCount, split.Toolkit.data());
    tesmoral::InitResources();
    // The application title: task-bar entry and caption of notice and error boxes.
    QApplication::setApplicationName(QStringLiteral("Tesmoral"));
    // Where the settings (the folders the dialogs used last) are kept.
    QApplication::setOrganizationName(QStringLiteral("Tesmoral"));
    // Matches the window to its installed desktop entry and icon on desktops that ask.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tesmoral.Tesmoral"));
    QApplication::setWindowIcon(QIcon(QString::fromLatin1(tesmoral::kProgramIconPath)));
    QApplication::setFont(tesmoral::WindowFont());

    tesmoral::CommandLine commandLine;
    if (!commandLine.Process(tesmoral::CommandLine::WithFileNames(QApplication::arguments(), split))) return 1;

    tesmoral::QtMessageBoxes boxes;
    tesmoral::TForm1 Form1(tesmoral::FormSeams{&boxes, nullptr, nullptr});
    boxes.SetParent(&Form1);
    tesmoral::TSaveAsDialog SaveAsDialog(boxes);
    tesmoral::TAboutBox AboutBox;
    Form1.SetDialogs(&SaveAsDialog, &AboutBox);
    // A texture named on the command line opens as File > Open would open it.
    if (!commandLine.File().isEmpty()) Form1.OpenOnStart(commandLine.File());

    Form1.show();
    return QApplication::exec();
}
