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
        // Shown is not yet active: on a busy machine the activation comes later,
        // and until then the window gets no focus events.
        if (!window || window == acted || !window->isActiveWindow())
            return;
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
