#pragma once
// "Transfer": hands money of one currency from a desk to another open desk of
// the working day. The checks and the store are TransferStore's; lock
// conflicts are retried up to four times with the waiting window between.

#include "src/cash/TransferChoices.h"
#include "src/cash/TransferStore.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace wx::cash {

class TTransferForm : public QDialog {
    Q_OBJECT
public:
    // The sending desk starts as `desk` (this workstation's).
    TTransferForm(core::IDatabase &database, const QDate &workDate, int desk, QWidget *parent = nullptr);

    void SetSourceDesk(int desk);
    // Chooses the currency when the sending desk holds it.
    void SetCurrency(const QString &currency);
    // "Wykonaj".
    void btnSaveClick();

    int SourceDesk() const { return m_sourceDesk; }
    Money Available() const;
    const TransferStore &Store() const { return m_store; }

    QComboBox *lcxSourceTerm() const { return m_lcxSourceTerm; }
    QComboBox *lcxSourceUser() const { return m_lcxSourceUser; }
    QComboBox *lcxDestTerm() const { return m_lcxDestTerm; }
    // Why "Do kasy" offers no desk; hidden while it offers one.
    QLabel *lbNoDestination() const { return m_lbNoDestination; }
    QComboBox *lcxDestUser() const { return m_lcxDestUser; }
    QComboBox *lcxWaluta() const { return m_lcxWaluta; }
    // Why "Waluta:" offers no currency; hidden while it offers one.
    QLabel *lbNoCurrency() const { return m_lbNoCurrency; }
    QLineEdit *edKwota() const { return m_edKwota; }
    QLineEdit *edMaxKwota() const { return m_edMaxKwota; }
    QPushButton *btnSave() const { return m_btnSave; }
    QPushButton *btnCancel() const { return m_btnCancel; }

private:
    void destinationChanged();
    void currencyChanged();
    // The sending desk's currencies read again, `keep` staying chosen.
    void reloadStocks(const QString &keep);
    TransferInput input() const;
    QWidget *fieldOf(TransferFailure::Field field) const;

    core::IDatabase &m_database;
    TransferChoices m_choices;
    TransferStore m_store;
    QDate m_date;
    int m_sourceDesk = 0;
    int m_sourceCashier = 0;
    QString m_noDestination; // why no desk can receive; empty when one can
    QString m_noCurrency;    // why the sending desk offers no currency; empty when it offers one
    QList<DeskStock> m_stocks;

    QComboBox *m_lcxSourceTerm;
    QComboBox *m_lcxSourceUser;
    QComboBox *m_lcxDestTerm;
    QLabel *m_lbNoDestination;
    QComboBox *m_lcxDestUser;
    QComboBox *m_lcxWaluta;
    QLabel *m_lbNoCurrency;
    QLineEdit *m_edKwota;
    QLineEdit *m_edMaxKwota;
    QPushButton *m_btnSave;
    QPushButton *m_btnCancel;
};

} // namespace wx::cash
