#pragma once
// "Rejestracja zakupu w banku lub wpłata dewiz" (Zasilenie dewiz): currency
// brought into the office, bought at a bank or taken from the office's
// account, or bought and left on the account; its PLN paid outside the desk,
// in cash from the desk or from a PLN account. The checks are SupplyChecks',
// the saving SupplyStore's; a refusal or a lock conflict is shown and the
// window stays open with what was typed.

#include "src/bank/supplies/SupplyStore.h"
#include "src/bank/ui/SupplyWindowHooks.h"
#include "src/cash/ui/CashWindowContext.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

namespace wx::bank {

class TWplataDewizForm : public QDialog {
    Q_OBJECT
public:
    TWplataDewizForm(const cash::CashWindowContext &context, SupplyWindowHooks hooks, QWidget *parent = nullptr);

    void Save();
    void SaveAndPrint();
    void SelectCustomer();
    void ClearCustomer();

    TWplataDewiz ReadForm() const;
    qint64 LinkId() const { return m_linkId; }

    QComboBox *edWaluta() const { return m_edWaluta; }
    QLineEdit *edKwota() const { return m_edKwota; }
    QLineEdit *edAvgRate() const { return m_edAvgRate; }
    QCheckBox *cbRecznaWartosc() const { return m_cbRecznaWartosc; }
    QLineEdit *edWartosc() const { return m_edWartosc; }
    QRadioButton *source(int currencySource) const;
    QComboBox *edListaKont() const { return m_edListaKont; }
    QLabel *llbSaldo() const { return m_llbSaldo; }
    QRadioButton *payment(int payment) const;
    QComboBox *cbxKontoPLN() const { return m_cbxKontoPLN; }
    QLabel *lbiStanPLN() const { return m_lbiStanPLN; }
    QCheckBox *cbBank() const { return m_cbBank; }
    QPlainTextEdit *cxmOpis() const { return m_cxmOpis; }

private:
    bool execute();
    void currencyChanged(const QString &code);
    void accountChanged();
    void sourceChanged();
    void paymentChanged();
    void amountChanged();

    const cash::CashWindowContext &m_context;
    SupplyWindowHooks m_hooks;
    SupplyStore m_store;
    QVariant m_customerId;
    qint64 m_linkId = 0;
    bool m_saved = false;
    QComboBox *m_edWaluta;
    QLineEdit *m_edKwota;
    QLineEdit *m_edAvgRate;
    QCheckBox *m_cbRecznaWartosc;
    QLineEdit *m_edWartosc;
    QButtonGroup *m_sources;
    QComboBox *m_edListaKont;
    QLabel *m_llbSaldo;
    QButtonGroup *m_payments;
    QComboBox *m_cbxKontoPLN;
    QLabel *m_lbiStanPLN;
    QCheckBox *m_cbBank;
    QLineEdit *m_edCustomer;
    QPlainTextEdit *m_cxmOpis;
};

} // namespace wx::bank
