#pragma once
// The window shown while the program opens its database and the open takes
// longer than a moment (a server that does not answer, a local database that
// another program holds): which database, how long the program waits at most
// (OpenLimitSeconds), a busy bar and "Rezygnacja". It closes by itself once
// the database is open or the open has failed, whose message then follows.
// "Rezygnacja" gives the open up, and so does a termination signal: the start
// then ends. Neither Escape nor the title bar ends the wait.

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class QTimer;

namespace wx::core {

class ConnectWaitForm : public QDialog {
    Q_OBJECT
public:
    ConnectWaitForm(const QString &database, std::function<bool()> ended, QWidget *parent = nullptr);

    // Shows the window until `ended()` holds or the wait is ended from outside.
    void Wait();

    QLabel *lblText() const { return m_text; }
    QPushButton *btnCancel() const { return m_btnCancel; }

protected:
    // Neither Escape nor the title bar ends a wait that ends by itself.
    void reject() override {}

private:
    std::function<bool()> m_ended;
    QLabel *m_text;
    QPushButton *m_btnCancel;
    QTimer *m_poll;
};

// Makes every open of a database on the window thread that takes longer than
// a moment show this window.
void InstallConnectWaitWindow();

} // namespace wx::core
