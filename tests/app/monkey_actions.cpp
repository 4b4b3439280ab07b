/*
 * Plays one randomly chosen user action on the real window and hands back a function that makes
 * the matching change to a model. Act stores the window and the save dialog, then Choose draws an
 * action by weight, and that action logs what it does, drives the Qt widgets and returns its model
 * step. The steps capture values rather than the window, so they can run after the action is over.
 * Random choices go through Pick on one shared generator, so adding, removing or reordering a draw
 * can change the rest of a seeded run. An empty step means that nothing the model tracks should
 * have changed.
 */
#include "tests/app/monkey_actions.h"

#include <optional>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest/QTest>

#include "app/form1.h"
#include "app/taction.h"
#include "dialogs/save_as_dialog.h"
#include "tests/app/drop_events.h"
#include "tests/app/monkey_log.h"
#include "tests/app/monkey_sandbox.h"
#include "tests/app/scripted_seams.h"

namespace tesmoral::testkit {

namespace {

std::string Text(const QString& text) { return text.toStdString(); }

// One part of a scroll bar (an arrow, the thumb, the trough on one side of
// the thumb), or nothing where the part has no room.
std::optional<QRect> PartRect(const QScrollBar& bar, QStyle::SubControl part) {
    // QScrollBar's own initStyleOption is protected, so the option is filled here by hand. The
    // style works out the part from these fields, and one that disagreed with the bar would give a
    // rectangle where the bar itself sees another part.
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.upsideDown = bar.invertedAppearance();
    // initFrom knows nothing of orientation, and styles read it from this state flag as well as
    // from the orientation field.
    if (bar.orientation() == Qt::Horizontal) option.state |= QStyle::State_Horizontal;
    const QRect rect = bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar);
    // Turning an empty rectangle into nullopt also guarantees callers a width of at least 1, which
    // MouseDrag needs when it passes the trough's width to Pick.
    if (rect.width() < 1 || rect.height() < 1) return std::nullopt;
    return rect;
}

std::optional<QPoint> PartOf(const QScrollBar& bar, QStyle::SubControl part) {
    const std::optional<QRect> rect = PartRect(bar, part);
    return rect ? std::optional<QPoint>(rect->center()) : std::nullopt;
}

}  // namespace

// The generator, the log, the sandbox and the chooser are held by reference or pointer and must
// outlive this object. The window and dialog pointers stay null until Act sets them, so no action
// may run before that.
MonkeyActions::MonkeyActions(std::mt19937& random, MonkeyLog& log, MonkeySandbox& sandbox, ScriptedChooser& chooser,
                             std::function<OpenChoice(const QString&)> probe)
    : random_(random), log_(log), sandbox_(&sandbox), chooser_(chooser), probe_(std::move(probe)) {}

// The pointers are set again on each call, so the caller may pass a different window from one
// action to the next.
MonkeyActions::ModelStep MonkeyActions::Act(TForm1& window, TSaveAsDialog& dialog) {
    form_ = &window;
    saveAs_ = &dialog;
    return Choose();
}

