#pragma once
// The one guard between the program's code and Qt's event loop: Qt must never see
// an exception. A SilentAbort (the user was already told) is swallowed; any other
// exception is written to AppLog with LogException (with the class it met and
// its type) and then shown once in the error window through the message seam
// (ShowErrorMessageForm), with its message and the window it happened in, so
// the user knows the operation did not finish. The program goes on.
//
// GuardedApplication guards every event; a slot lambda that Qt calls from inside its
// own code (a button's click inside mouse handling) is guarded at the slot:
//
//     connectGuarded(button, &QPushButton::clicked, this, [this] { save(); }, "save");
//     connectGuarded(button, &QPushButton::clicked, this, &TMyForm::save, "save");

#include <QObject>
#include <QString>

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

namespace wx {

// To be called inside a catch block: swallows SilentAbort; logs anything else with
// the sender's class name and the context text and shows it. An exception caught
// while the error window of an earlier one is open is only logged.
void handleApplicationException(const QObject *sender, const QString &context);

// The error window's text (HTML, the message escaped): the message and the title
// of the window the sender sits in. Class names, error types and the context
// text mean nothing to a cashier: they go to the log only.
QString guardedErrorText(const QObject *sender, const QString &message);

// Told of every exception the guard logs (never of the silent abort), after the
// log has it and before it is shown; a test installs one to fail on any. Returns
// the one it replaces.
using GuardObserver = std::function<void(const QString &kind, const QString &message, const QString &context)>;
GuardObserver setGuardObserver(GuardObserver observer);

// Runs fn under the guard. Returns true when fn ran to its end.
bool guardedCall(const QObject *sender, const QString &context, const std::function<void()> &fn);
inline bool guardedCall(const QString &context, const std::function<void()> &fn)
{
    return guardedCall(nullptr, context, fn);
}

namespace detail {

template <typename Slot, typename Receiver, typename... Args>
concept SlotCallableWith = (std::is_member_function_pointer_v<Slot> && std::invocable<Slot &, Receiver *, Args...>)
                           || (!std::is_member_function_pointer_v<Slot> && std::invocable<Slot &, Args...>);

// A slot wrapped in the guard; takes as many of the signal's arguments as the slot does.
template <typename Receiver, typename Slot>
struct GuardedSlot {
    Receiver *receiver;
    Slot slot;
    QString context;

    template <typename... Args>
        requires SlotCallableWith<Slot, Receiver, Args...>
    void operator()(Args &&...args)
    {
        guardedCall(receiver, context, [&] {
            if constexpr (std::is_member_function_pointer_v<Slot>)
                std::invoke(slot, receiver, std::forward<Args>(args)...);
            else
                std::invoke(slot, std::forward<Args>(args)...);
        });
    }
};

} // namespace detail

// QObject::connect of a lambda or a member function of the receiver, run under the guard.
template <typename Sender, typename Signal, typename Receiver, typename Slot>
QMetaObject::Connection connectGuarded(const Sender *sender, Signal signal, Receiver *receiver, Slot slot,
                                       const QString &context = {})
{
    return QObject::connect(sender, signal, receiver,
                            detail::GuardedSlot<Receiver, Slot>{receiver, std::move(slot), context});
}

} // namespace wx
