#pragma once

#include <array>
#include <deque>
#include <set>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "dialogs/message_boxes.h"
#include "render/renderer.h"
#include "tests/app/monkey_reference.h"

namespace tesmoral::testkit {

enum class Bar { Height, Thickness, Shadow };
constexpr int kBarCount = 3;

// What the preview strip should show: white, or the tiles of a pass with
// these inputs up to tile upTo (the rest white, after a pass that stopped
// on a tile file).
struct StripExpectation {
    bool white = true;
    RenderInputs inputs;
    int upTo = kTileCount;
};

// The window as the program's rules say it should be.
struct ModelState {
    bool alive = true;
    int Modified = 0;
    int CanProceed = 1;
    bool commands = false;  // Save, Close and the Options menu
    bool panel = false;     // the settings panel and Defaults
    std::array<int, kBarCount> position{16, 1, 34};
    std::array<QString, kBarCount> label{QStringLiteral("16"), QStringLiteral("1"), QStringLiteral("32")};
    int H = 0;
    int T = 0;
    int S = 0;
    int spacing = 0;
    ShadowType shadows = ShadowType::StandAlone;
    int displayHeight = 170;  // the height imgConverted is scaled to
    int texture = -1;         // reference id of the loaded picture; -1: none or empty
    std::vector<std::pair<int, int>> converted;
    StripExpectation strip;
    int scrollRange = 0;  // 0 until the first pass
    QString CurrentFileName;
    QString SaveFolder;
};

// A confirmation box as the monkey answered it.
struct Confirmation {
    QString text;
    bool withCancel = false;
    Answer answer = Answer::Cancel;
};

// A showing of the save dialog as the monkey left it.
struct SaveSession {
    int result = 0;
    QString folder;  // the list's folder when the dialog closed
    std::array<bool, kTileCount> ticks{};
    QStringList boxLines;  // boxes the dialog itself showed meanwhile
};

// The answer of the open dialog and what was at that path at the time.
struct OpenChoice {
    enum class Kind { Cancel, Missing, Folder, Unreadable, Picture } kind = Kind::Cancel;
    QString path;
    QString error;     // Unreadable: the reader's message
    int texture = -1;  // Picture: reference id, -1 for an empty picture
};

// What one action should show and do.
struct Expectation {
    QStringList boxLog;  // in ScriptedBoxes::log's form
    std::vector<std::pair<QString, bool>> confirmations;  // text, Cancel offered
    int renders = 0;
    // The bars' scroll and change handlers in the order they ran
    // ("WallHeightScroll", "WallHeightChange", ...).
    std::vector<std::string> barEvents;
    int choosers = 0;
    int saveDialogs = 0;
    int aboutBoxes = 0;
    std::set<QString> writes;  // tile files, absolute paths
    RenderInputs savedWith;    // the inputs of the save pass that wrote them
    std::vector<std::string> problems;
};

// Follows the program's rules for every user action, fed with how the
// monkey answered the boxes and dialogs, and says what the window should
// look like and what the action should have shown, rendered and written.
class MonkeyModel {
public:
    ModelState s;
    Expectation e;

    static int Min(Bar bar);
    static int Max(Bar bar);
    static int LargeChange(Bar bar);

    // Starts an action with the answers the monkey gave during it.
    void Begin(std::deque<Confirmation> confirmations, std::deque<SaveSession> sessions);
    // Ends it: answers that no box of the model used are problems.
    void End();

    bool BarEnabled(Bar bar) const;
    RenderInputs Inputs() const;

    // The user's actions. Each does nothing where the user cannot act.
    void Open(const OpenChoice& choice);
    // A file dropped onto the window: the open without the open dialog.
    void Drop(const OpenChoice& choice);
    void Close();
    void Exit();
    void Save();
    void Step(Bar bar, int delta);      // arrows, trough, arrow and page keys
    void Jump(Bar bar, bool toMaximum);  // Home, End
    void Drag(Bar bar, const std::vector<int>& positions);
    // One scroll notification that left the bar at position (the wheel,
    // whose step the platform decides).
    void Moved(Bar bar, int position);
    void ChooseShadows(ShadowType type);
    void ChooseExtruded();
    void Defaults();
    void About();

private:
    struct Stop {
        QString error;
    };
    template <class Handler>
    void Guarded(Handler handler);

    void NeedToSave();
    void OpenStep(const OpenChoice& choice, bool withDialog);
    void SaveSelection();
    Answer Confirm(const QString& text, bool withCancel);
    void ApplyDefaults();
    void SetPosition(Bar bar, int position);
    void Change(Bar bar);
    void Scrolled(Bar bar);
    void Scale(int height);
    void Render();
    void RenderSave(const std::array<bool, kTileCount>& ticks);

    std::deque<Confirmation> confirmations_;
    std::deque<SaveSession> sessions_;
};

}  // namespace tesmoral::testkit
