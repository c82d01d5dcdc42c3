#include "lib/widgets/CodePage1250Fields.h"

#include "lib/widgets/OvValidators.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>

namespace wx {

namespace {

// The label the field is known by: the one whose buddy it is, else the one a
// form layout puts beside it.
const QLabel *labelOf(const QWidget &window, QWidget *field)
{
    for (const QLabel *label : window.findChildren<QLabel *>())
        if (label->buddy() == field)
            return label;
    for (const QFormLayout *form : window.findChildren<QFormLayout *>())
        if (const auto *label = qobject_cast<const QLabel *>(form->labelForField(field)))
            return label;
    return nullptr;
}

// The caption: the label's text without the "&" of the shortcut and the
// closing ":", else the field's accessible name.
QString captionOf(const QWidget &window, QWidget *field)
{
    const QLabel *label = labelOf(window, field);
    if (!label)
        return field->accessibleName();
    QString text = label->text();
    text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

} // namespace

void EnsureFieldsFitCodePage1250(QWidget &window)
{
    for (QWidget *widget = window.nextInFocusChain(); widget && widget != &window;
         widget = widget->nextInFocusChain()) {
        if (!widget->isVisibleTo(&window) || !window.isAncestorOf(widget))
            continue;
        if (auto *edit = qobject_cast<QLineEdit *>(widget)) {
            if (edit->isReadOnly() || qobject_cast<QAbstractSpinBox *>(edit->parentWidget()))
                continue;
            // An editable combo box is known by its own label.
            QWidget *field = qobject_cast<QComboBox *>(edit->parentWidget()) ? edit->parentWidget() : edit;
            EnsureFitsCodePage1250(edit->text(), captionOf(window, field), field,
                                   edit->echoMode() == QLineEdit::Normal);
        } else if (auto *plain = qobject_cast<QPlainTextEdit *>(widget); plain && !plain->isReadOnly()) {
            EnsureFitsCodePage1250(plain->toPlainText(), captionOf(window, plain), plain);
        } else if (auto *rich = qobject_cast<QTextEdit *>(widget); rich && !rich->isReadOnly()) {
            EnsureFitsCodePage1250(rich->toPlainText(), captionOf(window, rich), rich);
        }
    }
}

} // namespace wx
