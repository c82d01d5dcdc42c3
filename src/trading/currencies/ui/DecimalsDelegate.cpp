#include "src/trading/currencies/ui/DecimalsDelegate.h"

#include <QSpinBox>

namespace wx::trading {

namespace {

constexpr int kMaxDecimals = 6;

} // namespace

QWidget *DecimalsDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *editor = new QSpinBox(parent);
    editor->setObjectName(QStringLiteral("edDecimals"));
    editor->setRange(0, kMaxDecimals);
    editor->setFrame(false);
    emit editingStarted();
    return editor;
}

void DecimalsDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    QStyledItemDelegate::destroyEditor(editor, index);
    emit editingFinished();
}

} // namespace wx::trading
