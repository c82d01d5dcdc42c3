/*
 * Lists one bank account's operations for a date range and lets the cashier add or delete them.
 * The account comes either from the combo box, whose activation runs accountChosen, or from
 * SetAccount, which hides the choice. Both set m_accountId and m_currency and then call ShowList.
 * ShowList reloads m_list from TOperacjeBankoweDb, rebuilds the grid row for row from it, sums
 * deposits and withdrawals into the footer and refreshes the balance line. Adding and deleting go
 * through BankOperationStore, then reload the list and refresh the cash window; delete reads the
 * operation id from m_list by grid row, so the two must stay in step.
 */
#include "src/bank/ui/TOperacjeBankoweListaForm.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/base/NumberFormat.h"
#include "lib/base/OvMsgBox.h"
#include "src/bank/BankOperationDraft.h"
#include "src/bank/BankOperationStore.h"
#include "src/bank/BankValues.h"
#include "src/bank/TOperacjeBankoweDb.h"
#include "src/bank/ui/BankGrid.h"
#include "src/bank/ui/TOperacjaBankowaForm.h"
#include "src/core/settings/TAppParams.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace wx::bank {

namespace {

// Operation names indexed by the RODZAJ column, 0 to 2. ShowList reads them with
// QStringList::value, so any other number shows an empty cell instead of indexing out of range.
const QStringList kKindNames = {QStringLiteral("Wpłata"), QStringLiteral("Wypłata"), QStringLiteral("Wymiana")};

// From the first of the month to today, and always the working date: a desk
// whose clock lags behind the open day, or that works on past midnight into a
// new month, still sees the operations of its day.
std::pair<QDate, QDate> defaultPeriod(const cash::CashWindowContext &context)
{
    const QDate today = context.today();
    const QDate workDate = context.params.Login().WorkDate();
    // The start month follows the earlier of the two dates and the end is the later one. Take a
    // working date on the last day of a month and a clock already on the next month's first: the
    // period runs from the first of the working date's month to today. An invalid working date
    // leaves the start to today alone.
    const QDate earliest = workDate.isValid() ? std::min(today, workDate) : today;
    return {QDate(earliest.year(), earliest.month(), 1), std::max(today, workDate)};
}

} // namespace

