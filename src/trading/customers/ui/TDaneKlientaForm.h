#pragma once
// "Dane klienta": the customer of the operation being entered. The cashier
// takes the bearer ("Okaziciel", result kBearerResult), chooses a customer of
// the register ("&Wybierz", closes with OK at once), or types a new one
// ("&Nowy", then "Gotowe"), and picks the customer kind. Nothing is written
// here: a new customer (kNewCustomerId) is added when the operation is saved.
//
// The caller sets the customer id, SetBankAllowed, the name (Memo1), the tax id
// (edVatId) and SetCustomerKind, shows the dialog, and after OK reads Customer().

#include "lib/base/MessageTypes.h"
#include "lib/widgets/TDefDlgForm.h"
#include "src/trading/customers/CustomerChoice.h"

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace wx::core {
class IDatabase;
class TAppParams;
}

namespace wx::trading {

class TDaneKlientaForm : public TDefDlgForm {
    Q_OBJECT
public:
    // What the dialog closes with after "Okaziciel"; OK is QDialog::Accepted and
    // "Rezygnacja" QDialog::Rejected.
    static constexpr int kBearerResult = kMrYes;

    TDaneKlientaForm(core::IDatabase &database, const core::TAppParams &params, QWidget *parent = nullptr);
    ~TDaneKlientaForm() override;

    qint64 CustomerId() const { return m_customerId; }
    void SetCustomerId(qint64 id) { m_customerId = id; }
    bool BankAllowed() const { return m_bankAllowed; }
    // Enables or disables "&Bank lub wexlor"; a disabled kind is never chosen.
    void SetBankAllowed(bool allowed);
    // 1 for "&Bank lub wexlor", 2 "&Nierezydent", 3 "PEP", else 0.
    int GetCustomerKind() const;
    // Kinds 1 to 3 choose their button, any other value "&Zwykły klient", and so
    // does kind 1 while "&Bank lub wexlor" is disabled.
    void SetCustomerKind(int kind);
    // The group of name and tax id; the opener enables it when a name is set.
    void SetCustomerDataEnabled(bool enabled);

    // The customer id, the name (Memo1, may span lines), the tax id and the kind.
    CustomerChoice Customer() const;

    // The buttons' actions.
    void BearerClick();
    void ChooseClick();
    void NewClick();
    void DoneClick();

    QPlainTextEdit *Memo1() const { return m_memo1; }
    QLineEdit *edVatId() const { return m_edVatId; }
    QGroupBox *gbDaneKlienta() const { return m_gbDaneKlienta; }
    QRadioButton *rbOrdPeople() const { return m_rbOrdPeople; }
    QRadioButton *rbBank() const { return m_rbBank; }
    QRadioButton *rbNR() const { return m_rbNR; }
    QRadioButton *rbPEP() const { return m_rbPEP; }
    QPushButton *btnOkaziciel() const { return m_btnOkaziciel; }
    QPushButton *btnWybierz() const { return m_btnWybierz; }
    QPushButton *btnNowy() const { return m_btnNowy; }
    QPushButton *btnGotowe() const { return m_btnGotowe; }
    QPushButton *btnRezygnacja() const { return m_btnRezygnacja; }

private:
    core::IDatabase &m_database;
    const core::TAppParams &m_params;
    qint64 m_customerId = kBearerCustomerId;
    bool m_bankAllowed = true;

    QGroupBox *m_gbDaneKlienta;
    QPlainTextEdit *m_memo1;
    QLineEdit *m_edVatId;
    QRadioButton *m_rbOrdPeople;
    QRadioButton *m_rbBank;
    QRadioButton *m_rbNR;
    QRadioButton *m_rbPEP;
    QPushButton *m_btnOkaziciel;
    QPushButton *m_btnWybierz;
    QPushButton *m_btnNowy;
    QPushButton *m_btnGotowe;
    QPushButton *m_btnRezygnacja;
};

} // namespace wx::trading
