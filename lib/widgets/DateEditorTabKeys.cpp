#include "lib/widgets/DateEditorTabKeys.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QKeyEvent>

namespace wx {

namespace {

// An editor a grid opened on a cell: the grid's delegate takes its Tab to the next cell.
bool editsAGridCell(const QWidget &editor)
{
    const QWidget *parent = editor.parentWidget();
    return parent && qobject_cast<const QAbstractItemView *>(parent->parentWidget());
}

} // namespace

DateEditorTabKeys::DateEditorTabKeys(QCoreApplication &application) : m_application(application)
{
    m_application.installEventFilter(this);
}

DateEditorTabKeys::~DateEditorTabKeys()
{
    m_application.removeEventFilter(this);
}

bool DateEditorTabKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
        || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    auto *editor = qobject_cast<QDateTimeEdit *>(watched);
    if (!editor || !editor->parentWidget() || editsAGridCell(*editor))
        return false;
    // The editor's parent moves the focus on as it does for a Tab no field takes:
    // through its parents up to the window (or the sub-window) it sits in.
    QKeyEvent passedOn(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
    QCoreApplication::sendEvent(editor->parentWidget(), &passedOn);
    return true;
}

} // namespace wx
