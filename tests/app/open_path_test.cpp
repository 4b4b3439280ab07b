// Opening a path handed over (a file dropped onto the window, the texture on
// the command line) runs the same open step as "&Open..." after its dialog;
// the dialogs start in the folders used last run.
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QToolButton>
#include <QtTest/QTest>

#include <sys/stat.h>

#include "app/command_line.h"
#include "app/taction.h"
#include "tests/app/drop_events.h"
#include "tests/app/window_fixture.h"
#include "tests/support/bmp_writer.h"

namespace tesmoral::testkit {
namespace {

const QString kPrompt = QStringLiteral("confirm: Do you want to save the changes made..?");

enum class Route { Menu, Drop, CommandLine };
enum class File { Picture, Unreadable, Missing };

struct OpenCase {
    const char* name;
    File file;
    bool pending;          // a texture is open with a change pending
    Answer answer;         // to the prompt, when pending
    QStringList boxLog;    // what the boxes show, the same on every route
    bool opens;
};

const OpenCase kOpenCases[] = {
    {"Picture", File::Picture, false, Answer::Cancel, {}, true},
    {"Unreadable", File::Unreadable, false, Answer::Cancel, {"error: Stream read error"}, false},
    {"Missing", File::Missing, false, Answer::Cancel, {"notice: Could not open file [ gone walls.bmp ] ..!"}, false},
    {"PendingCancel", File::Picture, true, Answer::Cancel, {kPrompt}, false},
    {"PendingNo", File::Picture, true, Answer::No, {kPrompt}, true},
};

struct RouteCase {
    Route route;
    OpenCase open;
};

void PrintTo(const RouteCase& c, std::ostream* out) { *out << int(c.route) << c.open.name; }

std::vector<RouteCase> RouteCases() {
    std::vector<RouteCase> cases;
    for (Route route : {Route::Menu, Route::Drop, Route::CommandLine})
        for (const OpenCase& open : kOpenCases)
            // The command line's texture opens at start-up, before any change.
            if (route != Route::CommandLine || !open.pending) cases.push_back({route, open});
    return cases;
}

class OpenRoutes : public WindowTest, public testing::WithParamInterface<RouteCase> {
protected:
    // A point over the preview strip, which takes no drops itself.
    QPoint OverTheStrip() const { return form->ScrollBox1->mapTo(form.get(), form->ScrollBox1->rect().center()); }
};

TEST_P(OpenRoutes, HandedOverPathsOpenAsTheOpenDialogsChoiceDoes) {
    const RouteCase& c = GetParam();
    const QString first = WriteTexture("bricks.bmp");
    QString path;
    switch (c.open.file) {
        case File::Picture:
            path = WriteTexture("stone.bmp");
            break;
        case File::Unreadable:
            path = QString::fromStdString(temp.File("broken.bmp"));
            WriteFile(path.toStdString(), {'B', 'M', 1, 2, 3});
            break;
        case File::Missing:
            path = QString::fromStdString(temp.File("Gone Walls.bmp"));
            break;
    }

    if (c.route == Route::CommandLine) form->OpenOnStart(path);
    Start();
    if (c.open.pending) {
        Open(first);
        ChangeSetting();
        boxes.answers = {c.open.answer};
    }
    boxes.log.clear();
    passes.clear();
    const int choosersBefore = chooser.shown;

    switch (c.route) {
        case Route::Menu:
            Open(path);
            break;
        case Route::Drop: {
            const std::unique_ptr<QMimeData> data = UrlData({QUrl::fromLocalFile(path)});
            EXPECT_TRUE(DropOnto(*form, OverTheStrip(), *data));
            break;
        }
        case Route::CommandLine:
            break;
    }
    // Handed-over paths open once the event that brought them is over.
    QCoreApplication::processEvents();

    EXPECT_EQ(boxes.log, c.open.boxLog);
    const bool stoppedByPrompt = c.open.pending && c.open.answer == Answer::Cancel;
    EXPECT_EQ(chooser.shown - choosersBefore, c.route == Route::Menu && !stoppedByPrompt ? 1 : 0);
    const bool documentOpen = c.open.opens || c.open.pending;
    EXPECT_EQ(form->SaveSelection->isEnabled(), documentOpen);
    EXPECT_EQ(form->CloseFile->isEnabled(), documentOpen);
    EXPECT_EQ(form->mmOptions->menuAction()->isEnabled(), documentOpen);
    EXPECT_EQ(form->AdjustmentPanel->isEnabled(), documentOpen);
    if (c.open.opens) {
        EXPECT_EQ(form->Workflow.CurrentFileName(), path);
        EXPECT_EQ(form->Workflow.Modified(), 0);
        EXPECT_EQ(passes.back(), (PassSettings{64, 3, 32}));
    } else {
        EXPECT_TRUE(passes.empty());
    }
    if (c.open.pending && !c.open.opens) {
        EXPECT_EQ(form->Workflow.CurrentFileName(), first);
        EXPECT_EQ(form->Workflow.Modified(), 1);
        EXPECT_EQ(form->Workflow.CanProceed(), 0);
    }
    EXPECT_EQ(form->Workflow.StartDir(), QDir::currentPath());  // the first activation came first
}

std::string RouteCaseName(const testing::TestParamInfo<RouteCase>& info) {
    const char* const routes[] = {"Menu", "Drop", "CommandLine"};
    return std::string(routes[int(info.param.route)]) + info.param.open.name;
}

INSTANTIATE_TEST_SUITE_P(Routes, OpenRoutes, testing::ValuesIn(RouteCases()), RouteCaseName);

struct RefusedDrop {
    const char* name;
    std::function<std::unique_ptr<QMimeData>(const QString& texture, const QString& folder)> data;
    Qt::DropActions actions;
};

void PrintTo(const RefusedDrop& c, std::ostream* out) { *out << c.name; }

const RefusedDrop kRefusedDrops[] = {
    {"TwoFiles",
     [](const QString& t, const QString&) { return UrlData({QUrl::fromLocalFile(t), QUrl::fromLocalFile(t)}); },
     Qt::CopyAction},
    {"AFolder", [](const QString&, const QString& f) { return UrlData({QUrl::fromLocalFile(f)}); }, Qt::CopyAction},
    {"AWebAddress", [](const QString&, const QString&) { return UrlData({QUrl("https://example.org/walls.bmp")}); },
     Qt::CopyAction},
    {"TextOfAPath",
     [](const QString& t, const QString&) {
         auto data = std::make_unique<QMimeData>();
         data->setText(t);
         return data;
     },
     Qt::CopyAction},
    // A drag that may only move the file away is not taken: the texture stays where it is.
    {"MoveOnly", [](const QString& t, const QString&) { return UrlData({QUrl::fromLocalFile(t)}); },
     Qt::MoveAction},
};

class RefusedDrops : public WindowTest, public testing::WithParamInterface<RefusedDrop> {};

TEST_P(RefusedDrops, AreRefusedWithoutAWord) {
    Start();
    OpenTexture();
    ChangeSetting();
    const QString texture = WriteTexture("stone.bmp");
    boxes.log.clear();
    passes.clear();
    const std::unique_ptr<QMimeData> data = GetParam().data(texture, Folder("folder.bmp"));
    const QPoint overPanel = form->AdjustmentPanel->mapTo(form.get(), QPoint(4, 4));
    EXPECT_FALSE(DropOnto(*form, overPanel, *data, GetParam().actions));
    QCoreApplication::processEvents();
    EXPECT_TRUE(boxes.log.isEmpty());
    EXPECT_TRUE(passes.empty());
    EXPECT_EQ(form->Workflow.Modified(), 1);  // not even the prompt
    EXPECT_NE(form->Workflow.CurrentFileName(), texture);
}

INSTANTIATE_TEST_SUITE_P(Drops, RefusedDrops, testing::ValuesIn(kRefusedDrops),
                         [](const testing::TestParamInfo<RefusedDrop>& info) { return std::string(info.param.name); });

using OpenPathTest = WindowTest;

TEST_F(OpenPathTest, CommandLineTextureOpensOnceAfterTheFirstActivation) {
    const QString path = WriteTexture();
    form->OpenOnStart(path);
    QCoreApplication::processEvents();
    EXPECT_TRUE(passes.empty());  // not before the window is there
    Start();
    QCoreApplication::processEvents();
    ASSERT_EQ(form->Workflow.CurrentFileName(), path);
    EXPECT_EQ(form->Workflow.CanProceed(), 1);
    const int renders = Renders();

    ChangeSetting();
    ASSERT_NO_FATAL_FAILURE(SwitchAwayAndBack());
    QCoreApplication::processEvents();
    EXPECT_EQ(Renders(), renders + 1);  // only the change's pass
    EXPECT_TRUE(boxes.log.isEmpty());
}

// Stands for a display where the window is never activated: the window
// never hears of an activation while it is installed.
class NoActivation : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowActivate;
    }
};

