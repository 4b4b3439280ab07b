/*
 * Replays one user action on a model of the window and records what the action should have shown,
 * rendered and written. An action runs between Begin, which hands over the recorded answers, and
 * End, which reports those left over; the state carries on from one action to the next. Bar
 * movements pass through SetPosition and Change into Render, which stores a copy of the current
 * inputs as the expected strip. A failure is thrown as Stop and ends in Guarded, leaving the
 * changes made up to then.
 */
#include "tests/app/monkey_model.h"

#include <algorithm>

#include <QDialog>
#include <QFileInfo>

namespace tesmoral::testkit {

namespace {

const QString kPrompt = QStringLiteral("Do you want to save the changes made..?");
const QString kOverwrite = QStringLiteral("Tesmoral will overwrite any existing files of same name..! Continue..?");
const QString kNoFolder = QStringLiteral("Can not find Directory..! Files not saved..!");

size_t Index(Bar bar) { return size_t(bar); }

const char* const kBarNames[] = {"WallHeight", "WallThickness", "WallShadow"};

// The notice for a path where no file is: its name with A..Z lowered.
QString MissingFileText(const QString& path) {
    QString name = QFileInfo(path).fileName();
    for (QChar& c : name)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
    return QStringLiteral("Could not open file [ ") + name + QStringLiteral(" ] ..!");
}

// A tile file the writer must refuse: a folder of that name, or a file
// without any write permission.
bool Blocked(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return false;
    if (info.isDir()) return true;
    return (info.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther)) == 0;
}

}  // namespace

int MonkeyModel::Min(Bar bar) { return bar == Bar::Height ? 16 : bar == Bar::Thickness ? 1 : 32; }
int MonkeyModel::Max(Bar bar) { return bar == Bar::Thickness ? 16 : 132; }
int MonkeyModel::LargeChange(Bar bar) { return bar == Bar::Thickness ? 2 : 10; }

// Both queues must be in the order in which the boxes appeared, since Confirm and SaveSelection
// take from the front.
void MonkeyModel::Begin(std::deque<Confirmation> confirmations, std::deque<SaveSession> sessions) {
    e = Expectation{};
    confirmations_ = std::move(confirmations);
    sessions_ = std::move(sessions);
}

void MonkeyModel::End() {
    if (!confirmations_.empty()) e.problems.push_back("a confirmation was shown that the rules do not ask for");
    if (!sessions_.empty()) e.problems.push_back("the save dialog was shown where the rules do not show it");
}

bool MonkeyModel::BarEnabled(Bar bar) const {
    return s.panel && (bar != Bar::Shadow || s.shadows != ShadowType::NoShadows);
}

RenderInputs MonkeyModel::Inputs() const {
    RenderInputs in;
    in.converted = s.converted;
    // The positions are passed beside H and T because they can differ: in the first render of the
    // first open, posT is 1 while T is still 0.
    in.posH = s.position[Index(Bar::Height)];
    in.posT = s.position[Index(Bar::Thickness)];
    in.H = s.H;
    in.T = s.T;
    in.S = s.S;
    in.spacing = s.spacing;
    in.shadows = s.shadows;
    return in;
}

template <class Handler>
void MonkeyModel::Guarded(Handler handler) {
    try {
        handler();
    } catch (const Stop& stop) {
        e.boxLog << QStringLiteral("error: ") + stop.error;
    }
}

Answer MonkeyModel::Confirm(const QString& text, bool withCancel) {
    e.boxLog << QStringLiteral("confirm: ") + text;
    e.confirmations.emplace_back(text, withCancel);
    if (confirmations_.empty()) return Answer::Cancel;  // the box log tells the difference
    const Answer answer = confirmations_.front().answer;
    confirmations_.pop_front();
    return answer;
}

// Leaves CanProceed for the caller to test. Without changes it asks nothing and keeps the old
// value; after Cancel, Modified is still 1, so the next attempt asks again.
void MonkeyModel::NeedToSave() {
    if (s.Modified != 1) return;
    switch (Confirm(kPrompt, true)) {
        case Answer::Cancel:
            s.CanProceed = 0;
            break;
        case Answer::Yes:
            // Cleared before the save, because SaveSelection sets it back to 1 once the overwrite
            // is confirmed. A save that is dismissed or finds no folder thus also stops the action
            // that asked.
            s.CanProceed = 0;
            SaveSelection();
            break;
        case Answer::No:
            s.CanProceed = 1;
            break;
    }
}

