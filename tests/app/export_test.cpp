// "&Export...": the dialog from the window and the engine files it writes,
// byte for byte those of tesmoral-export at the same settings and plan.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "room/room_preview.h"
#include "room/room_view.h"
#include "room/sandbox_plan.h"
#include "dialogs/export_dialog.h"
#include "tests/app/window_fixture.h"
#include "tests/png_texture/png_writer.h"
#include "tests/tools/process_runner.h"

namespace tesmoral::testkit {
namespace {

namespace fs = std::filesystem;

const QString kOverwrite = QStringLiteral("Tesmoral will overwrite any existing files of same name..! Continue..?");

std::vector<char> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> Entries(const QString& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.toStdString())) names.insert(entry.path().filename().string());
    return names;
}

std::set<std::string> TileNames() {
    std::set<std::string> names;
    for (int k = 1; k <= 15; ++k) names.insert((k < 10 ? "junct0" : "junct") + std::to_string(k) + ".png");
    return names;
}

struct Choice {
    bool Png = false, Tiled = false, Godot = false, Preview = false, GodotScene = false;
};

class ExportTest : public WindowTest {
protected:
    // The user's part in the export dialog: the folder typed in, the boxes ticked, OK.
    static ScriptedRunner::Script ExportTo(QString folder, Choice choice) {
        return [folder, choice](QDialog& dialog) {
            auto& exportDialog = dynamic_cast<TExportDialog&>(dialog);
            exportDialog.FolderEdit->setText(folder);
            exportDialog.TiledBox->setChecked(choice.Tiled);
            exportDialog.PngTilesBox->setChecked(choice.Png);
            exportDialog.GodotBox->setChecked(choice.Godot);
            exportDialog.PreviewBox->setChecked(choice.Preview);
            exportDialog.GodotSceneBox->setChecked(choice.GodotScene);
            exportDialog.OKBtn->click();
            return exportDialog.result();
        };
    }
    void Export(const QString& folder, Choice choice, Answer overwrite = Answer::Yes) {
        runner.scripts.push_back(ExportTo(folder, choice));
        boxes.answers.push_back(overwrite);
        form->mmExport->trigger();
    }
};

