#pragma once
// "Operacja bankowa": one deposit, withdrawal or exchange of an account. The
// rules of "Zapisz" and the values it computes are BankOperationDraft's; the
// dialog only shows them. "Zapisz" stores the operation through the saver it
// is given and closes only once it is stored: a refusal or another desk's work
// is shown and the dialog keeps what was typed.

#include "src/bank/BankOperationDraft.h"
#include "src/bank/BankOperationStore.h"
#include "src/cash/ui/CashWindowContext.h"

#include <QDialog>

#include <functional>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace wx::bank {

class TOperacjaBankowaForm : public QDialog {
    Q_OBJECT
public:
    // Stores the operation the dialog built; its id is written back.
    using Saver = std::function<OperationResult(TOperacjaBankowa &)>;

    TOperacjaBankowaForm(const cash::CashWindowContext &context, const AccountView &account, Saver saver,
                         QWidget *parent = nullptr);

    // Shows the dialog; true once "Zapisz" stored the operation, false on "Anuluj".
    static bool Ask(const cash::CashWindowContext &context, const AccountView &account, Saver saver,
                    QWidget *parent);

    const BankOperationDraft &Draft() const { return m_draft; }
    // "Zapisz".
    void Save();
    void ChooseKind(int kind);
    void Refresh();

    QRadioButton *rbKind(int kind) const;
    QDateEdit *edData() const { return m_edData; }
    QLineEdit *edKwota() const { return m_edKwota; }
    QLineEdit *edCena1() const { return m_edCena1; }
    QLineEdit *edText() const { return m_edText; }
    QLineEdit *edWartosc() const { return m_edWartosc; }
    QLineEdit *edKursWymiany() const { return m_edKursWymiany; }
    QLineEdit *edGotowka() const { return m_edGotowka; }
    QLineEdit *edKonto() const { return m_edKonto; }
    QComboBox *cbxNaKonto() const { return m_cbxNaKonto; }
    QComboBox *cbxRozliczenieWplaty() const { return m_cbxRozliczenieWplaty; }
    QButtonGroup *paymentSources() const { return m_sources; }
    QLabel *lbFunds() const { return m_lbFunds; }
    QPushButton *btnZapisz() const { return m_btnZapisz; }

private:
    void readFields();

    const cash::CashWindowContext &m_context;
    Saver m_saver;
    BankOperationDraft m_draft;
    QButtonGroup *m_kinds;
    QDateEdit *m_edData;
    QLineEdit *m_edKwota;
    QLineEdit *m_edCena1;
    QLineEdit *m_edText;
    QLineEdit *m_edWartosc;
    QGroupBox *m_exchange;
    QLineEdit *m_edKursWymiany;
    QLineEdit *m_edWartWymiany;
    QLineEdit *m_edGotowka;
    QLineEdit *m_edKonto;
    QComboBox *m_cbxNaKonto;
    QLabel *m_lbNaKontoSaldo;
    QGroupBox *m_payment;
    QButtonGroup *m_sources;
    QLabel *m_lbFunds;
    QComboBox *m_cbxRozliczenieWplaty;
    QLabel *m_lbPayingSaldo;
    QPushButton *m_btnZapisz;
};

} // namespace wx::bank
