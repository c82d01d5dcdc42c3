#include "support/ModalScript.h"

#include "support/HangLimit.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

int openModalWindows()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowModality() != Qt::NonModal)
            ++count;
    return count;
}

} // namespace

ModalScript &ModalScript::on(const QString &what, Match isWindow, Action act)
{
    m_steps.push_back({what, std::move(isWindow), std::move(act)});
    return *this;
}

void ModalScript::tick()
{
    if (m_posted || m_next >= m_steps.size())
        return;
    QWidget *window = QApplication::activeModalWidget();
    // Each action still running must be waiting in a window opened above its own;
    // one whose window has just closed is still finishing. (A window may also
    // open by itself, without any action behind it.)
    if (!window || m_running > openModalWindows() - 1 || !m_steps[m_next].isWindow(window))
        return;
    // An inactive window gets no focus events. A new window is made active a
    // while after it is shown (long on a busy machine); one that a window above
    // it has just left is made active again here, as a window manager does.
    if (!window->isActiveWindow()) {
        window->activateWindow();
        return;
    }
    m_posted = true;
    // Posted, so the driving timer is free again when the action opens a window.
    QTimer::singleShot(0, &m_context, [this, window] {
        m_posted = false;
        Step &step = m_steps[m_next++];
        ++m_running;
        step.act(window);
        --m_running;
    });
}

int ModalScript::run(const std::function<int()> &open)
{
    QTimer driver;
    driver.setInterval(5);
    QObject::connect(&driver, &QTimer::timeout, [this] { tick(); });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&giveUp, &QTimer::timeout, [&] {
        driver.stop();
        closer.start();
    });
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (QWidget *window = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "the modal window " << qPrintable(window->windowTitle()) << " was left open";
            // done() and not close(): a window may ask before it lets itself be closed.
            if (auto *dialog = qobject_cast<QDialog *>(window))
                dialog->done(QDialog::Rejected);
            else
                window->close();
        }
    });
    driver.start();
    giveUp.start(wx::test::kHangLimitMs);
    const int result = open();
    if (m_next < m_steps.size())
        ADD_FAILURE() << "the script stopped before step " << m_next + 1 << " (" << qPrintable(m_steps[m_next].what)
                      << ")";
    return result;
}