TEST_F(OpenPathTest, CommandLineTextureOpensOnceShownWithoutAnActivation) {
    const QString path = WriteTexture();
    form->OpenOnStart(path);
    NoActivation never;
    form->installEventFilter(&never);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->Workflow.CurrentFileName() == path; }, 2000));
    EXPECT_EQ(form->Workflow.CanProceed(), 1);
    EXPECT_TRUE(form->AdjustmentPanel->isEnabled());
    EXPECT_EQ(form->Workflow.StartDir(), QDir::currentPath());  // the first activation's work was done first
    const int renders = Renders();

    // A real activation later changes nothing: the change stays pending and
    // the file is not opened again.
    ChangeSetting();
    form->removeEventFilter(&never);
    ASSERT_NO_FATAL_FAILURE(SwitchAwayAndBack());
    QCoreApplication::processEvents();
    EXPECT_EQ(form->Workflow.Modified(), 1);
    EXPECT_EQ(Renders(), renders + 1);  // only the change's pass
    EXPECT_TRUE(boxes.log.isEmpty());
}

// Only a regular file is a texture: a folder is no file at all (the notice
// of a missing file), a FIFO is a file that cannot be opened (the reader's
// message, at once, without waiting for a writer).
TEST_F(OpenPathTest, FolderOrFifoNamedAsTheTextureIsRefused) {
    Start();
    const QString folder = Folder("Walls.bmp");
    const QString fifo = QString::fromStdString(temp.File("pipe.bmp"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    boxes.log.clear();
    Open(folder);
    Open(fifo);
    EXPECT_EQ(boxes.log, (QStringList{QStringLiteral("notice: Could not open file [ walls.bmp ] ..!"),
                                      QStringLiteral("error: Cannot open file ") + fifo}));
    EXPECT_FALSE(form->AdjustmentPanel->isEnabled());
    EXPECT_TRUE(passes.empty());
}

TEST_F(OpenPathTest, DialogsStartInTheFoldersUsedLastRunAndNothingElseIsKept) {
    Start();
    chooser.answers = {QString()};
    form->mmOpen->trigger();
    EXPECT_EQ(chooser.startFolders, QStringList{QString()});  // nothing kept yet: the chooser decides

    const QString textures = Folder("textures");
    const QString texture = textures + QStringLiteral("/walls.bmp");
    QFile::rename(WriteTexture(), texture);
    Open(texture);
    form->WallHeight->setValue(90);
    form->mmNoShadows->trigger();
    const QString tiles = Folder("tiles");
    runner.scripts.push_back(SaveTo({0}, tiles));
    boxes.answers = {Answer::Yes};
    form->mmSave->trigger();
    ASSERT_EQ(FilesIn(tiles), QStringList{"junct01.bmp"});
    EXPECT_TRUE(form->close());

    // The next run of the program.
    BuildWindows();
    Start();
    EXPECT_EQ(saveAs->CurrentFolder(), tiles);
    EXPECT_EQ(form->Workflow.SaveFolder(), QDir::currentPath());  // only the dialog's OK sets it
    const QString more = Folder("more");
    const QString stone = more + QStringLiteral("/stone.bmp");
    QFile::rename(WriteTexture("stone.bmp"), stone);
    Open(stone);
    EXPECT_EQ(chooser.startFolders.back(), textures);
    // A new texture starts from the defaults, with shadows.
    EXPECT_EQ(form->WallHeight->value(), 64);
    EXPECT_EQ(form->WallThickness->value(), 3);
    EXPECT_EQ(form->WallShadow->value(), 32);
    EXPECT_TRUE(form->mmStandAlone->isChecked());
    EXPECT_EQ(QSettings().allKeys(), (QStringList{"folders/open", "folders/save"}));

    // Folders that have gone since are not started in.
    QDir(more).removeRecursively();
    QDir(tiles).removeRecursively();
    BuildWindows();
    Start();
    EXPECT_EQ(saveAs->CurrentFolder(), QDir::currentPath());
    chooser.answers = {QString()};
    form->mmOpen->trigger();
    EXPECT_EQ(chooser.startFolders.back(), QString());
}

struct CommandLineCase {
    const char* name;
    QStringList arguments;
    bool valid;
    QString file;  // relative to the working directory
};

void PrintTo(const CommandLineCase& c, std::ostream* out) { *out << c.name; }

const CommandLineCase kCommandLines[] = {
    {"Nothing", {"tesmoral"}, true, {}},
    {"OneFile", {"tesmoral", "walls.bmp"}, true, "walls.bmp"},
    {"AbsoluteFile", {"tesmoral", "/textures/walls.bmp"}, true, "/textures/walls.bmp"},
    {"FileStartingWithADash", {"tesmoral", "--", "-walls.bmp"}, true, "-walls.bmp"},
    {"Help", {"tesmoral", "--help"}, true, {}},
    {"TwoFiles", {"tesmoral", "a.bmp", "b.bmp"}, false, {}},
    {"UnknownOption", {"tesmoral", "--scale=2"}, false, {}},
};

class CommandLineTable : public testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTable, ReadsAtMostOneTexture) {
    const CommandLineCase& c = GetParam();
    CommandLine line;
    EXPECT_EQ(line.Read(c.arguments), c.valid);
    EXPECT_EQ(line.Error().isEmpty(), c.valid);
    EXPECT_EQ(line.File(), c.file.isEmpty() ? QString() : QDir::current().absoluteFilePath(c.file));
}

INSTANTIATE_TEST_SUITE_P(Lines, CommandLineTable, testing::ValuesIn(kCommandLines),
                         [](const testing::TestParamInfo<CommandLineCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tesmoral::testkit
