// Shows the main window with a texture open and saves what the screen shows
// of it as a PNG file: window_screenshot TEXTURE OUT.png. Run it on an X
// server (scripts/screenshots starts one with Xvfb).
#include <cstdio>
#include <optional>

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

#include "app/form1.h"
#include "app/open_file_chooser.h"
#include "dialogs/about_box.h"
#include "dialogs/dialog_fonts.h"
#include "dialogs/message_boxes.h"
#include "dialogs/save_as_dialog.h"
#include "resources/resources.h"

namespace {

// Nobody is there to answer boxes: their messages go to stderr instead, and
// questions are answered Cancel.
class PrintedBoxes : public tesmoral::MessageBoxes {
public:
    void Notice(const QString& text) override { std::fprintf(stderr, "notice: %s\n", qPrintable(text)); }
    tesmoral::Answer Confirm(const QString& text, bool) override {
        std::fprintf(stderr, "question: %s\n", qPrintable(text));
        return tesmoral::Answer::Cancel;
    }
    void Error(const QString& message) override {
        std::fprintf(stderr, "error: %s\n", qPrintable(message));
        ++errors;
    }
    int errors = 0;
};

// Answers the open dialog with the texture given on the command line.
class GivenTexture : public tesmoral::OpenFileChooser {
public:
    explicit GivenTexture(QString path) : path_(std::move(path)) {}
    std::optional<QString> Choose(QWidget*) override { return path_; }

private:
    QString path_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_screenshot TEXTURE OUT.png\n");
        return 2;
    }
    tesmoral::InitResources();
    QApplication::setApplicationName(QStringLiteral("Tesmoral"));
    QApplication::setWindowIcon(QIcon(QString::fromLatin1(tesmoral::kProgramIconPath)));
    QApplication::setFont(tesmoral::WindowFont());

    GivenTexture texture(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
    PrintedBoxes boxes;
    tesmoral::TForm1 form(tesmoral::FormSeams{&boxes, &texture, nullptr});
    tesmoral::TSaveAsDialog saveAs(boxes);
    tesmoral::TAboutBox about;
    form.SetDialogs(&saveAs, &about);
    form.show();
    form.activateWindow();  // there is no window manager to do it

    const QString out = QString::fromLocal8Bit(argv[2]);
    int status = 1;
    QTimer::singleShot(300, &form, [&] {
        form.mmOpen->trigger();
        std::fprintf(stderr, "opened: panel %s\n", form.AdjustmentPanel->isEnabled() ? "enabled" : "disabled");
        QTimer::singleShot(300, &form, [&] {
            const QPixmap shot = form.screen()->grabWindow(form.winId());
            status = boxes.errors == 0 && shot.save(out) ? 0 : 1;
            if (status != 0) std::fprintf(stderr, "window_screenshot: no picture written to %s\n", argv[2]);
            QApplication::exit(status);  // quit() would ask the window to close, which may ask back
        });
    });
    QApplication::exec();
    return status;
}
