#include "dialogs/save_as_dialog.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

#include "dialogs/centre_on_screen.h"
#include "dialogs/dialog_fonts.h"
#include "dialogs/folder_list.h"
#include "dialogs/line_delegate.h"

namespace tesmoral {

namespace {

// One line per tile, in tile order: the display name left-aligned in 18
// characters, then "- (" and the tile's file name.
QString ItemText(const TileInfo& tile) {
    return QStringLiteral("%1- (%2)").arg(QString::fromLatin1(tile.DisplayName), -18).arg(QString::fromLatin1(tile.FileName));
}

constexpr int kCheckLineHeight = 13;

QPushButton* MakeButton(const QString& caption, const QRect& box, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setGeometry(box);
    // Only OK answers Enter; no other button takes the default role when focused.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

TSaveAsDialog::TSaveAsDialog(MessageBoxes& boxes, QWidget* parent) : QDialog(parent), boxes_(boxes) {
    setWindowTitle(QStringLiteral("Save Selected Images"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(407, 233);
    setFont(WindowFont());
    setModal(true);
    CentreOnScreenWhenShown(this);

    GroupBox1 = new QGroupBox(QStringLiteral("  Save To Folder  "), this);
    GroupBox1->setGeometry(8, 8, 393, 81);
    DirectoryListBox1 = new FolderList(boxes_, GroupBox1);
    DirectoryListBox1->setGeometry(16, 16, 361, 57);
    DirectoryListBox1->setIconSize(QSize(14, 14));
    // Enter opens the highlighted folder only while OK is greyed; otherwise
    // it is left to the dialog, which presses OK.
    DirectoryListBox1->SetEnterOpensFolder([this] { return !OKBtn->isEnabled(); });

    GroupBox2 = new QGroupBox(QStringLiteral("  Select Images  "), this);
    GroupBox2->setGeometry(8, 96, 393, 81);
    CheckListBox1 = new QListWidget(GroupBox2);
    CheckListBox1->setGeometry(16, 16, 361, 57);
    CheckListBox1->setFont(CheckListFont());
    CheckListBox1->setItemDelegate(new LineDelegate(kCheckLineHeight, 0, CheckListBox1));
    CheckListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    CheckListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CheckListBox1->setUniformItemSizes(true);
    for (const TileInfo& tile : TileCatalogue()) {
        const QString text = ItemText(tile);
        auto* item = new QListWidgetItem(text, CheckListBox1);
        item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    // The list reports every change of a tick; only the user's toggles count
    // as the change event, so ticks set by the program are filtered out here.
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this] {
        if (!settingTicks_) CheckListBox1ClickCheck();
    });

    SelectBtn = MakeButton(QStringLiteral("Select All"), QRect(8, 192, 75, 25), this);
    DeselectBtn = MakeButton(QStringLiteral("Deselect All"), QRect(88, 192, 75, 25), this);
    OKBtn = MakeButton(QStringLiteral("OK"), QRect(247, 192, 75, 25), this);
    OKBtn->setDefault(true);
    OKBtn->setEnabled(false);
    CancelBtn = MakeButton(QStringLiteral("Cancel"), QRect(327, 192, 75, 25), this);
    connect(SelectBtn, &QPushButton::clicked, this, &TSaveAsDialog::SelectBtnClick);
    connect(DeselectBtn, &QPushButton::clicked, this, &TSaveAsDialog::DeselectBtnClick);
    connect(OKBtn, &QPushButton::clicked, this, &TSaveAsDialog::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);  // Escape rejects as well

    setTabOrder(OKBtn, CancelBtn);
    setTabOrder(CancelBtn, SelectBtn);
    setTabOrder(SelectBtn, DeselectBtn);
    setTabOrder(DeselectBtn, DirectoryListBox1);
    setTabOrder(DirectoryListBox1, CheckListBox1);
}

bool TSaveAsDialog::IsTicked(int item) const {
    const QListWidgetItem* line = CheckListBox1->item(item);
    return line != nullptr && line->checkState() == Qt::Checked;
}

std::array<bool, TSaveAsDialog::kItemCount> TSaveAsDialog::Ticks() const {
    std::array<bool, kItemCount> ticks{};
    for (int i = 0; i < kItemCount; ++i) ticks[std::size_t(i)] = IsTicked(i);
    return ticks;
}

void TSaveAsDialog::SetTicked(int item, bool ticked) {
    QListWidgetItem* line = CheckListBox1->item(item);
    if (line == nullptr) return;
    settingTicks_ = true;
    line->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    settingTicks_ = false;
}

QString TSaveAsDialog::CurrentFolder() const {
    return DirectoryListBox1->CurrentFolder();
}

void TSaveAsDialog::OpenFolder(const QString& path) {
    DirectoryListBox1->OpenFolder(path);
}

void TSaveAsDialog::CheckListBox1ClickCheck() {
    bool anyTicked = false;
    for (int i = 0; i < kItemCount; ++i) anyTicked = anyTicked || IsTicked(i);
    OKBtn->setEnabled(anyTicked);
}

void TSaveAsDialog::SelectBtnClick() {
    OKBtn->setEnabled(true);
    for (int i = 0; i < kItemCount; ++i) SetTicked(i, true);
}

void TSaveAsDialog::DeselectBtnClick() {
    OKBtn->setEnabled(false);
    for (int i = 0; i < kItemCount; ++i) SetTicked(i, false);
}

void TSaveAsDialog::OKBtnClick() {
    // The list's current folder, not a line that is merely highlighted.
    if (saveFolderTarget_ != nullptr) *saveFolderTarget_ = CurrentFolder();
    accept();
}

}  // namespace tesmoral
