#pragma once
// The window shown while a call to the database server gets no answer: what is
// happening, a busy bar and "Rezygnacja". It closes by itself once the call
// ends; "Rezygnacja" (or Escape) gives the call up, which closes the
// connection, and the program closes without questions: nothing more can be
// stored without the server, and what was not committed the server rolls back.

#include <QDialog>

#include <functional>

class QPushButton;
class QTimer;

namespace wx::core {

class ServerWaitForm : public QDialog {
    Q_OBJECT
public:
    explicit ServerWaitForm(std::function<bool()> finished, QWidget *parent = nullptr);

    // Shows the window until the call ends (true) or the user gives it up (false).
    bool Wait();

    QPushButton *btnCancel() const { return m_btnCancel; }

private:
    std::function<bool()> m_finished;
    QPushButton *m_btnCancel;
    QTimer *m_poll;
};

// Makes every call to a server that gets no answer show this window;
// `giveUp` closes the program once the user gave the call up.
void InstallServerWaitWindow(std::function<void()> giveUp);

} // namespace wx::core
