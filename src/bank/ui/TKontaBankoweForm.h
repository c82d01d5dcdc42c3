#pragma once
// "Konta bankowe": the office's accounts in a grid, and the editor of one
// account in its place. Checks and storing are TKontaBankoweDb's; "Przelicz"
// rebuilds the focused account from its operations.

#include "src/bank/TKontaBankoweDb.h"
#include "src/cash/ui/CashWindowContext.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace wx::bank {

class TKontaBankoweForm : public QDialog {
    Q_OBJECT
public:
    // `currencies`: the codes the account's currency may take, the local one included.
    TKontaBankoweForm(const cash::CashWindowContext &context, const QStringList &currencies,
                      QWidget *parent = nullptr);

    void acAddExecute();
    void acEditExecute();
    void acSaveExecute();
    void acCancelExecute();
    void acRecalculateExecute();
    void acOperationsExecute();
    // The focused account; nothing when the grid is empty.
    std::optional<BankAccount> Focused() const;
    void Refresh();

    QTableWidget *grid() const { return m_grid; }
    QStackedWidget *pages() const { return m_pages; }
    QLabel *heading() const { return m_heading; }
    QLineEdit *edNazwa() const { return m_edNazwa; }
    QComboBox *cbWaluta() const { return m_cbWaluta; }
    QLineEdit *edNumer() const { return m_edNumer; }
    QLineEdit *edBank() const { return m_edBank; }
    QLineEdit *edSaldoP() const { return m_edSaldoP; }
    QLineEdit *edCenaP() const { return m_edCenaP; }

protected:
    void reject() override;

private:
    void showEditor(const QString &heading, const BankAccount &account);
    QWidget *fieldOf(AccountFailure::Field field) const;

    const cash::CashWindowContext &m_context;
    TKontaBankoweDb m_accounts;
    QList<BankAccount> m_rows;
    BankAccount m_edited;
    QStackedWidget *m_pages;
    QTableWidget *m_grid;
    QLabel *m_heading;
    QLineEdit *m_edNazwa;
    QComboBox *m_cbWaluta;
    QLineEdit *m_edNumer;
    QLineEdit *m_edBank;
    QLineEdit *m_edSaldoP;
    QLineEdit *m_edCenaP;
};

} // namespace wx::bank
