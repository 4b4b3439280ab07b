#pragma once

#include <functional>
#include <optional>

#include <QDialog>
#include <QString>

#include "engine/export_file_names.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tesmoral {

// What the user chose in the export dialog.
struct ExportChoice {
    QString Folder;
    bool PngTiles = true;  // junct01.png .. junct15.png
    bool Tiled = false;    // tileset and map, over the engine atlas walls.png
    bool Godot = false;
    bool Preview = false;
    bool GodotScene = false;  // the scene of the plan; brings the Godot TileSet
};

// "Export for Engines": a folder and the kinds of file to write there. The
// dialog only gathers the choice; the window writes the files. It lives for
// the whole run and keeps folder and ticks between showings.
class TExportDialog : public QDialog {
    Q_OBJECT

public:
    explicit TExportDialog(QWidget* parent = nullptr);

    ExportChoice Choice() const;
    QString Folder() const;
    void SetFolder(const QString& folder);

    // Chooses a folder for "Browse...", starting at the given one; nothing
    // when cancelled. The system's folder chooser unless replaced (tests).
    std::function<std::optional<QString>(QWidget* parent, const QString& start)> ChooseFolder;

    // ---- Controls ----
    QGroupBox* FolderGroup = nullptr;
    QLineEdit* FolderEdit = nullptr;
    QPushButton* BrowseBtn = nullptr;
    QGroupBox* FilesGroup = nullptr;
    QCheckBox* PngTilesBox = nullptr;
    QCheckBox* TiledBox = nullptr;
    QCheckBox* GodotBox = nullptr;
    QCheckBox* PreviewBox = nullptr;
    QCheckBox* GodotSceneBox = nullptr;
    QLabel* PlanNote = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

public slots:
    void BrowseBtnClick();
    // OK needs a folder and a file.
    void UpdateControls();
};

}  // namespace tesmoral
