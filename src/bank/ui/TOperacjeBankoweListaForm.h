#pragma once
// "Operacje na kontach bankowych": an account's operations over a period with
// the sums of deposits and withdrawals; adding one through the operation
// dialog, which stores it through BankOperationStore before it closes, and
// deleting one.

#include "platform/db/RowSet.h"
#include "lib/base/SharedTypes.h"
#include "src/bank/BankOperationStore.h"
#include "src/bank/TKontaBankoweDb.h"
#include "src/cash/ui/CashWindowContext.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

namespace wx::bank {

struct AccountView;

class TOperacjeBankoweListaForm : public QDialog {
    Q_OBJECT
public:
    explicit TOperacjeBankoweListaForm(const cash::CashWindowContext &context, QWidget *parent = nullptr);

    // Opened for one account: the account choice is hidden.
    void SetAccount(int accountId, const QString &currency);
    void ShowList();
    // "<" and ">": the whole previous or next month.
    void MoveMonth(int months);
    void acAddExecute();
    void acDeleteExecute();

    // The dialog is replaceable so that tests can fill it in: it gets the
    // account and the saver, and tells whether it stored an operation.
    using OperationSaver = std::function<OperationResult(TOperacjaBankowa &)>;
    using OperationDialog = std::function<bool(const AccountView &, const OperationSaver &, QWidget *)>;
    void SetOperationDialog(OperationDialog dialog) { m_dialog = std::move(dialog); }

    int AccountId() const { return m_accountId; }
    QComboBox *edListaKont() const { return m_edListaKont; }
    QDateEdit *edD1() const { return m_edD1; }
    QDateEdit *edD2() const { return m_edD2; }
    QTableWidget *grid() const { return m_grid; }
    QLabel *balanceLine() const { return m_balance; }
    QLabel *footer() const { return m_footer; }
    QPushButton *btnDelete() const { return m_btnDelete; }

private:
    void accountChosen();
    void showBalance();

    const cash::CashWindowContext &m_context;
    TKontaBankoweDb m_accounts;
    int m_accountId = -1;
    QString m_currency;
    db::RowSet m_list;
    OperationDialog m_dialog;
    QComboBox *m_edListaKont;
    QDateEdit *m_edD1;
    QDateEdit *m_edD2;
    QLabel *m_balance;
    QTableWidget *m_grid;
    QLabel *m_footer;
    QPushButton *m_btnAdd;
    QPushButton *m_btnDelete;
};

} // namespace wx::bank
