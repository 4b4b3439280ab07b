/*
 * Drives the real main window and its two dialogs from a test, with each question, file choice and
 * modal dialog answered from queues the test fills beforehand. SetUp wipes stored settings and
 * kept rooms before it builds the windows, so they cannot pick up state from an earlier test. A
 * test then calls Start, opens a texture and triggers commands; an answer or script has to be
 * queued before the trigger that uses it. The Trace callback fills trace and passes while handlers
 * run, and Count and Renders read them afterwards.
 */
#include "tests/app/window_fixture.h"

#include <algorithm>

#include <QAbstractSlider>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QtTest/QTest>

#include "render/picture.h"
#include "room/kept_room.h"
#include "tests/support/bmp_writer.h"

namespace tesmoral::testkit {

void WindowTest::SetUp() {
    QSettings().clear();            // no folders remembered from an earlier test
    QFile::remove(KeptRoomPath());  // and no room kept by one
    QFile::remove(EarlierKeptRoomPath());
    BuildWindows();
}

// A rebuild leaves trace, passes and the scripted queues as they are, so counts taken afterwards
// still include the earlier windows.
void WindowTest::BuildWindows() {
    // The old main window goes first, while the dialogs it refers to still exist.
    form.reset();
    saveAs.reset();
    about.reset();
    form = std::make_unique<TForm1>(FormSeams{&boxes, &chooser, &runner, &planChooser});
    saveAs = std::make_unique<TSaveAsDialog>(boxes);
    about = std::make_unique<TAboutBox>();
    form->SetDialogs(saveAs.get(), about.get());
    form->Trace = [this](const char* handler) {
        trace.emplace_back(handler);
        // Copies the settings at the moment of the call, because the renderer's values change with
        // later passes.
        if (std::string(handler) == "CreateWallSet") {
            const Renderer& r = form->renderer;
            passes.push_back({r.WallHeightValue(), r.WallThicknessValue(), r.ShadowLengthValue()});
        }
    };
}

void WindowTest::Start() {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

QString WindowTest::WriteTexture(const std::string& name) {
    Picture picture;
    picture.Width = 32;
    picture.Height = 32;
    // Red-to-blue arguments stay within a byte: pixel (31, 31) gets 226, 185 and 961 & 0xFF = 193.
    // Steps of 6 and 5 make each pair (x, y) a different colour.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            picture.Pixels.push_back(MakeColour(uint8_t(40 + 6 * x), uint8_t(30 + 5 * y), uint8_t((x * y) & 0xFF)));
    const std::string path = temp.File(name);
    WriteFile(path, Make24BitBmp(picture));
    return QString::fromStdString(path);
}

void WindowTest::Open(const QString& path) {
    chooser.answers.push_back(path);
    form->mmOpen->trigger();
}

void WindowTest::OpenTexture() {
    Open(WriteTexture());
    ASSERT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(QStringLiteral("; ")).toStdString();
    ASSERT_TRUE(form->AdjustmentPanel->isEnabled());
    ASSERT_EQ(form->Workflow.Modified(), 0);
}

void WindowTest::ChangeSetting() {
    // triggerAction emits actionTriggered as a click on the arrow does; setValue alone would not.
    form->WallThickness->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    ASSERT_EQ(form->Workflow.Modified(), 1);
}

void WindowTest::SwitchAwayAndBack() {
    QWidget other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    other.hide();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

ScriptedRunner::Script WindowTest::SaveTo(std::vector<int> items, QString folder) {
    // Captured by value, since the script runs after the caller's arguments are gone.
    return [items, folder](QDialog& dialog) {
        auto& save = dynamic_cast<TSaveAsDialog&>(dialog);
        // Items count from 0: item 0 saves junct01.bmp and item 6 junct07.bmp.
        for (int item : items) save.CheckListBox1->item(item)->setCheckState(Qt::Checked);  // the user's tick
        save.OpenFolder(folder);
        save.OKBtn->click();
        return save.result();
    };
}

ScriptedRunner::Script WindowTest::CancelIn(QString folder) {
    return [folder](QDialog& dialog) {
        auto& save = dynamic_cast<TSaveAsDialog&>(dialog);
        save.OpenFolder(folder);
        save.CancelBtn->click();
        return save.result();
    };
}

int WindowTest::Count(const char* handler) const {
    return int(std::count(trace.begin(), trace.end(), std::string(handler)));
}

QString WindowTest::Folder(const std::string& name) const {
    const QString path = QString::fromStdString(temp.File(name));
    // An existing folder is kept with its files, so asking for the same name twice gives the same
    // folder.
    QDir().mkpath(path);
    return path;
}

QStringList WindowTest::FilesIn(const QString& folder) const {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

}  // namespace tesmoral::testkit
