/*
 * Gives list lines a common minimum height and an indent by level. The view asks sizeHint for a
 * line's size and paint to draw it; both add the same Indent, so the text gets the room measured
 * for it.
 */
#include "dialogs/line_delegate.h"

#include <algorithm>

#include <QApplication>
#include <QStyle>

namespace tesmoral {

LineDelegate::LineDelegate(int lineHeight, int indentStep, QObject* parent)
    : QStyledItemDelegate(parent), lineHeight_(lineHeight), indentStep_(indentStep) {}

// An index without a level yields 0, so no indent; level 2 with a step of 10 gives 20.
int LineDelegate::Indent(const QModelIndex& index) const {
    return index.data(kIndentLevelRole).toInt() * indentStep_;
}

int LineDelegate::LineHeight(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);  // the line's own font, check box and picture
    int needed = item.fontMetrics.height();
    const QStyle* style = item.widget != nullptr ? item.widget->style() : QApplication::style();
    if (item.features & QStyleOptionViewItem::HasCheckIndicator)
        needed = std::max(needed, style->pixelMetric(QStyle::PM_IndicatorHeight, &item, item.widget));
    if (item.features & QStyleOptionViewItem::HasDecoration) needed = std::max(needed, item.decorationSize.height());
    // With lineHeight_ 13, a font 17 high and a check box of 15, this gives 17.
    return std::max(lineHeight_, needed);
}

void LineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QStyleOptionViewItem shifted(option);
    // Only the left edge moves: the right edge stays, so the line gets narrower.
    shifted.rect.setLeft(shifted.rect.left() + Indent(index));
    QStyledItemDelegate::paint(painter, shifted, index);
}

QSize LineDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(size.width() + Indent(index));
    size.setHeight(LineHeight(option, index));
    return size;
}

}  // namespace tesmoral