void MonkeyModel::Open(const OpenChoice& choice) { OpenStep(choice, true); }

void MonkeyModel::Drop(const OpenChoice& choice) { OpenStep(choice, false); }

void MonkeyModel::OpenStep(const OpenChoice& choice, bool withDialog) {
    Guarded([&] {
        NeedToSave();
        if (s.CanProceed != 1) return;
        if (withDialog) ++e.choosers;
        if (choice.kind == OpenChoice::Kind::Cancel) return;
        // Set before the kind is examined, so a missing or unreadable file also becomes the
        // current name.
        s.CurrentFileName = choice.path;
        if (choice.kind == OpenChoice::Kind::Missing || choice.kind == OpenChoice::Kind::Folder) {
            e.boxLog << QStringLiteral("notice: ") + MissingFileText(choice.path);
            return;
        }
        // A file that cannot be read leaves the program as it was.
        if (choice.kind == OpenChoice::Kind::Unreadable) throw Stop{choice.error};
        s.commands = true;
        s.texture = choice.texture;
        // The new picture is first scaled to the old display height, then by ApplyDefaults to 64
        // if the height bar moves. A first open therefore leaves the scalings 170 and 64.
        Scale(s.displayHeight);
        s.panel = true;
        ApplyDefaults();
        // Needed even after ApplyDefaults, which renders once for each bar that moves and not at
        // all if none does. A first open moves all three bars and so counts four renders.
        Render();
        // Must follow ApplyDefaults, whose bar changes set Modified to 1.
        s.Modified = 0;
        s.CanProceed = 1;
    });
}

void MonkeyModel::Close() {
    if (!s.commands) return;
    Guarded([&] {
        NeedToSave();
        if (s.CanProceed != 1) return;
        s.Modified = 0;
        s.CanProceed = 1;
        s.commands = false;
        // Only the strip turns white; the scalings and bar positions stay, and the next open
        // builds on them.
        s.strip = StripExpectation{};
        s.panel = false;
    });
}

void MonkeyModel::Exit() {
    bool closes = false;
    Guarded([&] {
        NeedToSave();
        // Not reached when a save inside NeedToSave throws, so a failed save keeps the window
        // alive.
        closes = s.CanProceed != 0;
    });
    if (closes) s.alive = false;
}

void MonkeyModel::Save() {
    if (!s.commands) return;
    Guarded([&] { SaveSelection(); });
}

void MonkeyModel::SaveSelection() {
    ++e.saveDialogs;
    if (sessions_.empty()) {
        e.problems.push_back("the save dialog was not shown");
        return;
    }
    const SaveSession session = sessions_.front();
    sessions_.pop_front();
    e.boxLog << session.boxLines;
    if (session.result != QDialog::Accepted) return;
    s.SaveFolder = session.folder;
    // This looks at the real disk, as Blocked does later, so the model has to run while the
    // folders and blockers are still as the window met them.
    if (!QFileInfo(s.SaveFolder).isDir()) {
        e.boxLog << QStringLiteral("notice: ") + kNoFolder;
        return;
    }
    if (Confirm(kOverwrite, false) != Answer::Yes) return;
    // The flags change before any tile is written, so a pass that stops on a blocked tile still
    // counts as saved.
    s.Modified = 0;
    s.CanProceed = 1;
    RenderSave(session.ticks);
}

void MonkeyModel::Step(Bar bar, int delta) {
    if (!BarEnabled(bar)) return;
    Scrolled(bar);
    SetPosition(bar, s.position[Index(bar)] + delta);
}

void MonkeyModel::Jump(Bar bar, bool toMaximum) {
    if (!BarEnabled(bar)) return;
    Scrolled(bar);
    SetPosition(bar, toMaximum ? Max(bar) : Min(bar));
}

// A bar at height 16 dragged through 10, 20, 20, 140 gives Scroll and Change for 20, the same for
// 132, and one last Scroll; 10 is clamped to 16 and skipped.
void MonkeyModel::Drag(Bar bar, const std::vector<int>& positions) {
    if (!BarEnabled(bar)) return;
    for (int p : positions) {
        const int q = std::clamp(p, Min(bar), Max(bar));
        if (q == s.position[Index(bar)]) continue;  // the thumb did not move: no notification
        Scrolled(bar);
        SetPosition(bar, q);
    }
    Scrolled(bar);  // the end of the drag
}