// The window's files against the exporter's, for the settings the window
// stands at and the sandbox's plan, written to a plan file with Save Plan.
TEST_F(ExportTest, WritesTheExportersFilesByteForByte) {
    Start();
    const QString texture = WriteTexture();
    Open(texture);
    ASSERT_TRUE(boxes.errors.isEmpty());
    struct Settings {
        int Height, Thickness, ShadowLength;
        const char* ShadowType;  // as the exporter names it
        bool CutAway;            // View > Cut Away Near Walls, the exporter's --cut-away
    };
    const Settings table[] = {
        {64, 3, 32, "stand-alone", false}, {90, 5, 32, "adjacent-walls", true}, {40, 1, 80, "none", true}};
    // The sandbox's room: the built-in one with a wall added and a post, which the files keep.
    form->RoomPreview->View->SetGrid(SandboxGrid(engine::BuiltInRoom()));
    engine::FloorPlan grid = form->RoomPreview->View->Grid();
    grid.SetWall(1, 1, true);
    grid.SetWall(14, 2, true);
    grid.SetWall(14, 3, true);
    grid.SetWall(14, 4, true);  // joins the room's top right corner
    // A doorway and a window in the first and last straight runs of wall.
    std::vector<engine::PlanCell> straight;
    for (int32_t y = 0; y < grid.Height; ++y) {
        for (int32_t x = 0; x < grid.Width; ++x) {
            if (grid.KindAt(x, y) == engine::PlanCellKind::Wall && engine::IsInStraightRun(grid, x, y)) {
                straight.push_back({x, y});
            }
        }
    }
    ASSERT_GE(straight.size(), 2u);
    grid.SetKind(straight.front().X, straight.front().Y, engine::PlanCellKind::Doorway);
    grid.SetKind(straight.back().X, straight.back().Y, engine::PlanCellKind::Window);
    form->RoomPreview->View->SetGrid(grid);
    const QString plan = QString::fromStdString(temp.File("plan.txt"));
    planChooser.saveAnswers = {plan};
    form->RoomPreview->mmSavePlan->trigger();
    ASSERT_TRUE(boxes.errors.isEmpty());

    int run = 0;
    for (const Settings& s : table) {
        SCOPED_TRACE(s.ShadowType);
        form->WallHeight->setValue(s.Height);
        form->WallThickness->setValue(s.Thickness);
        form->WallShadow->setValue(s.ShadowLength);
        QAction* type = std::string(s.ShadowType) == "none"             ? form->mmNoShadows
                        : std::string(s.ShadowType) == "adjacent-walls" ? form->mmAdjacentWalls
                                                                        : form->mmStandAlone;
        type->trigger();
        form->RoomPreview->mmCutAway->setChecked(s.CutAway);
        const QString ours = Folder("window" + std::to_string(run));
        const std::string theirs = temp.File("exporter" + std::to_string(run));
        ++run;

        boxes.confirmations.clear();
        Export(ours, {true, true, true, true, true});
        ASSERT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(boxes.confirmations, QStringList{kOverwrite});
        std::set<std::string> expected = TileNames();
        expected.insert({"walls.tsx", "room.tmx", "walls.tres", "walls.png", "room.png", "room.tscn"});
        ASSERT_EQ(Entries(ours), expected);

        std::vector<std::string> args = {
            texture.toStdString(), "--out", theirs, "--height", std::to_string(s.Height), "--thickness",
            std::to_string(s.Thickness), "--shadow-length", std::to_string(s.ShadowLength), "--shadow-type",
            s.ShadowType, "--format", "png", "--tileset", theirs + "/walls.tsx", "--example-map",
            theirs + "/room.tmx", "--godot", theirs + "/walls.tres", "--godot-scene", theirs + "/room.tscn",
            "--preview", theirs + "/room.png", "--plan", plan.toStdString()};
        if (s.CutAway) args.push_back("--cut-away");
        const ProcessResult result = RunProcess(TESMORAL_EXPORT_EXE, args);
        ASSERT_EQ(result.ExitCode, 0) << result.Err;
        for (const std::string& name : expected) {
            EXPECT_TRUE(Bytes(ours.toStdString() + "/" + name) == Bytes(theirs + "/" + name)) << name;
        }
    }
    // The window's own tiles and settings are left as they were.
    EXPECT_EQ(form->renderer.WallHeightValue(), 40);
    EXPECT_EQ(form->renderer.ShadowLengthValue(), 0);
}

