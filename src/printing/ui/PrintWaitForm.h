#pragma once
// The window shown while a print waits for the print scheduler: what the
// program waits for and a busy bar. It closes by itself once the scheduler has
// answered or its time limit has passed (the wait is bounded, so it offers no
// button); while it is up, the other windows take no input, so nothing is
// saved twice meanwhile.

#include <QDialog>

#include <functional>

class QLabel;
class QTimer;

namespace wx::printing {

class PrintWaitForm : public QDialog {
    Q_OBJECT
public:
    PrintWaitForm(const QString &doing, std::function<bool()> finished, QWidget *parent = nullptr);

    // Shows the window until `finished()` holds.
    void Wait();

    QLabel *lblText() const { return m_text; }

protected:
    // Neither Escape nor the title bar ends a wait that ends by itself.
    void reject() override {}

private:
    std::function<bool()> m_finished;
    QLabel *m_text;
    QTimer *m_poll;
};

// Makes every print that waits for the scheduler on the window thread show
// this window (RunAtScheduler).
void InstallPrintWaitWindow();

} // namespace wx::printing