MonkeyActions::ModelStep MonkeyActions::BarAction() {
    // The drawn number serves both as the Bar value and as the index into widgets, so that array
    // must keep the order of the Bar enumerators.
    const Bar bar = Bar(Pick(kBarCount));
    QScrollBar* widgets[] = {form_->WallHeight, form_->WallThickness, form_->WallShadow};
    QScrollBar& widget = *widgets[int(bar)];
    const std::string name = Text(widget.objectName());
    // What a key or a click asks of the bar: a step of one, a page (the
    // large change), or one end.
    enum class Move { Line, Page, ToEnd };
    struct KeyGesture {
        Qt::Key key;
        const char* name;
        Move move;
        int direction;
    };
    // The position in this table is the gesture number, 0 to 7. Numbers 8 to 11 index kClicks
    // below, and 12 and 13 are the wheel, so a new row here means shifting those limits and the
    // Pick(14).
    static constexpr KeyGesture kKeys[] = {
        {Qt::Key_Left, "Left", Move::Line, -1},          {Qt::Key_Right, "Right", Move::Line, 1},
        {Qt::Key_Up, "Up", Move::Line, -1},              {Qt::Key_Down, "Down", Move::Line, 1},
        {Qt::Key_PageUp, "Page Up", Move::Page, -1},     {Qt::Key_PageDown, "Page Down", Move::Page, 1},
        {Qt::Key_Home, "Home", Move::ToEnd, -1},         {Qt::Key_End, "End", Move::ToEnd, 1},
    };
    // Takes the target bar as an argument because a key sent to the focused control may land on a
    // different bar from the one drawn. Line and Page become a signed delta: with a large change
    // of 10, Page Up gives -1 * 10 = -10 and Left gives -1. ToEnd returns first, since Jump takes
    // a flag for the upper end instead of a distance.
    const auto stepOf = [](Bar target, Move move, int direction) -> ModelStep {
        if (move == Move::ToEnd) return [target, direction](MonkeyModel& m) { m.Jump(target, direction > 0); };
        const int delta = direction * (move == Move::Page ? MonkeyModel::LargeChange(target) : 1);
        return [target, delta](MonkeyModel& m) { m.Step(target, delta); };
    };
    const auto modelStep = [bar, stepOf](Move move, int direction) { return stepOf(bar, move, direction); };
    // Nothing below asks whether the bar is enabled. The key and click branches return the same
    // step for a greyed bar, so it is up to the model to decide whether that step moves anything.
    const int gesture = Pick(14);
    if (gesture >= 12) {
        // The wheel: the platform decides the step (lines per notch, a
        // page with Shift); the bar reports it as one scroll notification.
        const bool down = gesture == 12;
        const Qt::KeyboardModifiers modifiers = Pick(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier;
        log_.Add(std::string("wheel ") + (down ? "down" : "up") +
                 (modifiers == Qt::ShiftModifier ? " with Shift" : "") + " over " + name);
        const QPoint at = widget.rect().center();
        // Qt counts wheel rotation in eighths of a degree, so 120 is one notch of 15 degrees, and
        // a negative y turns the wheel towards the user.
        QWheelEvent wheel(at, widget.mapToGlobal(at), QPoint(), QPoint(0, down ? -120 : 120), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&widget, &wheel);
        // The value is read while the step is being built, straight after the event, and not when
        // the step runs. The model thus takes over the distance the platform chose instead of
        // predicting it.
        return [bar, to = widget.value()](MonkeyModel& m) { m.Moved(bar, to); };
    }
    // The second draw happens only for a key gesture, because && stops at the first false operand.
    // About one key gesture in three takes this path, and the rest fall through to the direct key
    // press.
    if (gesture < 8 && Pick(3) == 0) {
        // As a user types: Tab moves the keyboard focus, the key goes to
        // whatever control holds it.
        const KeyGesture& key = kKeys[gesture];
        if (!form_->isActiveWindow()) {
            // A dialog that just closed may have kept the activation here.
            form_->activateWindow();
            (void)QTest::qWaitForWindowActive(form_);
        }
        const int tabs = Pick(4);
        // The focus widget is looked up again for each Tab because the previous Tab has moved it.
        // Without any focus widget the Tab is skipped.
        for (int i = 0; i < tabs; ++i)
            if (QWidget* focused = QApplication::focusWidget()) QTest::keyClick(focused, Qt::Key_Tab);
        QWidget* focused = QApplication::focusWidget();
        log_.Add(std::to_string(tabs) + " Tab, then key " + key.name + " on the focused " +
                 (focused != nullptr ? std::string(focused->metaObject()->className()) + " " + Text(focused->objectName()) : std::string("nothing")));
        if (focused == nullptr) return [](MonkeyModel&) {};
        QTest::keyClick(focused, key.key);
        // The bar that had the focus gets the step, whichever bar was drawn at the top. If
        // WallThickness held the focus, i is 1 and the step is for Bar(1). A key on another
        // control is expected to leave the model alone.
        for (int i = 0; i < kBarCount; ++i)
            if (focused == widgets[i]) return stepOf(Bar(i), key.move, key.direction);
        return [](MonkeyModel&) {};
    }
    if (gesture < 8) {
        const KeyGesture& key = kKeys[gesture];
        log_.Add("key " + std::string(key.name) + " on " + name);
        QTest::keyClick(&widget, key.key);
        return modelStep(key.move, key.direction);
    }
    struct MouseGesture {
        QStyle::SubControl part;
        const char* name;
        Move move;
        int direction;
    };
    static constexpr MouseGesture kClicks[] = {
        {QStyle::SC_ScrollBarSubLine, "left arrow", Move::Line, -1},
        {QStyle::SC_ScrollBarAddLine, "right arrow", Move::Line, 1},
        {QStyle::SC_ScrollBarSubPage, "trough left of the thumb", Move::Page, -1},
        {QStyle::SC_ScrollBarAddPage, "trough right of the thumb", Move::Page, 1},
    };
    const MouseGesture& click = kClicks[gesture - 8];
    // The part is measured just before the click because the trough areas change with the thumb.
    // With the thumb at one end, the trough on that side can have no room, and the action ends as
    // a logged no-op.
    const std::optional<QPoint> at = PartOf(widget, click.part);
    if (!at) {
        log_.Add("no " + std::string(click.name) + " on " + name + " to click");
        return [](MonkeyModel&) {};
    }
    log_.Add("click the " + std::string(click.name) + " of " + name);
    QTest::mouseClick(&widget, Qt::LeftButton, {}, *at);
    return modelStep(click.move, click.direction);
}

MonkeyActions::ModelStep MonkeyActions::DragAction() {
    const Bar bar = Bar(Pick(kBarCount));
    QScrollBar* widgets[] = {form_->WallHeight, form_->WallThickness, form_->WallShadow};
    QScrollBar& widget = *widgets[int(bar)];
    // The scripted drag below sets the slider from code, which Qt allows on a disabled bar too, so
    // a greyed bar has to be turned away here to match what a user could do.
    if (!widget.isEnabled()) {
        log_.Add("no drag: " + Text(widget.objectName()) + " is greyed");
        return [](MonkeyModel&) {};
    }
    // The positions a drag reports, as the thumb follows the mouse:
    // anywhere along the bar, small steps, past either end, or back.
    const int lo = MonkeyModel::Min(bar);
    const int hi = MonkeyModel::Max(bar);
    std::vector<int> path;
    int p = widget.value();
    // Builds one to eight positions. p carries over from round to round and is not clamped, so a
    // small step may start from a point already outside the range.
    for (int n = 1 + Pick(8); n > 0; --n) {
        switch (Pick(4)) {
            case 0:
                // Pick yields 0 to hi - lo + 10, so p lands between lo - 5 and hi + 5. For a bar
                // from 0 to 20 that is -5 to 25.
                p = lo - 5 + Pick(hi - lo + 11);
                break;
            case 1:
                p += Pick(7) - 3;
                break;
            case 2:
                // Lands on an end or up to two positions beyond it.
                p = Pick(2) == 0 ? lo - Pick(3) : hi + Pick(3);
                break;
            default:
                break;  // the mouse moves, the thumb stays
        }
        path.push_back(p);
    }
    // The path has been drawn by now even though the mouse variant ignores it and makes draws of
    // its own.
    if (Pick(2) == 0) return MouseDrag(bar, widget);
    std::string text = "drag " + Text(widget.objectName()) + " through";
    for (int q : path) text += " " + std::to_string(q);
    log_.Add(text);
    // While the slider is marked as down, Qt treats new positions as a user's drag and reports
    // them as slider moves. Qt bounds them to the bar's range, but the model receives the raw
    // path, so Drag has to cope with positions past the ends.
    widget.setSliderDown(true);
    for (int q : path) widget.setSliderPosition(q);
    widget.setSliderDown(false);
    return [bar, path](MonkeyModel& m) { m.Drag(bar, path); };
}

// The same with the mouse: the left button on the thumb and moves along
// (and off) the bar, or the middle button in the trough, which puts the
// thumb under the mouse. The bar maps pixels to positions; the model
// takes the positions it reported.
MonkeyActions::ModelStep MonkeyActions::MouseDrag(Bar bar, QScrollBar& widget) {
    // The middle button is used only where the style makes it jump to the mouse, since elsewhere
    // it would not set the thumb's position.
    const bool middle = Pick(3) == 0 &&
                        widget.style()->styleHint(QStyle::SH_ScrollBar_MiddleClickAbsolutePosition, nullptr, &widget);
    const std::optional<QRect> thumb = PartRect(widget, QStyle::SC_ScrollBarSlider);
    std::optional<QRect> trough = PartRect(widget, Pick(2) == 0 ? QStyle::SC_ScrollBarSubPage : QStyle::SC_ScrollBarAddPage);
    // If the side drawn has no room, both sides are tried, so a trough is found whenever there is
    // one on either side of the thumb.
    if (!trough) trough = PartRect(widget, QStyle::SC_ScrollBarSubPage);
    if (!trough) trough = PartRect(widget, QStyle::SC_ScrollBarAddPage);
    if (!thumb || (middle && !trough)) return [](MonkeyModel&) {};
    const QPoint start = middle ? QPoint(trough->left() + Pick(trough->width()), trough->center().y()) : thumb->center();
    const Qt::MouseButton button = middle ? Qt::MiddleButton : Qt::LeftButton;
    std::string text = std::string(middle ? "middle" : "left") + " mouse drag on " + Text(widget.objectName()) +
                       " from x " + std::to_string(start.x()) + ", reported";
    std::vector<int> reported;
    // Runs after the press and after each move, so reported holds two to seven values, and a move
    // that left the thumb in place repeats the last one. The log text grows along with it and can
    // be logged only once the drag is over.
    const auto note = [&] {
        reported.push_back(widget.value());
        text += " " + std::to_string(reported.back());
    };
    QTest::mousePress(&widget, button, {}, start);
    note();
    for (int n = Pick(6); n > 0; --n) {
        // x runs from 20 pixels left of the bar to 19 past its width, and y stays within 4 pixels
        // of the middle, so the drag leaves the bar at its ends but hardly sideways.
        QTest::mouseMove(&widget, QPoint(Pick(widget.width() + 40) - 20, widget.height() / 2 + Pick(9) - 4));
        note();
    }
    // The last move goes to the very point of the release, so the final value noted already
    // includes where the button is let go.
    const QPoint end(Pick(widget.width()), widget.height() / 2);
    QTest::mouseMove(&widget, end);
    note();
    QTest::mouseRelease(&widget, button, {}, end);
    log_.Add(text);
    return [bar, reported](MonkeyModel& m) { m.Drag(bar, reported); };
}

MonkeyActions::ModelStep MonkeyActions::ShadowAction() {
    // The two arrays are parallel: the item at an index must be the one that selects the type at
    // that index. The type already in force may be drawn again, so ChooseShadows also sees
    // repeated choices.
    QAction* items[] = {form_->mmNoShadows, form_->mmAdjacentWalls, form_->mmStandAlone};
    const ShadowType types[] = {ShadowType::NoShadows, ShadowType::AdjacentWalls, ShadowType::StandAlone};
    const int i = Pick(3);
    return MenuItem(items[i], [type = types[i]](MonkeyModel& m) { m.ChooseShadows(type); });
}

MonkeyActions::ModelStep MonkeyActions::TextureStyleAction() {
    return MenuItem(form_->mmExtruded, [](MonkeyModel& m) { m.ChooseExtruded(); });
}

// An Options item, chosen only where the user can reach it.
MonkeyActions::ModelStep MonkeyActions::MenuItem(QAction* item, ModelStep step) {
    // Both flags are needed, because an item's own flag does not tell whether its menu can be
    // opened. When either is off, the step passed in is dropped and the model stays as it was.
    if (!form_->mmOptions->menuAction()->isEnabled() || !item->isEnabled()) {
        log_.Add("cannot reach " + Text(item->objectName()) + ": the menu is greyed");
        return [](MonkeyModel&) {};
    }
    log_.Add("choose " + Text(item->objectName()));
    item->trigger();
    return step;
}

MonkeyActions::ModelStep MonkeyActions::DefaultsAction() {
    log_.Add("click Defaults");
    QTest::mouseClick(form_->ReSetDefaultsButton, Qt::LeftButton);
    return [](MonkeyModel& m) { m.Defaults(); };
}

MonkeyActions::ModelStep MonkeyActions::OpenAction() {
    QString path;
    const int roll = Pick(20);
    // Of 20 rolls, 0 to 2 leave the path empty, which stands for cancelling. Rolls 3 and 4 take a
    // saved tile if there is one, and the others take a texture. The texture list must not be
    // empty, since Pick(0) would ask for a number from 0 to -1.
    if (roll >= 3) {
        const QStringList tiles = sandbox_->SavedTiles();
        const QStringList& textures = sandbox_->Textures();
        path = roll < 5 && !tiles.isEmpty() ? tiles[Pick(int(tiles.size()))] : textures[Pick(int(textures.size()))];
    }
    // The answer has to be in place before the click or trigger, because the open dialog is asked
    // during that call.
    chooser_.answers = {path};
    const bool button = Pick(2) == 0;
    log_.Add(std::string(button ? "click the open speed button" : "choose \"&Open...\"") + ", then " +
             (path.isEmpty() ? std::string("cancel the open dialog") : "choose " + Text(path)));
    if (button)
        QTest::mouseClick(form_->sbOpenFile, Qt::LeftButton);
    else
        form_->mmOpen->trigger();
    // Clearing removes an answer that went unused because the dialog was not reached, so that it
    // cannot answer a later one.
    chooser_.answers.clear();
    // The file is looked at after the action: a save that the prompt
    // asked for may have just written it.
    return [probe = probe_, path](MonkeyModel& m) { m.Open(probe(path)); };
}

MonkeyActions::ModelStep MonkeyActions::DropAction() {
    const QStringList tiles = sandbox_->SavedTiles();
    const QStringList& textures = sandbox_->Textures();
    const QStringList& folders = sandbox_->SaveFolders();
    auto anyTexture = [&] { return textures[Pick(int(textures.size()))]; };
    std::unique_ptr<QMimeData> data;
    // Stays empty for two files, a web address and plain text, which is how the test for taken
    // below tells them from a single local path.
    QString path;  // the one local path dropped, if that is what it is
    std::string what;
    switch (Pick(10)) {
        case 0:
            data = UrlData({QUrl::fromLocalFile(anyTexture()), QUrl::fromLocalFile(anyTexture())});
            what = "two files";
            break;
        case 1:
            // A save folder, unless it has been removed meanwhile.
            path = folders[Pick(int(folders.size()))];
            data = UrlData({QUrl::fromLocalFile(path)});
            what = "the save folder " + Text(path);
            break;
        case 2:
            data = UrlData({QUrl(QStringLiteral("https://example.org/walls.bmp"))});
            what = "a web address";
            break;
        case 3:
            data = std::make_unique<QMimeData>();
            data->setText(anyTexture());
            what = "a texture's path as text";
            break;
        default:
            path = Pick(5) == 0 && !tiles.isEmpty() ? tiles[Pick(int(tiles.size()))] : anyTexture();
            data = UrlData({QUrl::fromLocalFile(path)});
            what = Text(path);
            break;
    }
    // One local path is taken, unless a folder stands there; the rest is
    // refused without a word.
    const bool taken = !path.isEmpty() && !QFileInfo(path).isDir();
    QWidget* target = Pick(2) == 0 ? static_cast<QWidget*>(form_->ScrollBox1) : form_->AdjustmentPanel;
    // The centre of the chosen child is converted to the window's coordinates because the drop is
    // delivered to the window and not to the child.
    const QPoint at = target->mapTo(form_, target->rect().center());
    log_.Add("drop " + what + " onto the window");
    const bool accepted = DropOnto(*form_, at, *data);
    return [probe = probe_, path, taken, accepted](MonkeyModel& m) {
        // A wrong answer from the window is recorded as a problem, but the model follows what
        // should have happened, so Drop depends on taken and not on accepted.
        if (accepted != taken) m.e.problems.push_back(accepted ? "the window took a drop it must refuse"
                                                               : "the window refused a file dropped onto it");
        if (taken) m.Drop(probe(path));
    };
}

MonkeyActions::ModelStep MonkeyActions::SaveAction() {
    // Both ways of saving must have the same effect, so one model step serves them. It is returned
    // whether or not the control was enabled, which leaves that case to the model.
    const bool button = Pick(2) == 0;
    log_.Add(button ? "click the save speed button" : "choose \"&Save...\"");
    if (button)
        QTest::mouseClick(form_->sbSaveFile, Qt::LeftButton);
    else
        form_->mmSave->trigger();
    return [](MonkeyModel& m) { m.Save(); };
}

MonkeyActions::ModelStep MonkeyActions::CloseAction() {
    log_.Add("choose \"&Close\"");
    form_->mmClose->trigger();
    return [](MonkeyModel& m) { m.Close(); };
}

MonkeyActions::ModelStep MonkeyActions::ExitAction() {
    if (Pick(2) == 0) {
        log_.Add("choose \"E&xit\"");
        form_->mmExit->trigger();
    } else {
        log_.Add("click the window's close box");
        form_->close();
    }
    return [](MonkeyModel& m) { m.Exit(); };
}

MonkeyActions::ModelStep MonkeyActions::AboutAction() {
    log_.Add("choose \"&About...\"");
    form_->mmAbout->trigger();
    return [](MonkeyModel& m) { m.About(); };
}

MonkeyActions::ModelStep MonkeyActions::ScrollStripAction() {
    QScrollBar* bar = form_->ScrollBox1->horizontalScrollBar();
    // The added 1 makes the maximum reachable, and it keeps Pick valid when there is nothing to
    // scroll: with equal ends, Pick(1) gives 0.
    const int to = bar->minimum() + Pick(bar->maximum() - bar->minimum() + 1);
    log_.Add("scroll the preview strip to " + std::to_string(to));
    bar->setValue(to);
    return [](MonkeyModel&) {};
}

MonkeyActions::ModelStep MonkeyActions::SwitchAwayAction() {
    log_.Add("switch to another window and back");
    // The other window lives until this method returns, so the main window wins the activation
    // back while the other is still open, as when a user switches between two programs.
    QWidget other;
    other.show();
    other.activateWindow();
    (void)QTest::qWaitForWindowActive(&other);
    form_->activateWindow();
    (void)QTest::qWaitForWindowActive(form_);
    return [](MonkeyModel&) {};
}

// Another program changes the sandbox between two actions.
MonkeyActions::ModelStep MonkeyActions::FilesAction() {
    const QStringList& folders = sandbox_->SaveFolders();
    const QString folder = folders[Pick(int(folders.size()))];
    // Two rolls in eight remove a folder, two recreate the folders, three put an obstacle in place
    // and one clears the obstacles.
    switch (Pick(8)) {
        case 0:
        case 1:
            // A folder that may not be removed is left alone without a log entry, though
            // filesChanged is still called below.
            if (sandbox_->RemovableFolders().contains(folder)) {
                log_.Add("another program removes " + Text(folder));
                sandbox_->RemoveFolder(folder);
            }
            break;
        case 2:
        case 3:
            log_.Add("another program creates the save folders again");
            sandbox_->RecreateSaveFolders();
            break;
        case 4:
        case 5:
        case 6: {
            // Mostly where the save dialog points, so that saves meet it.
            const QString target =
                Pick(2) == 0 && sandbox_->Contains(saveAs_->CurrentFolder()) ? saveAs_->CurrentFolder() : folder;
            const int k = 1 + Pick(kTileCount);
            const bool asFolder = Pick(2) == 0;
            log_.Add("another program puts a " + std::string(asFolder ? "folder" : "read-only file") + " named " +
                     TileFileName(k) + " into " + Text(target));
            sandbox_->Block(target, k, asFolder);
            break;
        }
        default:
            log_.Add("another program clears what stood in the way of tile files");
            // Goes through every save folder and tile number without knowing where obstacles
            // stand, so Unblock is also called for places that have none.
            for (const QString& f : folders)
                for (int k = 1; k <= kTileCount; ++k) sandbox_->Unblock(f, k);
            break;
    }
    if (filesChanged) filesChanged();
    return [](MonkeyModel&) {};
}

// Picks an action with a chance in proportion to its weight, by walking the table and taking each
// weight off the roll until it fits. The weights add up to 935. A roll of 420 fails against 330
// and leaves 90, fails against 80 and leaves 10, and then fits ShadowAction's 80.
MonkeyActions::ModelStep MonkeyActions::Choose() {
    using Action = ModelStep (MonkeyActions::*)();
    struct Weighted {
        int weight;
        Action action;
    };
    static constexpr Weighted kActions[] = {
        {330, &MonkeyActions::BarAction},     {80, &MonkeyActions::DragAction},
        {80, &MonkeyActions::ShadowAction},   {15, &MonkeyActions::TextureStyleAction},
        {50, &MonkeyActions::DefaultsAction}, {100, &MonkeyActions::OpenAction},
        {30, &MonkeyActions::DropAction},
        {110, &MonkeyActions::SaveAction},    {45, &MonkeyActions::CloseAction},
        {20, &MonkeyActions::ExitAction},     {10, &MonkeyActions::AboutAction},
        {20, &MonkeyActions::ScrollStripAction}, {5, &MonkeyActions::SwitchAwayAction},
        {40, &MonkeyActions::FilesAction},
    };
    // Summing the table here means that an action can be added or reweighted without touching
    // another number.
    int total = 0;
    for (const Weighted& w : kActions) total += w.weight;
    int roll = Pick(total);
    for (const Weighted& w : kActions) {
        if (roll < w.weight) return (this->*w.action)();
        roll -= w.weight;
    }
    // The roll is below the total, so the loop has returned by now; this gives the function a
    // value on its last path.
    return [](MonkeyModel&) {};
}

}  // namespace tesmoral::testkit
