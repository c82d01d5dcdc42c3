#pragma once
// The cell editor of a rate: a number with up to six decimals; anything else
// cannot be typed. Where asked, a typed thousands separator becomes the
// decimal separator (a cashier typing "4 30" on the numeric pad means 4,30).
// Enter commits and closes the editor at once and goes on to the grid, which
// moves to the next cell. The editor open at the moment can be committed from
// outside, so that F8 posts the rate being typed.

#include <QPointer>
#include <QStyledItemDelegate>

class QLineEdit;

namespace wx::trading {

class RateEditDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit RateEditDelegate(bool thousandsToDecimal, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void destroyEditor(QWidget *editor, const QModelIndex &index) const override;
    // The open editor's text goes to the model and the editor closes; nothing
    // without an open editor.
    void CommitOpenEditor();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    bool m_thousandsToDecimal;
    mutable QPointer<QLineEdit> m_editor;
};

} // namespace wx::trading
