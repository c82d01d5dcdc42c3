#include "src/trading/rates/ui/RateEditDelegate.h"

#include "lib/widgets/FocusNavigation.h"
#include "lib/base/RegionalSettings.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace wx::trading {

RateEditDelegate::RateEditDelegate(bool thousandsToDecimal, QObject *parent)
    : QStyledItemDelegate(parent), m_thousandsToDecimal(thousandsToDecimal)
{
}

QWidget *RateEditDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("RateEditor"));
    editor->setAlignment(Qt::AlignRight);
    // Both "," and "." count as the decimal separator; the model reads either.
    // The whole part takes any number of digits: a rate too large for its column
    // is refused whole when it is posted, never cut to fit.
    editor->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*([.,]\\d{0,6})?")), editor));
    editor->installEventFilter(const_cast<RateEditDelegate *>(this));
    m_editor = editor;
    return editor;
}

void RateEditDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    if (editor == m_editor)
        m_editor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

void RateEditDelegate::CommitOpenEditor()
{
    if (QLineEdit *editor = m_editor) {
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool RateEditDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && object == m_editor
        && IsEnterKey(*static_cast<QKeyEvent *>(event))) {
        // Committed and closed here, before the key goes on to the grid, which
        // moves to the next cell. Qt's own handling would commit later, from the
        // event loop, an editor the grid's move has closed already.
        CommitOpenEditor();
        return false;
    }
    if (m_thousandsToDecimal && event->type() == QEvent::KeyPress && object == m_editor) {
        const RegionalSettings &regional = RegionalSettings::current();
        const auto *key = static_cast<QKeyEvent *>(event);
        const QChar thousand = regional.thousandSeparator;
        if (!thousand.isNull() && key->text() == QString(thousand)) {
            m_editor->insert(QString(regional.decimalSeparator));
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

} // namespace wx::trading
