/*
 * Lets the user pick a folder and tick kinds of files, and hands both out as an ExportChoice. The
 * controls themselves hold the state: Choice and Folder read them when called, and neither OK nor
 * Cancel resets them. Each change of the folder text or of a tick runs UpdateControls, which
 * enables OK. Browse goes through the replaceable ChooseFolder function and puts its answer into
 * the folder edit, so a browsed folder takes the same path as a typed one.
 */
#include "dialogs/export_dialog.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/centre_on_screen.h"
#include "dialogs/dialog_fonts.h"

namespace tesmoral {

namespace {

// The tick is set before the constructor connects toggled, so these first values don't call
// UpdateControls while some controls are still null.
QCheckBox* Box(const char* name, const QString& caption, bool checked, QWidget* parent) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(checked);
    return box;
}

// Gives the two names as "first, second" for a caption. Both are filled in by a single arg call,
// so a percent sign in the first can't be taken for a place marker.
QString Files(const char* first, const char* second) {
    return QStringLiteral("%1, %2").arg(QString::fromLatin1(first), QString::fromLatin1(second));
}

}  // namespace

TExportDialog::TExportDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ExportDialog"));
    setWindowTitle(QStringLiteral("Export for Engines"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(WindowFont());
    setModal(true);

    FolderGroup = new QGroupBox(QStringLiteral("  Export To Folder  "), this);
    FolderEdit = new QLineEdit(FolderGroup);
    FolderEdit->setObjectName(QStringLiteral("FolderEdit"));
    FolderEdit->setMinimumWidth(300);
    BrowseBtn = new QPushButton(QStringLiteral("&Browse..."), FolderGroup);
    BrowseBtn->setObjectName(QStringLiteral("BrowseBtn"));
    // In a dialog a push button is auto-default unless told otherwise, and would take over Enter
    // while it has the focus. Turning that off here and on Cancel leaves Enter to OK.
    BrowseBtn->setAutoDefault(false);
    auto* folderRow = new QHBoxLayout(FolderGroup);
    folderRow->addWidget(FolderEdit, 1);
    folderRow->addWidget(BrowseBtn);

    FilesGroup = new QGroupBox(QStringLiteral("  Files  "), this);
    PngTilesBox = Box("PngTilesBox", QStringLiteral("&PNG tiles (junct01.png .. junct15.png)"), true, FilesGroup);
    TiledBox = Box("TiledBox", QStringLiteral("&Tiled tileset and map (%1)").arg(Files(engine::kExportTilesetFile, engine::kExportMapFile)),
                   false, FilesGroup);
    GodotBox = Box("GodotBox", QStringLiteral("&Godot 4 TileSet (%1)").arg(Files(engine::kExportGodotFile, "walls.png")), false,
                   FilesGroup);
    PreviewBox = Box("PreviewBox", QStringLiteral("&Room preview picture (%1)").arg(QString::fromLatin1(engine::kExportPreviewFile)),
                     false, FilesGroup);
    PlanNote = new QLabel(FilesGroup);
    PlanNote->setObjectName(QStringLiteral("PlanNote"));
    PlanNote->setWordWrap(true);
    auto* files = new QVBoxLayout(FilesGroup);
    for (QWidget* control : {static_cast<QWidget*>(PngTilesBox), static_cast<QWidget*>(TiledBox),
                             static_cast<QWidget*>(GodotBox), static_cast<QWidget*>(PreviewBox),
                             static_cast<QWidget*>(PlanNote)}) {
        files->addWidget(control);
    }
    PlanNote->setText(QStringLiteral("The map, the Godot scene and the room preview show the plan of the Room Preview window."));
    // The Godot scene of the room, which brings the TileSet it is painted
    // with; after the boxes that were there before it, above the note.
    GodotSceneBox = Box("GodotSceneBox",
                        QStringLiteral("Godot 4 &scene of the room (%1, with %2)")
                            .arg(QString::fromLatin1(engine::kExportGodotSceneFile),
                                 QString::fromLatin1(engine::kExportGodotFile)),
                        false, FilesGroup);
    // The note sits at index 4, after the four boxes; inserting there gives the scene box index 4
    // and moves the note to 5.
    files->insertWidget(files->indexOf(PlanNote), GodotSceneBox);

    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    // Made without a parent; addLayout below hands it to the dialog's layout.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FolderGroup);
    layout->addWidget(FilesGroup);
    layout->addLayout(buttons);
    // The dialog takes the size its contents ask for and can't be resized by the user, so no pixel
    // size is set here.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    CentreOnScreenWhenShown(this);

    // getExistingDirectory answers a cancelled choice with an empty string. It is turned into
    // nullopt, so that BrowseBtnClick can tell it from a chosen folder.
    ChooseFolder = [](QWidget* owner, const QString& start) -> std::optional<QString> {
        const QString folder = QFileDialog::getExistingDirectory(owner, QStringLiteral("Export To Folder"), start);
        if (folder.isEmpty()) return std::nullopt;
        return folder;
    };

    // Connected only now that all controls exist, since UpdateControls reads every tick box, the
    // folder edit and OK.
    connect(BrowseBtn, &QPushButton::clicked, this, &TExportDialog::BrowseBtnClick);
    connect(FolderEdit, &QLineEdit::textChanged, this, &TExportDialog::UpdateControls);
    for (QCheckBox* box : {PngTilesBox, TiledBox, GodotBox, PreviewBox}) {
        connect(box, &QCheckBox::toggled, this, &TExportDialog::UpdateControls);
    }
    connect(GodotSceneBox, &QCheckBox::toggled, this, &TExportDialog::UpdateControls);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    // Sets the first state of OK: the PNG box starts ticked but the folder is empty, so OK starts
    // disabled.
    UpdateControls();
}

// Copies the ticks as they stand and checks nothing. With only the scene box ticked, GodotScene is
// true and Godot stays false, so a caller has to look at both flags.
ExportChoice TExportDialog::Choice() const {
    ExportChoice choice;
    choice.Folder = Folder();
    choice.PngTiles = PngTilesBox->isChecked();
    choice.Tiled = TiledBox->isChecked();
    choice.Godot = GodotBox->isChecked();
    choice.Preview = PreviewBox->isChecked();
    choice.GodotScene = GodotSceneBox->isChecked();
    return choice;
}

// Exactly as typed: spaces at either end are part of a folder's name.
QString TExportDialog::Folder() const { return FolderEdit->text(); }

// A text that differs from the present one emits textChanged, so OK is brought up to date here
// too.
void TExportDialog::SetFolder(const QString& folder) { FolderEdit->setText(folder); }

// The chooser starts at the folder now in the edit; when it returns nothing, that text stays.
void TExportDialog::BrowseBtnClick() {
    if (const std::optional<QString> folder = ChooseFolder(this, Folder())) SetFolder(*folder);
}

void TExportDialog::UpdateControls() {
    // Each kind of file stands alone: the tileset and the map draw with the
    // engine atlas, not with the loose PNG tiles.
    const bool anything = PngTilesBox->isChecked() || TiledBox->isChecked() || GodotBox->isChecked() ||
                          GodotSceneBox->isChecked() || PreviewBox->isChecked();
    // Only an empty text is refused; whether the folder exists is not looked at. While OK is
    // disabled, Enter doesn't accept the dialog either.
    OKBtn->setEnabled(anything && !Folder().isEmpty());
}

}  // namespace tesmoral
