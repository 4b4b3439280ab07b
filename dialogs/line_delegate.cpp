#include "dialogs/line_delegate.h"

namespace tesmoral {

LineDelegate::LineDelegate(int lineHeight, int indentStep, QObject* parent)
    : QStyledItemDelegate(parent), lineHeight_(lineHeight), indentStep_(indentStep) {}

int LineDelegate::Indent(const QModelIndex& index) const {
    return index.data(kIndentLevelRole).toInt() * indentStep_;
}

void LineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem shifted(option);
    shifted.rect.setLeft(shifted.rect.left() + Indent(index));
    QStyledItemDelegate::paint(painter, shifted, index);
}

QSize LineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(size.width() + Indent(index));
    size.setHeight(lineHeight_);
    return size;
}

}  // namespace tesmoral
