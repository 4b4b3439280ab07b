#pragma once

#include <QStyledItemDelegate>

namespace tesmoral {

// Draws list lines of one height, each indented by its level (an int stored
// under kIndentLevelRole) times indentStep pixels. The height is lineHeight,
// or more where the line's font, check box or picture is taller, so that no
// line is cut with the fonts at hand.
class LineDelegate : public QStyledItemDelegate {
public:
    static constexpr int kIndentLevelRole = Qt::UserRole + 1;

    LineDelegate(int lineHeight, int indentStep, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The height of a line showing index with the view's option.
    int LineHeight(const QStyleOptionViewItem& option, const QModelIndex& index) const;

private:
    int Indent(const QModelIndex& index) const;

    int lineHeight_;
    int indentStep_;
};

}  // namespace tesmoral
