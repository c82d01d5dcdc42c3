#pragma once
// Drives windows that open one another modally (a window whose key opens a
// dialog, whose button opens a picker ...) by a script of steps. Each step waits
// until the window it is meant for is the modal window, made active by the window
// system, and every earlier step has either finished or is waiting inside a
// window opened above it; then it acts on that window. A step therefore never
// runs in the middle of another.
//
//     ModalScript script;
//     script.on<TTransakcjeForm>([](QWidget *w) { pressKey(w, Qt::Key_F2); })
//           .on<TPozTransForm>([](QWidget *w) { pressKey(w, Qt::Key_Escape); })
//           .on<TTransakcjeForm>([](QWidget *w) { pressKey(w, Qt::Key_Escape); });
//     const int result = script.run([&] { return form.exec(); });
//
// Windows still open after the hang limit (HangLimit.h) are closed, innermost
// first, and the test fails naming the step it waited on, so a wrong script never
// hangs a run.

#include <QObject>
#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

class QWidget;

class ModalScript {
public:
    using Action = std::function<void(QWidget *window)>;
    using Match = std::function<bool(QWidget *window)>;

    ModalScript &on(const QString &what, Match isWindow, Action act);
    template <class Window>
    ModalScript &on(Action act)
    {
        return on(QString::fromLatin1(Window::staticMetaObject.className()),
                  [](QWidget *window) { return qobject_cast<Window *>(window) != nullptr; }, std::move(act));
    }

    // Calls `open`, which shows the first window modally and returns when it
    // closes, while the steps run. Fails the test for steps that never ran.
    int run(const std::function<int()> &open);

private:
    struct Step {
        QString what;
        Match isWindow;
        Action act;
    };
    void tick();

    std::vector<Step> m_steps;
    std::size_t m_next = 0;
    bool m_posted = false;
    int m_running = 0; // actions started and not yet returned
    QObject m_context; // posted calls die with the script
};
