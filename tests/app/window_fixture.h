#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <QString>
#include <gtest/gtest.h>

#include "app/form1.h"
#include "dialogs/about_box.h"
#include "dialogs/save_as_dialog.h"
#include "tests/app/scripted_seams.h"
#include "tests/support/temp_dir.h"

namespace tesmoral::testkit {

// The settings a render pass ran with.
struct PassSettings {
    int H = 0;
    int T = 0;
    int S = 0;
    friend bool operator==(const PassSettings&, const PassSettings&) = default;
};

// The three windows as the program builds them, with scripted boxes, open
// dialog and modal dialogs, shown offscreen.
class WindowTest : public testing::Test {
protected:
    void SetUp() override;

    // Builds the three windows afresh (as a new run of the program does),
    // wired to the scripted seams and the trace; SetUp calls it once.
    void BuildWindows();

    // Shows the main window and waits for its first activation.
    void Start();

    // A 32 x 32 texture file of distinct colours in the temporary folder.
    QString WriteTexture(const std::string& name = "bricks.bmp");
    // Chooses path in the open dialog through "&Open...".
    void Open(const QString& path);
    // Opens a texture and checks that the open went through.
    void OpenTexture();
    // A user's step on the thickness bar (arrow click): the document changes.
    void ChangeSetting();
    // The user switches to another window and back: the main window is
    // activated again.
    void SwitchAwayAndBack();

    // Save dialog scripts: tick items (as the user does), open folder, OK.
    static ScriptedRunner::Script SaveTo(std::vector<int> items, QString folder);
    // Closes the dialog with Cancel after opening folder in its list.
    static ScriptedRunner::Script CancelIn(QString folder);

    int Renders() const { return int(passes.size()); }
    int Count(const char* handler) const;
    QString Folder(const std::string& name) const;  // a new folder in the temporary folder
    QStringList FilesIn(const QString& folder) const;

    TempDir temp;
    ScriptedBoxes boxes;
    ScriptedChooser chooser;
    ScriptedRunner runner;
    ScriptedPlanChooser planChooser;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TSaveAsDialog> saveAs;
    std::unique_ptr<TAboutBox> about;
    std::vector<std::string> trace;     // handler names as they started
    std::vector<PassSettings> passes;   // H, T, S of every CreateWallSet
};

}  // namespace tesmoral::testkit
