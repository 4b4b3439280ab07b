#pragma once

#include <QStyledItemDelegate>

namespace tesmoral {

// Draws list lines of one fixed height, each indented by its level (an int
// stored under kIndentLevelRole) times indentStep pixels.
class LineDelegate : public QStyledItemDelegate {
public:
    static constexpr int kIndentLevelRole = Qt::UserRole + 1;

    LineDelegate(int lineHeight, int indentStep, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int Indent(const QModelIndex& index) const;

    int lineHeight_;
    int indentStep_;
};

}  // namespace tesmoral
