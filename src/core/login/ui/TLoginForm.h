#pragma once
// The login dialog "Wexlor dla Windows": login and password, the attempts left on
// a bar, "Wchodzę" and "Anuluj". It closes with Accepted once a cashier is logged
// in, and with Rejected when cancelled or after the last failed attempt. The rules
// live in LoginAdapter; the dialog shows their outcome.
//
// Enter in the login field moves to the password; in the password field (where
// "Wchodzę" is the default button) it logs in. Escape cancels.

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace wx::core {

class IAccessRights;
class IDatabase;
class TAppParams;
class LoginAdapter;

class TLoginForm : public QDialog {
    Q_OBJECT
public:
    explicit TLoginForm(LoginAdapter &adapter, QWidget *parent = nullptr);

    QLineEdit *edtId() const { return m_edtId; }
    QLineEdit *edtPassword() const { return m_edtPassword; }
    QProgressBar *ProgressBar1() const { return m_progressBar; }
    QPushButton *btnOk() const { return m_btnOk; }
    QPushButton *btnCancel() const { return m_btnCancel; }

    // "Wchodzę": one login attempt with the typed login and password.
    void btnOKClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // A click on the dialog's background logs in like "Wchodzę".
    void mousePressEvent(QMouseEvent *event) override;

private:
    LoginAdapter &m_adapter;
    QLineEdit *m_edtId;
    QLineEdit *m_edtPassword;
    QLabel *m_imgUnlock;
    QProgressBar *m_progressBar;
    QPushButton *m_btnOk;
    QPushButton *m_btnCancel;
};

// How a login starts.
enum class LoginStart {
    AutomaticFirst, // the automatic login of the settings, else the dialog
    DialogOnly,     // always the dialog
};

// Logs a cashier in over the database: the automatic login when `start` allows it
// and the settings ask for it, else the login dialog centred on `mainWindow`. On
// success the settings registry holds the cashier (id, name, logged-in flag), the
// rights service their rights, and the login is remembered for the next dialog.
// Returns whether a cashier is logged in; false means cancelled or three failed
// attempts.
bool RunLogin(QWidget *mainWindow, IDatabase &database, TAppParams &params, IAccessRights &rights,
              LoginStart start = LoginStart::AutomaticFirst);

} // namespace wx::core
