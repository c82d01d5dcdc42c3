/*
 * Field checks that fail by showing an HTML error message in the window holding the field, making
 * the field visible by switching tab and stacked pages and scrolling, often focusing it, and then
 * throwing SilentAbort to end the caller's operation. Checks built from a caption escape it into a
 * fixed sentence, while whole messages are used as given. The variants differ in which steps they
 * take. EnsureTrue only shows the message, EnsureValid and EnsureValidMemo skip bringing the field
 * into view, and EnsureNotEmptyInGroup skips focusing.
 */
#include "lib/widgets/OvValidators.h"

#include "lib/base/CodePage1250.h"
#include "lib/base/Exceptions.h"
#include "lib/base/OvMsgBox.h"

#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

namespace wx {

namespace {

QString emptyFieldMessage(const QString &caption)
{
    return QStringLiteral("Pole <b>") + caption.toHtmlEscaped() + QStringLiteral("</b> nie może być puste.");
}

QString invalidFieldMessage(const QString &caption)
{
    return QStringLiteral("Pole <b>") + caption.toHtmlEscaped() + QStringLiteral("</b> zawiera niepoprawną wartość.");
}

// A character the message could not show (a control or format character) by its code.
QString visibleCharacter(const QString &character)
{
    // A character outside the basic plane comes as a surrogate pair of two QChars, so it is joined
    // into one code point for isPrint to judge.
    const char32_t code = character.size() == 2 ? QChar::surrogateToUcs4(character[0], character[1])
                                                : character[0].unicode();
    if (QChar::isPrint(code))
        return character.toHtmlEscaped();
    // A non-printing character is shown as hex padded to four digits, so code 9 gives "U+0009".
    return QStringLiteral("U+") + QString::number(quint32(code), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

QWidget *windowOf(QWidget *widget)
{
    return widget ? widget->window() : nullptr;
}

void focusIfFocusable(QWidget *widget)
{
    // Only a widget that accepts focus is focused, so passing a plain container just brings it
    // into view.
    if (widget && widget->focusPolicy() != Qt::NoFocus)
        widget->setFocus(Qt::OtherFocusReason);
}

// Message, view, focus, abort: the common end of the field checks.
[[noreturn]] void failOnField(const QString &message, QWidget *item)
{
    bringIntoView(item);
    ShowErrorMessageForm(windowOf(item), message);
    focusIfFocusable(item);
    throw SilentAbort();
}

} // namespace

void bringIntoView(QWidget *widget)
{
    if (!widget)
        return;
    // Pages from the outside in, so that an inner page is chosen within a shown outer one.
    QList<QWidget *> ancestors;
    // Prepending while walking up leaves the list ordered from the top-level window down to the
    // direct parent.
    for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
        ancestors.prepend(w);
    for (QWidget *ancestor : ancestors) {
        if (auto *tabs = qobject_cast<QTabWidget *>(ancestor)) {
            // The widget may itself be a page or lie inside one; either way that page becomes
            // current.
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i) == widget || tabs->widget(i)->isAncestorOf(widget))
                    tabs->setCurrentIndex(i);
        } else if (auto *stack = qobject_cast<QStackedWidget *>(ancestor)) {
            for (int i = 0; i < stack->count(); ++i)
                if (stack->widget(i) == widget || stack->widget(i)->isAncestorOf(widget))
                    stack->setCurrentIndex(i);
        }
    }
    // A second pass, run after every page has been switched, so that a scroll area on a newly
    // shown page scrolls too.
    for (QWidget *ancestor : ancestors)
        if (auto *scroll = qobject_cast<QScrollArea *>(ancestor); scroll && scroll->widget()
            && scroll->widget()->isAncestorOf(widget))
            scroll->ensureWidgetVisible(widget);
}

void EnsureNotEmptyInGroup(const QString &value, const QString &caption, QWidget *group)
{
    // Whitespace alone counts as empty: "  " trims to "" and fails.
    if (!value.trimmed().isEmpty())
        return;
    bringIntoView(group);
    ShowErrorMessageForm(windowOf(group), emptyFieldMessage(caption));
    throw SilentAbort();
}

void EnsureNotEmpty(const QString &value, const QString &caption, QWidget *item)
{
    if (!value.trimmed().isEmpty())
        return;
    failOnField(emptyFieldMessage(caption), item);
}

void EnsureValidValue(bool condition, const QString &caption, QWidget *item)
{
    if (condition)
        return;
    failOnField(invalidFieldMessage(caption), item);
}

void EnsureValid(bool condition, const QString &message, QWidget *control)
{
    if (condition)
        return;
    // With an empty message no window opens, and the check only moves the focus and aborts.
    if (!message.isEmpty())
        ShowErrorMessageForm(windowOf(control), message);
    // A disabled control is not given the focus.
    if (control && control->isEnabled())
        control->setFocus(Qt::OtherFocusReason);
    throw SilentAbort();
}

void EnsureValidItem(bool condition, const QString &message, QWidget *item)
{
    if (condition)
        return;
    failOnField(message, item);
}

void EnsureValidMemo(bool condition, const QString &message, QWidget *memo)
{
    if (condition)
        return;
    ShowErrorMessageForm(windowOf(memo), message);
    if (memo)
        memo->setFocus(Qt::OtherFocusReason);
    throw SilentAbort();
}

void EnsureTrue(bool condition, const QString &message)
{
    if (condition)
        return;
    // No owner window, as there is no field to point at.
    ShowErrorMessageForm(nullptr, message);
    throw SilentAbort();
}

void EnsureFitsCodePage1250(const QString &value, const QString &caption, QWidget *item, bool listCharacters)
{
    // One entry per offending character; each is a string, so a surrogate pair stays whole.
    const QStringList outside = charactersOutsideCp1250(value);
    if (outside.isEmpty())
        return;
    QString message = QStringLiteral("Pole <b>") + caption.toHtmlEscaped()
                      + QStringLiteral("</b> zawiera znaki spoza strony kodowej Windows 1250, których program nie może zapisać");
    // When false, the message names no characters and the value's content stays out of it.
    if (listCharacters) {
        QStringList shown;
        for (const QString &character : outside)
            shown << visibleCharacter(character);
        message += QStringLiteral(": ") + shown.join(QStringLiteral(" "));
    }
    message += QStringLiteral(". Usuń je lub zastąp innymi.");
    failOnField(message, item);
}

} // namespace wx
