// "&Save...": the dialog from the window, the overwrite question and the
// save pass that writes exactly the ticked tiles.
#include <fstream>
#include <iterator>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

#include "app/taction.h"
#include "tests/app/window_fixture.h"
#include "tests/support/bmp_writer.h"

namespace tesmoral::testkit {
namespace {

using SaveSelectionTest = WindowTest;

// Binary mode keeps newlines untranslated. A file that cannot be opened gives an empty vector, so
// two missing files would compare equal; a caller has to check for that or compare with known
// bytes.
std::vector<char> Bytes(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The tiles a renderer of its own writes for the window's texture and settings.
void RenderAlone(const QString& texture, int h, int t, int s, ShadowType shadows, const std::vector<int>& items,
                 const QString& folder) {
    // The order matters: texture, settings and save pass must be in place before CreateWallSet,
    // the call that renders and writes the ticked tiles. Items count from 0, so item 2 ends up as
    // junct03.bmp.
    Renderer alone;
    alone.LoadTexture(texture.toStdString());
    ApplySettings(alone, WallSettings{h, t, s, shadows});
    SaveInputs save{1, folder.toStdString(), {}};
    for (int item : items) save.TileTicked[size_t(item)] = true;
    alone.SetSavePass(save);
    alone.CreateWallSet();
}

const QString kOverwrite = QStringLiteral("Tesmoral will overwrite any existing files of same name..! Continue..?");

TEST_F(SaveSelectionTest, WritesExactlyTheTickedTilesAsTheRendererDoes) {
    Start();
    const QString texture = WriteTexture();
    Open(texture);
    form->WallHeight->setValue(90);
    form->mmAdjacentWalls->trigger();
    const QString target = Folder("tiles");
    // Dialog items count from 0 and file names from 1 with two digits: 2 and 14 become junct03.bmp
    // and junct15.bmp.
    runner.scripts.push_back(SaveTo({2, 14}, target));
    boxes.answers = {Answer::Yes};
    // The open and the two setting changes above have already rendered; clearing here leaves
    // Renders() with the save pass alone.
    passes.clear();

    form->mmSave->trigger();

    ASSERT_EQ(runner.shown.size(), 1u);
    EXPECT_EQ(runner.shown[0], saveAs.get());
    EXPECT_EQ(boxes.confirmations, (QStringList{kOverwrite}));
    EXPECT_FALSE(boxes.cancelOffered[0]);
    EXPECT_TRUE(boxes.errors.isEmpty());
    EXPECT_EQ(FilesIn(target), (QStringList{"junct03.bmp", "junct15.bmp"}));
    EXPECT_EQ(Renders(), 1);
    EXPECT_EQ(form->Workflow.SaveFolder(), target);
    EXPECT_EQ(form->Workflow.SavingSet(), 0);
    // The height and shadow changes had set this flag; the finished save clears it.
    EXPECT_EQ(form->Workflow.Modified(), 0);
    EXPECT_EQ(form->Workflow.CanProceed(), 1);
    EXPECT_EQ(form->Workflow.CurrentFileName(), target + QStringLiteral("/junct15.bmp"));

    const QString reference = Folder("reference");
    RenderAlone(texture, 90, 3, 32, ShadowType::AdjacentWalls, {2, 14}, reference);
    for (const char* name : {"junct03.bmp", "junct15.bmp"}) {
        const std::vector<char> saved = Bytes(target + "/" + name);
        // Without this, two unreadable files would both come back empty and the comparison below
        // would pass.
        EXPECT_FALSE(saved.empty()) << name;
        EXPECT_EQ(saved, Bytes(reference + "/" + name)) << name;
    }
}

TEST_F(SaveSelectionTest, DialogKeepsTicksFolderAndOkStateForTheNextShowing) {
    Start();
    OpenTexture();
    const QString target = Folder("tiles");
    runner.scripts.push_back(SaveTo({4}, target));
    boxes.answers = {Answer::Yes, Answer::Yes};
    form->mmSave->trigger();

    bool okEnabled = false;
    QString folderShown;
    std::array<bool, 15> ticks{};
    // Reads the controls before it clicks OK, so it sees what the first showing left behind. It
    // holds the locals by reference, which works because the runner calls it while they are still
    // in scope, during the click below.
    runner.scripts.push_back([&](QDialog& dialog) {
        auto& save = dynamic_cast<TSaveAsDialog&>(dialog);
        okEnabled = save.OKBtn->isEnabled();
        folderShown = save.CurrentFolder();
        ticks = save.Ticks();
        save.OKBtn->click();
        return save.result();
    });
    form->sbSaveFile->click();  // the speed button runs the same command
    EXPECT_TRUE(okEnabled);
    EXPECT_EQ(folderShown, target);
    std::array<bool, 15> expected{};
    expected[4] = true;
    EXPECT_EQ(ticks, expected);
    // The overwrite question is asked before every save.
    EXPECT_EQ(boxes.confirmations, (QStringList{kOverwrite, kOverwrite}));
    EXPECT_EQ(FilesIn(target), (QStringList{"junct05.bmp"}));
}

TEST_F(SaveSelectionTest, DialogClosedWithoutOkKeepsTheFolderAndWritesNothing) {
    Start();
    OpenTexture();
    ChangeSetting();
    const QString before = form->Workflow.SaveFolder();
    const QString other = Folder("other");
    // Moves to another folder inside the dialog and then cancels; the folder picked there must not
    // reach Workflow.
    runner.scripts.push_back([other](QDialog& dialog) {
        auto& save = dynamic_cast<TSaveAsDialog&>(dialog);
        save.SelectBtn->click();
        save.OpenFolder(other);
        save.CancelBtn->click();
        return save.result();
    });
    passes.clear();
    form->mmSave->trigger();
    EXPECT_EQ(form->Workflow.SaveFolder(), before);
    EXPECT_TRUE(boxes.log.isEmpty());
    EXPECT_TRUE(FilesIn(other).isEmpty());
    EXPECT_EQ(Renders(), 0);
    EXPECT_EQ(form->Workflow.Modified(), 1);
}

TEST_F(SaveSelectionTest, RefusedOverwriteWritesNothingAndChangesNoFlag) {
    Start();
    OpenTexture();
    // Sets Modified to 1 beforehand, so that the checks can tell a refused save, which leaves it
    // set, from a completed one, which clears it.
    ChangeSetting();
    const QString target = Folder("tiles");
    runner.scripts.push_back(SaveTo({0}, target));
    boxes.answers = {Answer::No};
    passes.clear();
    form->mmSave->trigger();
    EXPECT_TRUE(FilesIn(target).isEmpty());
    EXPECT_EQ(Renders(), 0);
    EXPECT_EQ(form->Workflow.Modified(), 1);
    EXPECT_EQ(form->Workflow.SaveFolder(), target);  // OK was pressed: the folder is taken
}

TEST_F(SaveSelectionTest, MissingFolderGivesTheNoticeAndNoQuestion) {
    Start();
    OpenTexture();
    const QString target = Folder("vanishing");
    // The folder goes away after the dialog has closed with OK but before the command acts on the
    // result, so the command has to look for it after the dialog. No answer is scripted, as the
    // question must not be reached.
    runner.scripts.push_back([target](QDialog& dialog) {
        const int result = SaveTo({0}, target)(dialog);
        QDir(target).removeRecursively();
        return result;
    });
    form->mmSave->trigger();
    EXPECT_EQ(boxes.log, (QStringList{"notice: Can not find Directory..! Files not saved..!"}));
    EXPECT_EQ(Renders(), 4);  // only the open's
}

TEST_F(SaveSelectionTest, UnwritableTileStopsThePassThereAndResetsSavingSet) {
    Start();
    OpenTexture();
    ChangeSetting();
    const QString target = Folder("locked");
    const QString blocked = target + QStringLiteral("/junct06.bmp");
    // A file that exists and cannot be written makes the middle one of the three tiles fail. Its
    // three bytes show afterwards that it was not touched.
    WriteFile(blocked.toStdString(), {7, 7, 7});
    QFile::setPermissions(blocked, QFileDevice::ReadOwner);
    // Items 0, 5 and 9 stand for junct01, junct06 and junct10: the first is written, the second
    // fails and the third is not reached, so junct10.bmp must be absent.
    runner.scripts.push_back(SaveTo({0, 5, 9}, target));
    boxes.answers = {Answer::Yes};

    form->mmSave->trigger();

    EXPECT_EQ(boxes.errors, (QStringList{QStringLiteral("Cannot create file ") + blocked}));
    EXPECT_EQ(ErrorBoxText(boxes.errors.value(0)), QStringLiteral("Cannot create file ") + blocked + ".");
    EXPECT_EQ(FilesIn(target), (QStringList{"junct01.bmp", "junct06.bmp"}));
    EXPECT_EQ(Bytes(blocked), (std::vector<char>{7, 7, 7}));
    EXPECT_EQ(form->Workflow.SavingSet(), 0);
    EXPECT_EQ(form->Workflow.Modified(), 0);
    EXPECT_EQ(form->Workflow.CanProceed(), 1);
    // The strip holds the tiles up to the failing one; the later slots stay white.
    const Renderer& r = form->renderer;
    // Slots count from 1 like the file names: item 5 is junct06.bmp and slot 6, so slot 7 is the
    // first one after the failure.
    const Rect slot7 = r.SlotRect(7);
    for (int y = slot7.top; y < slot7.bottom; ++y)
        for (int x = slot7.left; x < slot7.right; ++x) ASSERT_EQ(r.imgJunctionSet.Pixel(x, y), kWhite);
    bool slot6Drawn = false;
    const Rect slot6 = r.SlotRect(6);
    for (int y = slot6.top; y < slot6.bottom && !slot6Drawn; ++y)
        for (int x = slot6.left; x < slot6.right; ++x) slot6Drawn = slot6Drawn || HasInk(r.imgJunctionSet.CellAt(x, y));
    EXPECT_TRUE(slot6Drawn);  // the failing tile was composed into the strip before its file
}

}  // namespace
}  // namespace tesmoral::testkit
