#pragma once

#include <array>

#include <QDialog>
#include <QString>

#include "render/tile_catalogue.h"

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace tesmoral {

class FolderList;
class MessageBoxes;

// "Save Selected Images": the folder list, the check list of the fifteen
// tiles and the OK/Cancel buttons. Created once at start-up and only hidden
// between showings, so ticks, folder and OK state last for the whole run.
// Its lists stand below their group titles and its height follows the fonts
// at hand, so that the check list shows all fifteen lines; under the folder
// list a label names the current folder, where a save goes.
class TSaveAsDialog : public QDialog {
    Q_OBJECT

public:
    static constexpr int kItemCount = kTileCount;

    // boxes reports folders that cannot be opened (error box).
    explicit TSaveAsDialog(MessageBoxes& boxes, QWidget* parent = nullptr);

    bool IsTicked(int item) const;                   // item 0..14
    std::array<bool, kItemCount> Ticks() const;
    void SetTicked(int item, bool ticked);            // programmatic: raises no change event

    // The folder list's current folder: absolute, no trailing separator
    // except for the root.
    QString CurrentFolder() const;
    // Makes path the list's current folder and rebuilds the list. A folder
    // that cannot be opened is reported in the error box; the list stays.
    void OpenFolder(const QString& path);

    // The folder the last OK chose (the list's current folder when OK was
    // pressed); empty until OK is pressed. The caller stores it.
    const QString& ChosenFolder() const { return chosenFolder_; }

    // Controls, named as the program names them; the window's tests drive them.
    QGroupBox* GroupBox1 = nullptr;
    FolderList* DirectoryListBox1 = nullptr;
    QLabel* DirectoryLabel1 = nullptr;  // "Save to: " and the current folder
    QGroupBox* GroupBox2 = nullptr;
    QListWidget* CheckListBox1 = nullptr;
    QPushButton* SelectBtn = nullptr;
    QPushButton* DeselectBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

public slots:
    void CheckListBox1ClickCheck();  // OK enabled iff at least one item is ticked
    void SelectBtnClick();           // enable OK, tick all
    void DeselectBtnClick();         // disable OK, untick all
    void OKBtnClick();               // ChosenFolder := current folder; close with OK

private:
    void LayOut();
    void ShowCurrentFolder();

    MessageBoxes& boxes_;
    QString chosenFolder_;
    bool settingTicks_ = false;  // true while the program itself sets ticks
};

}  // namespace tesmoral
