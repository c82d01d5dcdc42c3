/*
 * Wraps the delivery of every event in a catch-all, handing any escaping exception to
 * handleApplicationException with the receiver and the event type's name. The constructor also
 * sets a window-based message presenter and creates the date editors' Tab handling, and the
 * destructor unsets the presenter.
 */
#include "lib/widgets/GuardedApplication.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/base/MessagePresenter.h"
#include "lib/widgets/DateEditorTabKeys.h"
#include "lib/widgets/WindowMessagePresenter.h"

#include <QEvent>
#include <QMetaEnum>

namespace wx {

GuardedApplication::GuardedApplication(int &argc, char **argv)
    : QApplication(argc, argv), m_dateEditorTabKeys(std::make_unique<DateEditorTabKeys>(*this))
{
    // Static, so the presenter stays valid while it is registered; the destructor clears the
    // registration.
    static WindowMessagePresenter windows;
    setStandardMessagePresenter(&windows);
}

GuardedApplication::~GuardedApplication()
{
    setStandardMessagePresenter(nullptr);
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    // The event's type is read before delivery: a handler may delete the event.
    const QEvent::Type type = event->type();
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        // valueToKey gives null for a type with no enum name, such as a custom event number, hence
        // the numeric fallback.
        const char *name = QMetaEnum::fromType<QEvent::Type>().valueToKey(type);
        handleApplicationException(receiver, QStringLiteral("event ")
                                                 + (name ? QString::fromLatin1(name) : QString::number(int(type))));
        // False reports the event as unhandled, and the event loop carries on.
        return false;
    }
}

} // namespace wx
