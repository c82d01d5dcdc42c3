#pragma once
// The cell editor of a number of decimals: a spin box from 0 to 6. It tells
// when an editor opens and closes, so that the window can disable what must
// not be used while a cell is being edited.

#include <QStyledItemDelegate>

namespace wx::trading {

class DecimalsDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;

signals:
    void editingStarted() const;
    void editingFinished() const;
};

} // namespace wx::trading
