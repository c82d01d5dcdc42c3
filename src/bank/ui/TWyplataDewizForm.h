#pragma once
// "Wypłata dewiz" (Odprowadzenie dewiz): currency sent out of the office, sold
// to a bank or paid into the office's account. The checks are SupplyChecks',
// the saving SupplyStore's; a refusal or a lock conflict is shown and the
// window stays open with what was typed.

#include "src/bank/supplies/SupplyStore.h"
#include "src/bank/ui/SupplyWindowHooks.h"
#include "src/cash/ui/CashWindowContext.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace wx::bank {

class TWyplataDewizForm : public QDialog {
    Q_OBJECT
public:
    TWyplataDewizForm(const cash::CashWindowContext &context, SupplyWindowHooks hooks, QWidget *parent = nullptr);

    // F2 and F8: the result is OK, or Yes after printing.
    void Save();
    void SaveAndPrint();
    void CurrencyChanged(const QString &code);
    void SelectCustomer();
    void ClearCustomer();

    TWyplataDewiz ReadForm() const;
    qint64 LinkId() const { return m_linkId; }

    QComboBox *edWaluta() const { return m_edWaluta; }
    QLabel *edSaldo() const { return m_edSaldo; }
    QLabel *edAvgRate() const { return m_edAvgRate; }
    QLineEdit *edKwota() const { return m_edKwota; }
    QLabel *edWartosc() const { return m_edWartosc; }
    QCheckBox *cbBank() const { return m_cbBank; }
    QLineEdit *edCustomer() const { return m_edCustomer; }
    QCheckBox *cbKonto() const { return m_cbKonto; }
    QComboBox *edListaKont() const { return m_edListaKont; }
    QPlainTextEdit *cxmOpis() const { return m_cxmOpis; }

private:
    bool execute();
    void quantityChanged();
    void focusField(int field);

    const cash::CashWindowContext &m_context;
    SupplyWindowHooks m_hooks;
    SupplyStore m_store;
    OutflowQuote m_quote;
    QVariant m_customerId;
    qint64 m_linkId = 0;
    QComboBox *m_edWaluta;
    QLabel *m_edSaldo;
    QLabel *m_edAvgRate;
    QLineEdit *m_edKwota;
    QLabel *m_edWartosc;
    QCheckBox *m_cbBank;
    QLineEdit *m_edCustomer;
    QPushButton *m_btnCustomer;
    QPushButton *m_btnClearCustomer;
    QCheckBox *m_cbKonto;
    QComboBox *m_edListaKont;
    QPlainTextEdit *m_cxmOpis;
};

} // namespace wx::bank
