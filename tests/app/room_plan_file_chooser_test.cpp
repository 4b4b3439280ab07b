// The system's plan file chooser, driven as a user does: a name typed into
// the dialog's name field and the dialog accepted.
#include <fstream>
#include <optional>
#include <string>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QSettings>
#include <QTimer>
#include <gtest/gtest.h>

#include "room/qt_plan_file_chooser.h"
#include "tests/support/temp_dir.h"

namespace tesmoral::testkit {
namespace {

struct Typed {
    bool save;
    const char* existing;  // a file in the folder first, or nullptr
    const char* typed;
    const char* chosen;    // the file the chooser gives
};

TEST(RoomPlanFileChooserTest, TakesTheNameAsTypedToOpenAndAddsTxtToSave) {
    const Typed cases[] = {
        {false, "plan", "plan", "plan"},  // no extension: opened as it is named
        {false, "room.txt", "room.txt", "room.txt"},
        {true, nullptr, "new", "new.txt"},
        {true, nullptr, "notes.plan", "notes.plan"},
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(c.typed);
        TempDir temp;
        const QString folder = QString::fromStdString(temp.File(""));
        if (c.existing) std::ofstream(temp.File(c.existing)) << "##\n";
        // Whatever stays open (a dialog, a "not found" box) is closed, so a
        // fault fails the test rather than hanging it.
        QTimer watchdog;
        QObject::connect(&watchdog, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "left open: " << modal->metaObject()->className();
                modal->close();
            }
        });
        watchdog.start(3000);
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->setDirectory(folder);
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            name->setText(QString::fromLatin1(c.typed));
            QMetaObject::invokeMethod(dialog, "accept");
        });
        QtPlanFileChooser chooser;
        const std::optional<QString> chosen = c.save ? chooser.ChooseSave(nullptr) : chooser.ChooseOpen(nullptr);
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(QDir::cleanPath(*chosen), QDir(folder).filePath(QString::fromLatin1(c.chosen)));
    }
}

// The chooser starts in the folder of the plan chosen last, in this run or
// an earlier one (a new chooser reads it from the settings).
TEST(RoomPlanFileChooserTest, StartsInTheFolderOfThePlanChosenLast) {
    QSettings().clear();
    TempDir temp;
    const QString folder = QString::fromStdString(temp.File("plans"));
    QDir().mkpath(folder);
    std::ofstream(temp.File("plans/room.txt")) << "##\n";
    QString startedIn;
    const auto answer = [&](const QString& file) {
        QTimer::singleShot(0, [&, file] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            startedIn = dialog->directory().absolutePath();
            if (file.isEmpty()) {
                dialog->reject();
                return;
            }
            dialog->selectFile(file);
            QMetaObject::invokeMethod(dialog, "accept");
        });
    };
    answer(folder + QStringLiteral("/room.txt"));
    ASSERT_TRUE(QtPlanFileChooser().ChooseOpen(nullptr).has_value());
    for (const bool save : {false, true}) {
        answer(QString());
        QtPlanFileChooser next;
        EXPECT_FALSE(save ? next.ChooseSave(nullptr) : next.ChooseOpen(nullptr));
        EXPECT_EQ(startedIn, folder) << save;
    }
    QSettings().clear();
}

}  // namespace
}  // namespace tesmoral::testkit