TEST_F(ExportTest, ItemFollowsSaveAndTheDialogKeepsItsChoices) {
    Start();
    EXPECT_EQ(form->mmExport->text(), QStringLiteral("&Export..."));
    EXPECT_FALSE(form->mmExport->isEnabled());
    form->mmExport->trigger();
    EXPECT_TRUE(runner.shown.empty());
    OpenTexture();
    EXPECT_TRUE(form->mmExport->isEnabled());

    TExportDialog* dialog = form->ExportDialog;
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Export for Engines"));
    // It starts in the save folder, with the PNG tiles ticked.
    runner.scripts.push_back([](QDialog& shown) {
        auto& d = dynamic_cast<TExportDialog&>(shown);
        EXPECT_TRUE(d.PngTilesBox->isChecked());
        EXPECT_TRUE(d.OKBtn->isEnabled());
        // The Tiled files draw with the engine atlas: ticking them leaves
        // the PNG tiles as they are, free to untick.
        d.PngTilesBox->setChecked(false);
        d.TiledBox->setChecked(true);
        EXPECT_FALSE(d.PngTilesBox->isChecked());
        EXPECT_TRUE(d.PngTilesBox->isEnabled());
        d.PngTilesBox->setChecked(true);
        d.TiledBox->setChecked(false);
        EXPECT_TRUE(d.PngTilesBox->isChecked());
        // Nothing ticked, or no folder: OK is greyed.
        d.PngTilesBox->setChecked(false);
        EXPECT_FALSE(d.OKBtn->isEnabled());
        d.GodotBox->setChecked(true);
        EXPECT_TRUE(d.OKBtn->isEnabled());
        d.FolderEdit->clear();
        EXPECT_FALSE(d.OKBtn->isEnabled());
        // A folder name is taken as typed, spaces at its ends included.
        d.FolderEdit->setText(QStringLiteral(" wexp2 "));
        EXPECT_EQ(d.Choice().Folder, QStringLiteral(" wexp2 "));
        d.FolderEdit->setText(QStringLiteral("/somewhere"));
        d.CancelBtn->click();
        return d.result();
    });
    form->mmExport->trigger();
    ASSERT_EQ(runner.shown.size(), 1u);
    EXPECT_EQ(runner.shown[0], dialog);
    EXPECT_TRUE(boxes.log.isEmpty());  // cancelled: no question, nothing written

    // "Browse..." puts the chosen folder in; the choices last between showings.
    dialog->ChooseFolder = [](QWidget*, const QString& start) -> std::optional<QString> {
        EXPECT_EQ(start, QStringLiteral("/somewhere"));
        return QStringLiteral("/chosen");
    };
    dialog->BrowseBtn->click();
    EXPECT_EQ(dialog->Folder(), QStringLiteral("/chosen"));
    EXPECT_TRUE(dialog->GodotBox->isChecked());

    // Only what is ticked is written.
    const QString folder = Folder("godot");
    Export(folder, {false, false, true, false});
    EXPECT_EQ(Entries(folder), (std::set<std::string>{"walls.tres", "walls.png"}));
    // The Godot scene alone is something to write, and brings the tile set it is painted with.
    runner.scripts.push_back([](QDialog& shown) {
        auto& d = dynamic_cast<TExportDialog&>(shown);
        d.GodotBox->setChecked(false);
        EXPECT_FALSE(d.OKBtn->isEnabled());
        d.GodotSceneBox->setChecked(true);
        EXPECT_TRUE(d.OKBtn->isEnabled());
        EXPECT_TRUE(d.Choice().GodotScene);
        d.CancelBtn->click();
        return d.result();
    });
    form->mmExport->trigger();
    const QString sceneFolder = Folder("scene");
    Export(sceneFolder, {false, false, false, false, true});
    EXPECT_EQ(Entries(sceneFolder), (std::set<std::string>{"walls.tres", "walls.png", "room.tscn"}));
    const QString tiled = Folder("tiled");
    Export(tiled, {false, true, false, false});
    EXPECT_EQ(Entries(tiled), (std::set<std::string>{"walls.tsx", "room.tmx", "walls.png"}));

    form->mmClose->trigger();
    EXPECT_FALSE(form->mmExport->isEnabled());
}

TEST_F(ExportTest, SaysWhatItWroteAndTheNextRunStartsInItsFolder) {
    Start();
    OpenTexture();
    const QString folder = Folder("maps");
    Export(folder, {true, true, false, true});
    ASSERT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(boxes.notices, QStringList{QStringLiteral("Exported 19 files to %1: junct01.png .. junct15.png, "
                                                        "walls.png, walls.tsx, room.tmx, room.png")
                                             .arg(folder)});
    const QString godot = Folder("godot");
    Export(godot, {false, false, true, false});
    EXPECT_EQ(boxes.notices.back(), QStringLiteral("Exported 2 files to %1: walls.png, walls.tres").arg(godot));
    EXPECT_TRUE(form->close());

    // The next run's dialog starts in the folder exported into last.
    // The folder a new run's dialog starts in.
    const auto startedIn = [this] {
        BuildWindows();
        Start();
        OpenTexture();
        QString folder;
        runner.scripts.push_back([&folder](QDialog& shown) {
            auto& d = dynamic_cast<TExportDialog&>(shown);
            folder = d.Folder();
            d.CancelBtn->click();
            return d.result();
        });
        form->mmExport->trigger();
        return folder;
    };
    EXPECT_EQ(startedIn(), godot);
    // A kept folder that has gone since is not started in.
    EXPECT_TRUE(form->close());
    QDir(godot).removeRecursively();
    const QString second = startedIn();  // builds a new window
    EXPECT_EQ(second, form->Workflow.SaveFolder());
}

