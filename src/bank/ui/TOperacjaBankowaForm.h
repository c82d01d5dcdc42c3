#pragma once
// "Operacja bankowa": one deposit, withdrawal or exchange of an account. The
// rules of "Zapisz" and the values it computes are BankOperationDraft's; the
// dialog only shows them.

#include "src/bank/BankOperationDraft.h"
#include "src/cash/ui/CashWindowContext.h"

#include <QDialog>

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
    TOperacjaBankowaForm(const cash::CashWindowContext &context, const AccountView &account,
                         QWidget *parent = nullptr);

    // Shows the dialog; the operation on "Zapisz", nothing on "Anuluj".
    static std::optional<TOperacjaBankowa> Ask(const cash::CashWindowContext &context, const AccountView &account,
                                               QWidget *parent);

    const BankOperationDraft &Draft() const { return m_draft; }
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
    QPushButton *btnZapisz() const { return m_btnZapisz; }

private:
    void readFields();

    const cash::CashWindowContext &m_context;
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