TOperacjeBankoweListaForm::TOperacjeBankoweListaForm(const cash::CashWindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context), m_accounts(context.database), m_edListaKont(new QComboBox(this)),
      m_edD1(new QDateEdit(this)), m_edD2(new QDateEdit(this)), m_balance(new QLabel(this)),
      m_grid(NewBankGrid(QStringLiteral("gdOperacje"),
                         {QStringLiteral("Data operacji"), QStringLiteral("Id"), QStringLiteral("Operacja"),
                          QStringLiteral("Opis"), QStringLiteral("Wpłaty"), QStringLiteral("Wypłaty"),
                          QStringLiteral("Cena"), QStringLiteral("Powiązanie")},
                         this)),
      m_footer(new QLabel(this)), m_btnAdd(new QPushButton(QStringLiteral("Dodaj operację"), this)),
      m_btnDelete(new QPushButton(QStringLiteral("Usuń operację"), this))
{
    setObjectName(QStringLiteral("OperacjeBankoweListaForm"));
    setWindowTitle(QStringLiteral("Operacje na kontach bankowych"));
    m_edListaKont->setObjectName(QStringLiteral("edListaKont"));
    m_edD1->setObjectName(QStringLiteral("edD1"));
    m_edD2->setObjectName(QStringLiteral("edD2"));
    for (QDateEdit *edit : {m_edD1, m_edD2}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    // The initial range comes from defaultPeriod; ShowList calls the same function again only as a
    // fallback for an editor holding an invalid date.
    const auto [from, to] = defaultPeriod(m_context);
    m_edD1->setDate(from);
    m_edD2->setDate(to);
    m_balance->setObjectName(QStringLiteral("lbSaldo"));
    m_footer->setObjectName(QStringLiteral("lbSumy"));
    m_footer->setAlignment(Qt::AlignRight);
    m_btnAdd->setObjectName(QStringLiteral("btnDodaj"));
    m_btnDelete->setObjectName(QStringLiteral("btnUsun"));
    // Delete stays off until a grid row is current; the currentCellChanged handler and ShowList
    // turn it on.
    m_btnDelete->setEnabled(false);
    for (const BankAccount &account : m_accounts.GetAccounts())
        m_edListaKont->addItem(account.name + QStringLiteral(" (") + formatNumber(QStringLiteral("###,###,##0.00"), account.balance)
                                   + QLatin1Char(')'),
                               account.id);
    // No account is preselected. Index -1 leaves currentData invalid, so nothing is listed until
    // the cashier picks an account or SetAccount is called.
    m_edListaKont->setCurrentIndex(-1);

    auto *show = new QPushButton(QStringLiteral("Pokaż"), this);
    show->setObjectName(QStringLiteral("btnPokaz"));
    auto *previous = new QPushButton(QStringLiteral("<"), this);
    previous->setObjectName(QStringLiteral("btnPoprzedni"));
    auto *next = new QPushButton(QStringLiteral(">"), this);
    next->setObjectName(QStringLiteral("btnNastepny"));
    auto *close = new QPushButton(QStringLiteral("Zamknij"), this);
    close->setObjectName(QStringLiteral("btnZamknij"));
    // None of these becomes the dialog's default button, so Enter in a date or combo editor does
    // not press one of them.
    for (QPushButton *b : {show, previous, next, close, m_btnAdd, m_btnDelete})
        b->setAutoDefault(false);

    auto *top = new QHBoxLayout;
    auto *chooseLabel = new QLabel(QStringLiteral("Wybierz konto:"), this);
    chooseLabel->setObjectName(QStringLiteral("lbListaKont"));
    top->addWidget(chooseLabel);
    top->addWidget(m_edListaKont, 1);
    top->addWidget(new QLabel(QStringLiteral("Od dnia:"), this));
    top->addWidget(m_edD1);
    top->addWidget(new QLabel(QStringLiteral("Do dnia:"), this));
    top->addWidget(m_edD2);
    top->addWidget(show);
    top->addWidget(previous);
    top->addWidget(next);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_btnAdd);
    buttons->addWidget(m_btnDelete);
    buttons->addStretch();
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_balance);
    layout->addWidget(m_grid);
    layout->addWidget(m_footer);
    layout->addLayout(buttons);
    m_grid->horizontalHeader()->setStretchLastSection(true);

    // The default operation dialog, which SetOperationDialog can replace. Its bool result decides
    // in acAddExecute whether the list is reloaded.
    m_dialog = [this](const AccountView &account, const OperationSaver &saver, QWidget *owner) {
        return TOperacjaBankowaForm::Ask(m_context, account, saver, owner);
    };
    connectGuarded(show, &QPushButton::clicked, this, &TOperacjeBankoweListaForm::ShowList, QStringLiteral("Pokaz"));
    connectGuarded(previous, &QPushButton::clicked, this, [this] { MoveMonth(-1); }, QStringLiteral("<"));
    connectGuarded(next, &QPushButton::clicked, this, [this] { MoveMonth(1); }, QStringLiteral(">"));
    connectGuarded(m_btnAdd, &QPushButton::clicked, this, &TOperacjeBankoweListaForm::acAddExecute,
                   QStringLiteral("DodajOperacje"));
    connectGuarded(m_btnDelete, &QPushButton::clicked, this, &TOperacjeBankoweListaForm::acDeleteExecute,
                   QStringLiteral("UsunOperacje"));
    // activated fires only on the cashier's choice, not on the setCurrentIndex(-1) above, so
    // building the form loads no list.
    connectGuarded(m_edListaKont, &QComboBox::activated, this, [this](int) { accountChosen(); },
                   QStringLiteral("edListaKont"));
    // Insert is a second way to add. acAddExecute checks the account itself, so the shortcut does
    // nothing while no account is set, even though it bypasses the disabled button.
    auto *insertKey = new QShortcut(QKeySequence(Qt::Key_Insert), this);
    connectGuarded(insertKey, &QShortcut::activated, this, &TOperacjeBankoweListaForm::acAddExecute,
                   QStringLiteral("DodajOperacje"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The lambda takes only the new current row. A row of -1, when the grid loses its current
    // cell, or a row past m_list disables Delete.
    connect(m_grid, &QTableWidget::currentCellChanged, this,
            [this](int row) { m_btnDelete->setEnabled(row >= 0 && row < m_list.rowCount()); });
    // Add stays disabled until ShowList runs with an account id above zero.
    m_btnAdd->setEnabled(false);
    resize(1000, 500);
}

void TOperacjeBankoweListaForm::SetAccount(int accountId, const QString &currency)
{
    m_accountId = accountId;
    m_currency = currency;
    m_edListaKont->hide();
    // The label is looked up by the object name given in the constructor; if the two names differ,
    // findChild returns null.
    findChild<QLabel *>(QStringLiteral("lbListaKont"))->hide();
    ShowList();
}

void TOperacjeBankoweListaForm::accountChosen()
{
    // Invalid item data means no account entry is current, so the shown account stays as it was.
    const QVariant id = m_edListaKont->currentData();
    if (!id.isValid())
        return;
    m_accountId = id.toInt();
    // Here the currency comes from the account table, while SetAccount takes it from its caller;
    // ShowList uses it to hide or show the price column.
    m_currency = m_accounts.GetCurrency(m_accountId);
    ShowList();
}

void TOperacjeBankoweListaForm::MoveMonth(int months)
{
    QDate start = m_edD1->date();
    if (!start.isValid())
        start = m_context.today();
    // The move starts from the first of the shown start month, not from the start day itself, so a
    // range that began mid-month snaps to whole months. An invalid start counts as today.
    start = QDate(start.year(), start.month(), 1).addMonths(months);
    m_edD1->setDate(start);
    // The end is the day before the next month's first. A start on the first of a 30-day month
    // ends on its 30th, and February ends on its 28th or 29th as the year has it.
    m_edD2->setDate(start.addMonths(1).addDays(-1));
    ShowList();
}

void TOperacjeBankoweListaForm::showBalance()
{
    const std::optional<BankAccount> account = m_accounts.GetAccount(m_accountId);
    // With no such account or no valid update time there is no dated balance, so the line is
    // cleared rather than left showing an earlier account's figure.
    if (!account || !account->updated.isValid()) {
        m_balance->clear();
        return;
    }
    m_balance->setText(QStringLiteral("Saldo (") + account->updated.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))
                       + QStringLiteral("): ") + formatNumber(QStringLiteral("###,###,##0.00"), account->balance));
}

