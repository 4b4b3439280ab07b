/*
 * Shows the path to the current folder and its subfolders as indented lines, and moves to another
 * folder when one is opened. Every line carries its full path under kPathRole, and double-click
 * and Enter pass that path to OpenFolder. OpenFolder reads the folder first, and only on success
 * changes current_, rebuilds all lines and emits FolderOpened. The constructor fills the list
 * without that signal.
 */
#include "dialogs/folder_list.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>

#include "dialogs/line_delegate.h"
#include "dialogs/message_boxes.h"
#include "dialogs/subfolders.h"

namespace tesmoral {

namespace {

constexpr int kIndentStep = 10;

// Makes the path absolute and tidies it without following links: "/srv/a/../b/" becomes "/srv/b".
// Rebuild relies on this form when it splits the path at the slashes.
QString AbsoluteFolder(const QString& path) {
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

}  // namespace

FolderList::FolderList(MessageBoxes& boxes, QWidget* parent) : QListWidget(parent), boxes_(boxes) {
    setItemDelegate(new LineDelegate(kLineHeight, kIndentStep, this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(false);
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (item != nullptr) OpenFolder(item->data(kPathRole).toString());
    });
    // The starting folder is shown even when it cannot be read; nothing is
    // reported while the window is being built.
    current_ = AbsoluteFolder(QDir::currentPath());
    const SubfolderListing listing = ReadSubfolders(current_);
    Rebuild(current_, listing.names);
}

bool FolderList::OpenFolder(const QString& path) {
    const QString folder = AbsoluteFolder(path);
    const SubfolderListing listing = ReadSubfolders(folder);
    // Nothing has been changed up to here, so a failure leaves both current_ and the lines as they
    // were.
    if (!listing.ok) {
        boxes_.Error(QStringLiteral("Cannot open folder %1: %2").arg(folder, listing.error));
        return false;
    }
    current_ = folder;
    Rebuild(folder, listing.names);
    emit FolderOpened(current_);
    return true;
}

void FolderList::OpenHighlighted() {
    if (QListWidgetItem* item = currentItem(); item != nullptr) OpenFolder(item->data(kPathRole).toString());
}

// A row outside the list has no item and gives an empty string.
QString FolderList::LinePath(int row) const {
    const QListWidgetItem* line = item(row);
    return line != nullptr ? line->data(kPathRole).toString() : QString();
}

void FolderList::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // With no function set Enter opens the folder; the test comes first because calling an empty
    // std::function throws.
    if (enter && (!enterOpens_ || enterOpens_())) {
        OpenHighlighted();
        event->accept();
        return;
    }
    // Otherwise Enter goes on to the window (its default button).
    QListWidget::keyPressEvent(event);
}

// For "/srv/data" the lines are "/", "srv" and "data" at levels 0, 1 and 2, then the subfolders at
// level 3. For "/" there are no parts, so the root line is itself the current one.
void FolderList::Rebuild(const QString& folder, const QStringList& subfolders) {
    clear();
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    const QStringList parts = folder.split(u'/', Qt::SkipEmptyParts);

    AddLine(QStringLiteral("/"), QStringLiteral("/"), 0, openIcon);
    QString path;
    for (int i = 0; i < parts.size(); ++i) {
        path += u'/' + parts[i];
        AddLine(parts[i], path, i + 1, openIcon);
    }
    // Taken before the subfolders are added, while the current folder is still the last line.
    const int currentRow = count() - 1;
    // The current folder's line stands out, also while another line is
    // highlighted: it is where a save goes.
    QFont currentFont = font();
    currentFont.setBold(true);
    item(currentRow)->setFont(currentFont);
    // The root already ends in a slash; adding another would give "//name".
    const QString prefix = folder == QStringLiteral("/") ? folder : folder + u'/';
    for (const QString& name : subfolders) AddLine(name, prefix + name, int(parts.size()) + 1, closedIcon);
    setCurrentRow(currentRow);
    scrollToItem(item(currentRow));
}

void FolderList::AddLine(const QString& text, const QString& path, int level, const QIcon& icon) {
    // Giving the list as parent appends the line and makes the list its owner, so clear() deletes
    // it.
    auto* line = new QListWidgetItem(icon, text, this);
    line->setData(kPathRole, path);
    line->setData(LineDelegate::kIndentLevelRole, level);
    line->setToolTip(path);
    line->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

}  // namespace tesmoral
