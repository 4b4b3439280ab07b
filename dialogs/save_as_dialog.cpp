#include "dialogs/save_as_dialog.h"

#include <algorithm>

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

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

// The layout's measures: the dialog's margin and width, the lists' place in
// their group, the gaps between the groups and above and below the buttons.
// Everything that depends on the fonts (the group titles, the lines, the
// label) is measured when the dialog is built.
constexpr int kMargin = 8;
constexpr int kClientWidth = 407;
constexpr int kMinClientHeight = 233;
constexpr int kGroupWidth = 393;
constexpr int kMinGroupHeight = 81;
constexpr int kListLeft = 16;
constexpr int kMinListTop = 16;
constexpr int kListWidth = 361;
constexpr int kFolderLines = 4;
constexpr int kListBottomMargin = 8;
constexpr int kLabelGap = 3;
constexpr int kGroupGap = 7;
constexpr int kMinButtonTop = 192;
constexpr int kButtonGap = 15;
constexpr int kButtonHeight = 25;
constexpr int kBottomMargin = 16;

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
    setFixedSize(kClientWidth, kMinClientHeight);  // grown to fit the fonts by LayOut()
    setFont(WindowFont());
    setModal(true);
    CentreOnScreenWhenShown(this);

    GroupBox1 = new QGroupBox(QStringLiteral("  Save To Folder  "), this);
    DirectoryListBox1 = new FolderList(boxes_, GroupBox1);
    DirectoryListBox1->setIconSize(QSize(14, 14));
    // Enter opens the highlighted folder only while OK is greyed; otherwise
    // it is left to the dialog, which presses OK.
    DirectoryListBox1->SetEnterOpensFolder([this] { return !OKBtn->isEnabled(); });
    DirectoryLabel1 = new QLabel(GroupBox1);
    DirectoryLabel1->setObjectName(QStringLiteral("DirectoryLabel1"));
    DirectoryLabel1->setTextFormat(Qt::PlainText);
    connect(DirectoryListBox1, &FolderList::FolderOpened, this, &TSaveAsDialog::ShowCurrentFolder);

    GroupBox2 = new QGroupBox(QStringLiteral("  Select Images  "), this);
    CheckListBox1 = new QListWidget(GroupBox2);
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

    LayOut();
    ShowCurrentFolder();
}

void TSaveAsDialog::LayOut() {
    // Each list starts below its group's title (inside the group's contents)
    // and each group ends a margin below what it holds; the groups, the
    // buttons and the dialog's bottom edge follow one another down.
    auto placeList = [](QGroupBox* group, QWidget* list, int height) {
        const int top = std::max(kMinListTop, group->contentsRect().top());
        list->setGeometry(kListLeft, top, kListWidth, height);
    };
    auto closeGroup = [](QGroupBox* group, int top, int contentBottom) {
        const int inset = group->height() - 1 - group->contentsRect().bottom();
        const int height = std::max(kMinGroupHeight, contentBottom + 1 + std::max(kListBottomMargin, inset));
        group->setGeometry(kMargin, top, kGroupWidth, height);
    };

    // The folder list shows whole lines only, so that none is cut at the bottom.
    GroupBox1->setGeometry(kMargin, kMargin, kGroupWidth, kMinGroupHeight);
    placeList(GroupBox1, DirectoryListBox1,
              kFolderLines * DirectoryListBox1->sizeHintForRow(0) + 2 * DirectoryListBox1->frameWidth());
    DirectoryLabel1->setGeometry(kListLeft, DirectoryListBox1->geometry().bottom() + 1 + kLabelGap, kListWidth,
                                 DirectoryLabel1->fontMetrics().height());
    closeGroup(GroupBox1, kMargin, DirectoryLabel1->geometry().bottom());

    // The check list shows all fifteen lines at once, so that every tick can be seen.
    const int frame = 2 * CheckListBox1->frameWidth();
    int checkListHeight = kItemCount * CheckListBox1->sizeHintForRow(0) + frame;
    if (CheckListBox1->sizeHintForColumn(0) > kListWidth - frame)
        checkListHeight += CheckListBox1->horizontalScrollBar()->sizeHint().height();
    const int group2Top = GroupBox1->geometry().bottom() + 1 + kGroupGap;
    GroupBox2->setGeometry(kMargin, group2Top, kGroupWidth, kMinGroupHeight);
    placeList(GroupBox2, CheckListBox1, checkListHeight);
    closeGroup(GroupBox2, group2Top, CheckListBox1->geometry().bottom());

    const int buttonTop = std::max(kMinButtonTop, GroupBox2->geometry().bottom() + 1 + kButtonGap);
    for (QPushButton* button : {SelectBtn, DeselectBtn, OKBtn, CancelBtn})
        button->move(button->x(), buttonTop);
    setFixedSize(kClientWidth, std::max(kMinClientHeight, buttonTop + kButtonHeight + kBottomMargin));
}

void TSaveAsDialog::ShowCurrentFolder() {
    // The whole path when it fits, else its middle left out; the tooltip
    // always holds all of it.
    const QString prefix = QStringLiteral("Save to: ");
    const QString path = QDir::toNativeSeparators(CurrentFolder());
    const QFontMetrics metrics = DirectoryLabel1->fontMetrics();
    const int room = DirectoryLabel1->width() - metrics.horizontalAdvance(prefix);
    DirectoryLabel1->setText(prefix + metrics.elidedText(path, Qt::ElideMiddle, room));
    DirectoryLabel1->setToolTip(path);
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
    chosenFolder_ = CurrentFolder();
    accept();
}

}  // namespace tesmoral