void TOperacjeBankoweListaForm::ShowList()
{
    // Add follows the account on every call. With no account the method returns before touching
    // the grid, which keeps whatever it showed.
    m_btnAdd->setEnabled(m_accountId > 0);
    if (m_accountId <= 0)
        return;
    const auto [month, today] = defaultPeriod(m_context);
    // Each bound falls back separately to defaultPeriod when its editor holds an invalid date.
    const QDate from = m_edD1->date().isValid() ? m_edD1->date() : month;
    const QDate to = m_edD2->date().isValid() ? m_edD2->date() : today;
    m_list = TOperacjeBankoweDb(m_context.database).GetList(m_accountId, from, to);
    // Column 6 is the price. It is hidden for accounts in the local currency and shown for all
    // others.
    m_grid->setColumnHidden(6, m_currency == core::TAppParams::GetLocalCurrency());
    m_grid->setRowCount(m_list.rowCount());
    Money deposits;
    Money withdrawals;
    for (int row = 0; row < m_list.rowCount(); ++row) {
        const auto value = [this, row](const char *name) { return m_list.value(row, QString::fromLatin1(name)); };
        SetTextCell(*m_grid, row, 0, value("DATA").toDate().toString(QStringLiteral("yyyy-MM-dd")));
        SetTextCell(*m_grid, row, 1, value("IDOPERACJI").toString());
        SetTextCell(*m_grid, row, 2, kKindNames.value(value("RODZAJ").toInt()));
        SetTextCell(*m_grid, row, 3, value("OPIS").toString());
        // A null WPLATY or WYPLATY leaves its cell unset and adds nothing to the footer sums.
        if (!value("WPLATY").isNull()) {
            SetMoneyCell(*m_grid, row, 4, MoneyOf(value("WPLATY")));
            deposits += MoneyOf(value("WPLATY"));
        }
        if (!value("WYPLATY").isNull()) {
            SetMoneyCell(*m_grid, row, 5, MoneyOf(value("WYPLATY")));
            withdrawals += MoneyOf(value("WYPLATY"));
        }
        SetPriceCell(*m_grid, row, 6, value("CENA1").toDouble());
        SetTextCell(*m_grid, row, 7, value("LINK").toString());
    }
    m_footer->setText(QStringLiteral("Wpłaty: ") + formatNumber(QStringLiteral("###,###,##0.00"), deposits)
                      + QStringLiteral("   Wypłaty: ") + formatNumber(QStringLiteral("###,###,##0.00"), withdrawals));
    // The row count may have changed, so the Delete state is recomputed against the new list
    // rather than waiting for currentCellChanged.
    m_btnDelete->setEnabled(m_grid->currentRow() >= 0 && m_grid->currentRow() < m_list.rowCount());
    // showBalance reads the account again, so the line reflects an operation just saved or
    // deleted.
    showBalance();
}

