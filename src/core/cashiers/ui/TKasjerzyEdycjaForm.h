#pragma once
// The edit dialog of one cashier: name, login, password (typed twice) and the
// blocked flag. The repeated password is asked for a new cashier, and for a
// changed one only once "Hasło:" is touched; an untouched password keeps the
// stored form. "Gotowe" hands the fields to KasjerzyAdapter, which checks and
// saves them; the dialog stays open on a refusal. "Rezygnacja" and Escape close
// without a change.

#include "lib/widgets/TDefDlgForm.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace wx::core {

class KasjerzyAdapter;
class TUser;

class TKasjerzyEdycjaForm : public TDefDlgForm {
    Q_OBJECT
public:
    explicit TKasjerzyEdycjaForm(KasjerzyAdapter &adapter, QWidget *parent = nullptr);

    // -1 for a new cashier (the password is asked for at once), else the edited id.
    void SetCashierId(int id);
    int CashierId() const { return m_cashierId; }
    // Fills the fields from the cashier's stored record.
    void ShowCashier(const TUser &user);
    bool PasswordChanged() const { return m_passwordChanged; }

    QLineEdit *edName() const { return m_edName; }
    QLineEdit *edLogin() const { return m_edLogin; }
    QLineEdit *edPass1() const { return m_edPass1; }
    QLineEdit *edPass2() const { return m_edPass2; }
    QLabel *lbPwd2() const { return m_lbPwd2; }
    QCheckBox *cbBlocked() const { return m_cbBlocked; }
    QPushButton *btnOk() const { return m_btnOk; }
    QPushButton *btnCancel() const { return m_btnCancel; }

    // "Gotowe".
    void XiButton5Click();
    // "Rezygnacja" and Escape.
    void reject() override;

private:
    void showRepeatedPassword(bool shown);

    KasjerzyAdapter &m_adapter;
    int m_cashierId = -1;
    bool m_passwordChanged = false;
    QLineEdit *m_edName;
    QLineEdit *m_edLogin;
    QLineEdit *m_edPass1;
    QLineEdit *m_edPass2;
    QLabel *m_lbPwd2;
    QCheckBox *m_cbBlocked;
    QPushButton *m_btnOk;
    QPushButton *m_btnCancel;
};

} // namespace wx::core
