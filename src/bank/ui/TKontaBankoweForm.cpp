/*
 * Shows the bank accounts in a grid and edits one account on a second page of the same stacked
 * widget. Page 0 is the grid and page 1 the editor, and each action checks which page is current
 * before it acts. Add and Edit load an account into the editor through showEditor, which keeps the
 * whole record in m_edited. Save lays the typed fields over that copy, validates it with
 * TKontaBankoweDb::Check, stores it through m_accounts and returns to a refreshed grid with the
 * saved row selected. Recalculate and Operations act on the focused row and refresh afterwards so
 * the changed balances are shown.
 */
#include "src/bank/ui/TKontaBankoweForm.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/base/NumberFormat.h"
#include "lib/base/OvMsgBox.h"
#include "src/bank/TBankAccountUpdate.h"
#include "src/bank/ui/BankGrid.h"
#include "src/bank/ui/TOperacjeBankoweListaForm.h"
#include "src/core/sql/NumberClash.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace wx::bank {

// The grid's eight columns are in the order in which Refresh fills cells 0 to 7.
TKontaBankoweForm::TKontaBankoweForm(const cash::CashWindowContext &context, const QStringList &currencies,
                                     QWidget *parent)
    : QDialog(parent), m_context(context), m_accounts(context.database), m_pages(new QStackedWidget(this)),
      m_grid(NewBankGrid(QStringLiteral("gdKonta"),
                         {QStringLiteral("Waluta"), QStringLiteral("Bank"), QStringLiteral("Nazwa konta"),
                          QStringLiteral("Numer"), QStringLiteral("Saldo bieżące"), QStringLiteral("Aktualna cena śr."),
                          QStringLiteral("Saldo początkowe"), QStringLiteral("Cena początkowa")},
                         this)),
      m_heading(new QLabel(this)), m_edNazwa(new QLineEdit(this)), m_cbWaluta(new QComboBox(this)),
      m_edNumer(new QLineEdit(this)), m_edBank(new QLineEdit(this)), m_edSaldoP(new QLineEdit(this)),
      m_edCenaP(new QLineEdit(this))
{
    setObjectName(QStringLiteral("KontaBankoweForm"));
    setWindowTitle(QStringLiteral("Konta bankowe"));
    m_edNazwa->setObjectName(QStringLiteral("edNazwa"));
    m_cbWaluta->setObjectName(QStringLiteral("cbWaluta"));
    // The combo holds only these codes, and a new account takes the first one.
    m_cbWaluta->addItems(currencies);
    m_edNumer->setObjectName(QStringLiteral("edNumer"));
    m_edBank->setObjectName(QStringLiteral("edBank"));
    m_edSaldoP->setObjectName(QStringLiteral("edSaldoP"));
    m_edCenaP->setObjectName(QStringLiteral("edCenaP"));

    auto *editor = new QWidget(this);
    auto *form = new QFormLayout;
    form->addRow(m_heading);
    form->addRow(QStringLiteral("Nazwa konta"), m_edNazwa);
    form->addRow(QStringLiteral("Waluta konta"), m_cbWaluta);
    form->addRow(QStringLiteral("Numer konta"), m_edNumer);
    form->addRow(QStringLiteral("Nazwa banku"), m_edBank);
    form->addRow(QStringLiteral("Saldo początkowe"), m_edSaldoP);
    form->addRow(QStringLiteral("Cena średnia"), m_edCenaP);
    auto *editorButtons = new QHBoxLayout;
    auto *save = new QPushButton(QStringLiteral("Zapisz"), editor);
    save->setObjectName(QStringLiteral("btnZapisz"));
    auto *cancel = new QPushButton(QStringLiteral("Anuluj"), editor);
    cancel->setObjectName(QStringLiteral("btnAnuluj"));
    editorButtons->addStretch();
    editorButtons->addWidget(save);
    editorButtons->addWidget(cancel);
    auto *editorLayout = new QVBoxLayout(editor);
    editorLayout->addLayout(form);
    editorLayout->addLayout(editorButtons);
    editorLayout->addStretch();
    // The order of insertion fixes the page indices: the grid is 0 and the editor is 1, the
    // numbers every action compares against.
    m_pages->addWidget(m_grid);
    m_pages->addWidget(editor);

    auto *buttons = new QHBoxLayout;
    // None of the bottom-row buttons can become the dialog's default, so Enter in an editor field
    // does not fire them.
    const auto button = [this, buttons](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    QPushButton *add = button("btnDodaj", QStringLiteral("Dodaj"));
    QPushButton *edit = button("btnZmien", QStringLiteral("Zmień"));
    QPushButton *recalc = button("btnPrzelicz", QStringLiteral("Przelicz"));
    QPushButton *operations = button("btnOperacje", QStringLiteral("Operacje"));
    buttons->addStretch();
    QPushButton *close = button("btnZamknij", QStringLiteral("Zamknij"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);

    connectGuarded(add, &QPushButton::clicked, this, &TKontaBankoweForm::acAddExecute, QStringLiteral("Dodaj"));
    connectGuarded(edit, &QPushButton::clicked, this, &TKontaBankoweForm::acEditExecute, QStringLiteral("Zmien"));
    connectGuarded(save, &QPushButton::clicked, this, &TKontaBankoweForm::acSaveExecute, QStringLiteral("Zapisz"));
    connectGuarded(cancel, &QPushButton::clicked, this, &TKontaBankoweForm::acCancelExecute, QStringLiteral("Anuluj"));
    connectGuarded(recalc, &QPushButton::clicked, this, &TKontaBankoweForm::acRecalculateExecute,
                   QStringLiteral("Przelicz"));
    connectGuarded(operations, &QPushButton::clicked, this, &TKontaBankoweForm::acOperationsExecute,
                   QStringLiteral("Operacje"));
    // "Zamknij" accepts rather than rejects, so it closes the window even from the editor page,
    // unlike Esc.
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Insert is live on both pages, and acAddExecute itself ignores it outside the grid.
    auto *insertKey = new QShortcut(QKeySequence(Qt::Key_Insert), this);
    connectGuarded(insertKey, &QShortcut::activated, this, &TKontaBankoweForm::acAddExecute, QStringLiteral("Dodaj"));
    auto *f2 = new QShortcut(QKeySequence(Qt::Key_F2), this);
    // F2 means edit on the grid page and save on the editor page.
    connectGuarded(f2, &QShortcut::activated, this, [this] {
        if (m_pages->currentIndex() == 0)
            acEditExecute();
        else
            acSaveExecute();
    }, QStringLiteral("F2"));
    // currentChanged fires only on a page switch. The buttons start enabled because the grid page
    // is shown first, and they are disabled while the editor is open.
    for (QPushButton *b : {add, edit, recalc, operations})
        connect(m_pages, &QStackedWidget::currentChanged, b, [b](int page) { b->setEnabled(page == 0); });
    resize(900, 420);
    Refresh();
}

void TKontaBankoweForm::Refresh()
{
    // The row focused before reloading is remembered, so the selection survives a refresh.
    // Example: row 5 of 8 focused and 3 rows reloaded gives row 2, and no selection (-1) gives row
    // 0.
    const int current = m_grid->currentRow();
    m_rows = m_accounts.GetAccounts();
    m_grid->setRowCount(int(m_rows.size()));
    for (int row = 0; row < m_rows.size(); ++row) {
        const BankAccount &a = m_rows.at(row);
        SetTextCell(*m_grid, row, 0, a.currency);
        SetTextCell(*m_grid, row, 1, a.bank);
        SetTextCell(*m_grid, row, 2, a.name);
        SetTextCell(*m_grid, row, 3, a.number);
        SetMoneyCell(*m_grid, row, 4, a.balance);
        SetPriceCell(*m_grid, row, 5, a.price);
        SetMoneyCell(*m_grid, row, 6, a.openingBalance);
        SetPriceCell(*m_grid, row, 7, a.openingPrice);
    }
    // The isEmpty check keeps std::clamp from getting an upper bound below its lower one.
    if (!m_rows.isEmpty())
        m_grid->setCurrentCell(std::clamp(current, 0, int(m_rows.size()) - 1), 0);
}

std::optional<BankAccount> TKontaBankoweForm::Focused() const
{
    const int row = m_grid->currentRow();
    // This covers both "no current row" (-1) and a row beyond the loaded list. The account
    // returned is a copy of the loaded row.
    if (row < 0 || row >= m_rows.size())
        return std::nullopt;
    return m_rows.at(row);
}

void TKontaBankoweForm::showEditor(const QString &heading, const BankAccount &account)
{
    // The whole account is kept, id and balances included, so the fields the editor does not show
    // pass unchanged into Save.
    m_edited = account;
    m_heading->setText(heading);
    m_edNazwa->setText(account.name);
    m_cbWaluta->setCurrentText(account.currency);
    m_edNumer->setText(account.number);
    m_edBank->setText(account.bank);
    m_edSaldoP->setText(formatNumber(QStringLiteral("0.00"), account.openingBalance));
    m_edCenaP->setText(formatNumber(QStringLiteral("0.00####"), account.openingPrice));
    m_pages->setCurrentIndex(1);
    m_edNazwa->setFocus();
}

void TKontaBankoweForm::acAddExecute()
{
    // Insert can fire while the editor is open, and this keeps it from overwriting the record
    // being edited.
    if (m_pages->currentIndex() != 0)
        return;
    BankAccount account;
    // With an empty currency list the new account's currency is empty and is left to Check.
    account.currency = m_cbWaluta->count() > 0 ? m_cbWaluta->itemText(0) : QString();
    showEditor(QStringLiteral("Dodaj nowe konto"), account);
}

void TKontaBankoweForm::acEditExecute()
{
    // Does nothing when the grid is empty or no row is focused.
    if (const std::optional<BankAccount> account = Focused())
        showEditor(QStringLiteral("Zmień dane konta"), *account);
}

QWidget *TKontaBankoweForm::fieldOf(AccountFailure::Field field) const
{
    // Gives the editor field to focus for the field a failed Check names. The return after the
    // switch covers values outside the listed cases.
    switch (field) {
    case AccountFailure::Field::Name: return m_edNazwa;
    case AccountFailure::Field::OpeningBalance: return m_edSaldoP;
    case AccountFailure::Field::OpeningPrice: return m_edCenaP;
    }
    return m_edNazwa;
}

void TKontaBankoweForm::acSaveExecute()
{
    // F2 on the grid page is routed elsewhere, but a direct call from the grid page is ignored
    // here.
    if (m_pages->currentIndex() != 1)
        return;
    // Starts from the kept record so its id and the fields the editor does not show are saved back
    // unchanged.
    BankAccount account = m_edited;
    account.name = m_edNazwa->text();
    account.currency = m_cbWaluta->currentText();
    account.number = m_edNumer->text();
    account.bank = m_edBank->text();
    const std::optional<Money> opening = ParseTypedMoney(m_edSaldoP->text());
    // Unlike the balance, an empty or unreadable price is not refused here: it becomes 0 and is
    // left to Check.
    const std::optional<double> price = ParseTypedDouble(m_edCenaP->text());
    if (!opening) {
        ShowErrorMessageForm(this, QStringLiteral("Saldo może być zerem lub liczbą dodatnią."));
        m_edSaldoP->setFocus();
        return;
    }
    // Keeps the balance to two decimals before Check and storage see it.
    account.openingBalance = opening->rounded(2);
    account.openingPrice = price.value_or(0);
    // Validation happens before anything is stored, and the editor stays open with focus on the
    // offending field.
    if (const std::optional<AccountFailure> failure = TKontaBankoweDb::Check(account)) {
        ShowErrorMessageForm(this, failure->message);
        fieldOf(failure->field)->setFocus();
        return;
    }
    if (!m_accounts.Save(account)) {
        // Nothing stored: the editor keeps what was typed.
        ShowErrorMessageForm(this, core::kSaveMetAnotherDesk);
        return;
    }
    // Returns to the grid and reloads. Refresh restores the old row position, and the loop then
    // moves to the row whose id matches the saved account; when none matches, the clamped row
    // stays.
    m_pages->setCurrentIndex(0);
    Refresh();
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows.at(row).id == account.id)
            m_grid->setCurrentCell(row, 0);
}

void TKontaBankoweForm::acCancelExecute()
{
    m_pages->setCurrentIndex(0);
}

void TKontaBankoweForm::reject()
{
    // Esc leaves the editor first, the window only from the grid.
    if (m_pages->currentIndex() == 1) {
        // Esc in the editor discards the typed values without asking.
        acCancelExecute();
        return;
    }
    QDialog::reject();
}

void TKontaBankoweForm::acRecalculateExecute()
{
    const std::optional<BankAccount> account = Focused();
    if (!account)
        return;
    // Any answer other than Yes, closing the box included, leaves the account unchanged.
    if (MsgDlg(QStringLiteral("Czy przeliczyć saldo wskazanago konta ?"), MsgDlgType::Confirmation,
               MsgDlgBtn::Yes | MsgDlgBtn::No, 0)
        != kMrYes)
        return;
    // The account is rebuilt in the database by id, and Refresh then shows its new balance and
    // price.
    TBankAccountUpdate(m_context.database).Recalculate(account->id);
    Refresh();
}

void TKontaBankoweForm::acOperationsExecute()
{
    const std::optional<BankAccount> account = Focused();
    if (!account)
        return;
    {
        TOperacjeBankoweListaForm list(m_context, this);
        list.setWindowTitle(account->name);
        list.SetAccount(account->id, account->currency);
        list.exec();
    }
    Refresh();
}

} // namespace wx::bank