void TOperacjeBankoweListaForm::acAddExecute()
{
    if (m_accountId <= 0)
        return;
    const std::optional<BankAccount> account = m_accounts.GetAccount(m_accountId);
    if (!account)
        return;
    // The dialog gets the account's id, currency, balance and price as read just before it opens.
    const AccountView view{account->id, account->currency, account->balance, account->price};
    // The saver sets the chosen account and status 1 on whatever the dialog built, so every stored
    // operation belongs to this account. Saving happens inside the dialog, before it closes.
    const OperationSaver saver = [this](TOperacjaBankowa &operation) {
        operation.accountId = m_accountId;
        operation.status = 1;
        return BankOperationStore(m_context.database, m_context.params).Save(operation);
    };
    // A false result means nothing was stored, so neither the list nor the cash display is
    // refreshed.
    if (!m_dialog(view, saver, this))
        return;
    ShowList();
    // After the reload the last row becomes current, which also enables Delete through
    // currentCellChanged.
    if (m_grid->rowCount() > 0)
        m_grid->setCurrentCell(m_grid->rowCount() - 1, 0);
    // refreshCashDisplay is optional in the context and is called only when set.
    if (m_context.refreshCashDisplay)
        m_context.refreshCashDisplay();
}

void TOperacjeBankoweListaForm::acDeleteExecute()
{
    // Grid rows were filled from m_list in the same order, so the current grid row indexes m_list
    // directly.
    const int row = m_grid->currentRow();
    if (row < 0 || row >= m_list.rowCount())
        return;
    const qint64 id = m_list.value(row, QStringLiteral("IDOPERACJI")).toLongLong();
    BankOperationStore store(m_context.database, m_context.params);
    // What goes with the operation is named before the cashier answers.
    QString question = QStringLiteral("Czy usunąć wskazaną operację ?");
    // DeletedWith lists what would be removed along with the operation; an empty list leaves the
    // plain question.
    if (const QStringList with = store.DeletedWith(id); !with.isEmpty())
        question += QStringLiteral("\nRazem z nią zostaną usunięte:\n") + with.join(QLatin1Char('\n'));
    if (MsgDlg(question, MsgDlgType::Confirmation, MsgDlgBtn::Yes | MsgDlgBtn::No, 0) != kMrYes)
        return;
    const OperationResult result = store.Delete(id);
    // A failed delete shows the store's message, but the list and cash display are refreshed
    // either way so the screen matches the database.
    if (!result.saved)
        ShowErrorMsg(result.message);
    ShowList();
    if (m_context.refreshCashDisplay)
        m_context.refreshCashDisplay();
}

} // namespace wx::bank
