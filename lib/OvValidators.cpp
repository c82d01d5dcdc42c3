#include "lib/OvValidators.h"

#include "lib/Exceptions.h"
#include "lib/OvMsgBox.h"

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

QWidget *windowOf(QWidget *widget)
{
    return widget ? widget->window() : nullptr;
}

void focusIfFocusable(QWidget *widget)
{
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
    for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget())
        ancestors.prepend(w);
    for (QWidget *ancestor : ancestors) {
        if (auto *tabs = qobject_cast<QTabWidget *>(ancestor)) {
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i) == widget || tabs->widget(i)->isAncestorOf(widget))
                    tabs->setCurrentIndex(i);
        } else if (auto *stack = qobject_cast<QStackedWidget *>(ancestor)) {
            for (int i = 0; i < stack->count(); ++i)
                if (stack->widget(i) == widget || stack->widget(i)->isAncestorOf(widget))
                    stack->setCurrentIndex(i);
        }
    }
    for (QWidget *ancestor : ancestors)
        if (auto *scroll = qobject_cast<QScrollArea *>(ancestor); scroll && scroll->widget()
            && scroll->widget()->isAncestorOf(widget))
            scroll->ensureWidgetVisible(widget);
}

void EnsureNotEmptyInGroup(const QString &value, const QString &caption, QWidget *group)
{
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
    if (!message.isEmpty())
        ShowErrorMessageForm(windowOf(control), message);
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
    ShowErrorMessageForm(nullptr, message);
    throw SilentAbort();
}

} // namespace wx