TEST_F(ExportTest, ProblemsAreToldInTheProgramsBoxesAndLeaveNothingHalfWritten) {
    Start();
    OpenTexture();
    // A folder that is not there: made after asking, as the exporter makes
    // its own; refused, nothing is made.
    const QString missing = QString::fromStdString(temp.File("missing/deeper"));
    const QString create = QStringLiteral("confirm: The folder does not exist yet..! Create it and export..?");
    boxes.answers = {Answer::No};
    runner.scripts.push_back(ExportTo(missing, {true, false, false, false}));
    form->mmExport->trigger();
    EXPECT_EQ(boxes.log, QStringList{create});
    EXPECT_FALSE(QFileInfo::exists(missing));
    boxes.log.clear();
    boxes.answers = {Answer::Yes};
    runner.scripts.push_back(ExportTo(missing, {true, false, false, false}));
    form->mmExport->trigger();
    EXPECT_EQ(boxes.log, (QStringList{create, QStringLiteral("notice: Exported 15 files to %1: junct01.png .. "
                                                             "junct15.png").arg(missing)}));
    EXPECT_EQ(Entries(missing).size(), size_t(kTileCount));
    // A file where the folder should be is no folder: the save's notice.
    const QString plainFile = QString::fromStdString(temp.File("plain"));
    QFile(plainFile).open(QIODevice::WriteOnly);
    boxes.log.clear();
    runner.scripts.push_back(ExportTo(plainFile, {true, false, false, false}));
    form->mmExport->trigger();
    EXPECT_EQ(boxes.log, QStringList{QStringLiteral("notice: Can not find Directory..! Files not saved..!")});

    // The overwrite question answered No: nothing is written.
    const QString folder = Folder("out");
    boxes.log.clear();
    Export(folder, {true, true, true, true}, Answer::No);
    EXPECT_EQ(boxes.log, QStringList{QStringLiteral("confirm: ") + kOverwrite});
    EXPECT_TRUE(Entries(folder).empty());

    // A map of a sandbox without walls is refused before anything is written.
    form->RoomPreview->mmClearPlan->trigger();
    boxes.errors.clear();
    Export(folder, {true, true, false, false});
    EXPECT_EQ(boxes.errors, QStringList{QStringLiteral("The plan has no wall")});
    EXPECT_TRUE(Entries(folder).empty());
    form->RoomPreview->mmBuiltInRoom->trigger();

    // A file that cannot be written stops the export with the writer's
    // message; the export lands whole or not at all, so no tile is written
    // and no temporary file is left.
    fs::create_directory(folder.toStdString() + "/room.png");
    boxes.errors.clear();
    Export(folder, {true, false, false, true});
    ASSERT_EQ(boxes.errors.size(), 1);
    EXPECT_EQ(boxes.errors[0], QStringLiteral("Cannot create file ") + folder + QStringLiteral("/room.png"));
    EXPECT_EQ(Entries(folder), std::set<std::string>{"room.png"});  // the folder that was in the way
    EXPECT_TRUE(fs::is_directory(folder.toStdString() + "/room.png"));
}

// The open texture is never replaced: a PNG texture named as the Godot
// atlas in the export folder stops the export before anything is written.
TEST_F(ExportTest, OutputThatIsTheOpenTextureIsRefused) {
    const QString folder = Folder("textured");
    PngSpec spec;
    spec.Width = spec.Height = 8;
    spec.ColourType = 2;  // RGB
    for (int i = 0; i < 8 * 8; ++i) spec.Samples.insert(spec.Samples.end(), {uint16_t(30 * (i % 8)), 90, 200});
    const std::vector<uint8_t> png = WritePng(spec);
    const std::string texture = folder.toStdString() + "/walls.png";
    std::ofstream(texture, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    Start();
    Open(QString::fromStdString(texture));
    ASSERT_TRUE(boxes.errors.isEmpty()) << boxes.errors.join(u';').toStdString();
    Export(folder, {true, false, true, false});
    ASSERT_EQ(boxes.errors.size(), 1);
    EXPECT_EQ(boxes.errors[0], QStringLiteral("Cannot write %1: it is %1, which the export reads")
                                   .arg(QString::fromStdString(texture)));
    EXPECT_EQ(Entries(folder), std::set<std::string>{"walls.png"});
    std::ifstream in(texture, std::ios::binary);
    EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}), png);
}

}  // namespace
}  // namespace tesmoral::testkit
