#include "support/ModalWindows.h"

#include "support/HangLimit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

int withModalWindow(const std::function<void(QWidget *window)> &act, const std::function<int()> &open)
{
    QTimer poll;
    poll.setInterval(5);
    QPointer<QWidget> acted;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *window = QApplication::activeModalWidget();
        if (!window || window == acted)
            return;
        // An inactive window gets no focus events. A new window is made active a
        // while after it is shown (long on a busy machine); asking again does no
        // harm, and makes active a window that was shown before.
        if (!window->isActiveWindow()) {
            window->activateWindow();
            return;
        }
        acted = window;
        poll.stop();
        act(window);
    });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [] {
        if (QWidget *window = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "the modal window " << qPrintable(window->windowTitle()) << " was left open";
            window->close();
        }
    });
    poll.start();
    giveUp.start(wx::test::kHangLimitMs);
    return open();
}

void pressKey(QWidget *widget, int key, Qt::KeyboardModifiers modifiers)
{
    QWidget *target = widget->focusWidget() ? widget->focusWidget() : widget;
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(target, &release);
}

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        QWidget *target = widget->focusWidget() ? widget->focusWidget() : widget;
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &release);
    }
}