void MonkeyModel::Moved(Bar bar, int position) {
    if (!BarEnabled(bar)) return;
    Scrolled(bar);
    SetPosition(bar, position);
}

void MonkeyModel::Scrolled(Bar bar) { e.barEvents.push_back(std::string(kBarNames[Index(bar)]) + "Scroll"); }

void MonkeyModel::ChooseShadows(ShadowType type) {
    if (!s.commands) return;
    s.Modified = 1;
    s.shadows = type;
    // The bar keeps its position while shadows are off, so choosing a shadow type later brings the
    // former length back.
    s.S = type == ShadowType::NoShadows ? 0 : s.position[Index(Bar::Shadow)];
    Render();
}

void MonkeyModel::ChooseExtruded() {
    if (!s.commands) return;
    s.Modified = 1;
    Render();
}

void MonkeyModel::Defaults() {
    if (!s.panel) return;
    ApplyDefaults();
}

void MonkeyModel::About() { ++e.aboutBoxes; }

void MonkeyModel::ApplyDefaults() {
    s.spacing = 10;
    SetPosition(Bar::Height, 64);
    SetPosition(Bar::Thickness, 3);
    // Set directly as well, because SetPosition returns early when the bar is already there.
    s.H = 64;
    s.T = 3;
    if (s.shadows == ShadowType::NoShadows) return;
    SetPosition(Bar::Shadow, 32);
    s.S = 32;
}

void MonkeyModel::SetPosition(Bar bar, int position) {
    const int bounded = std::clamp(position, Min(bar), Max(bar));
    // An unmoved bar runs no change handler: stepping beyond an end records a Scroll but no
    // Change, no render and no modification.
    if (bounded == s.position[Index(bar)]) return;
    s.position[Index(bar)] = bounded;
    Change(bar);
}

void MonkeyModel::Change(Bar bar) {
    e.barEvents.push_back(std::string(kBarNames[Index(bar)]) + "Change");
    s.Modified = 1;
    const int value = s.position[Index(bar)];
    switch (bar) {
        case Bar::Height:
            s.H = value;
            s.displayHeight = value;
            Scale(value);
            break;
        case Bar::Thickness:
            s.T = value;
            break;
        case Bar::Shadow:
            s.S = value;
            break;
    }
    s.label[Index(bar)] = QString::number(value);
    // Comes last, since Render copies the values and scalings set above.
    Render();
}

void MonkeyModel::Scale(int height) {
    if (s.texture < 0) return;  // an empty picture draws nothing
    // A scaling fills the rows from the top down to its height, hiding those no taller. After 170
    // and 64, a scaling to 100 removes the 64 and leaves 170, 100, so the heights stay strictly
    // falling.
    std::erase_if(s.converted, [height](const std::pair<int, int>& scaling) { return scaling.second <= height; });
    s.converted.emplace_back(s.texture, height);
}

void MonkeyModel::Render() {
    ++e.renders;
    // With the defaults T 3, S 32 and spacing 10 this is 15 * 73 + 150 = 1245.
    s.scrollRange = 15 * (2 * s.T + s.S + 35) + 15 * s.spacing;
    s.strip = StripExpectation{false, Inputs(), kTileCount};
}

// Renders first, then visits the ticked tiles in ascending order and stops at the first blocked
// one. With 1, 2 and 3 ticked and 2 blocked, tile 1 is expected on disk, the strip ends at 2, and
// 3 is not tried.
void MonkeyModel::RenderSave(const std::array<bool, kTileCount>& ticks) {
    Render();
    e.savedWith = s.strip.inputs;
    for (int k = 1; k <= kTileCount; ++k) {
        if (!ticks[size_t(k - 1)]) continue;
        const QString path = s.SaveFolder + u'/' + QString::fromStdString(TileFileName(k));
        s.CurrentFileName = path;
        if (Blocked(path)) {
            s.strip.upTo = k;
            throw Stop{QStringLiteral("Cannot create file ") + path};
        }
        e.writes.insert(path);
    }
}

}  // namespace tesmoral::testkit
