/*
 * Dialog for editing a year's stocktaking rows, one per currency with a quantity and a value. The
 * year combo selects the year. ShowYear loads that year's rows from TRemanentDb into m_rows and
 * the grid and totals the values in the footer. Picking a grid row or pressing Add fills the three
 * editors and sets m_editing, which Save requires; Save, Delete, Cancel and the loaders all end in
 * ShowYear, which clears that flag. Apply recomputes the year from the stored rows after a rights
 * check, and the two load buttons replace the rows from the previous year or from another
 * database.
 */
#include "src/bank/ui/TRemanentForm.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/base/Exceptions.h"
#include "lib/base/NumberFormat.h"
#include "lib/base/OvMsgBox.h"
#include "src/bank/BankValues.h"
#include "src/bank/ui/BankGrid.h"
#include "src/core/connection/TDMW10Import.h"
#include "src/core/connection/ui/W10ConnectDialog.h"
#include "src/core/settings/TAppParams.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace wx::bank {

namespace {

const QString kAmountMask = QStringLiteral("###,###,##0.00");

} // namespace

TRemanentForm::TRemanentForm(const cash::CashWindowContext &context, const QList<int> &yearsNewestFirst,
                             QWidget *parent)
    : QDialog(parent), m_context(context), m_reman(context.database), m_years(yearsNewestFirst),
      m_cxOkresy(new QComboBox(this)),
      m_grid(NewBankGrid(QStringLiteral("gdReman"),
                         {QStringLiteral("Waluta"), QStringLiteral("Ilość"), QStringLiteral("Wartość")}, this)),
      m_footer(new QLabel(this)), m_cbbWaluta(new QComboBox(this)), m_edIlosc(new QLineEdit(this)),
      m_edWartosc(new QLineEdit(this)), m_btnSave(new QPushButton(QStringLiteral("Zapisz"), this)),
      m_btnOther(new QPushButton(QStringLiteral("Wczytaj z innej bazy"), this))
{
    setObjectName(QStringLiteral("RemanentForm"));
    setWindowTitle(QStringLiteral("Remanent"));
    m_cxOkresy->setObjectName(QStringLiteral("cxOkresy"));
    for (int year : m_years)
        m_cxOkresy->addItem(QString::number(year), year);
    m_cbbWaluta->setObjectName(QStringLiteral("cbbWaluta"));
    // The currency list comes from the database; acAddExecute uses its first entry for a new row.
    m_cbbWaluta->addItems(m_reman.Currencies());
    m_edIlosc->setObjectName(QStringLiteral("edIlosc"));
    m_edWartosc->setObjectName(QStringLiteral("edWARTOSC"));
    m_footer->setObjectName(QStringLiteral("lbSuma"));
    m_footer->setAlignment(Qt::AlignRight);
    m_btnSave->setObjectName(QStringLiteral("btnZapisz"));
    m_btnOther->setObjectName(QStringLiteral("btnWczytajZInnejBazy"));

    auto *yearRow = new QHBoxLayout;
    yearRow->addWidget(new QLabel(QStringLiteral("Wybierz rok:"), this));
    yearRow->addWidget(m_cxOkresy);
    yearRow->addStretch();
    auto *editor = new QFormLayout;
    editor->addRow(QStringLiteral("Waluta"), m_cbbWaluta);
    editor->addRow(QStringLiteral("Ilość"), m_edIlosc);
    editor->addRow(QStringLiteral("Wartość"), m_edWartosc);
    auto *rowButtons = new QHBoxLayout;
    auto *add = new QPushButton(QStringLiteral("&Dodaj"), this);
    add->setObjectName(QStringLiteral("btnDodaj"));
    auto *remove = new QPushButton(QStringLiteral("Usuń"), this);
    remove->setObjectName(QStringLiteral("btnUsun"));
    auto *cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    cancel->setObjectName(QStringLiteral("btnAnuluj"));
    m_btnSave->setShortcut(QKeySequence(Qt::Key_F2));
    for (QPushButton *b : {add, remove, m_btnSave, cancel})
        rowButtons->addWidget(b);
    auto *apply = new QPushButton(QStringLiteral("Zastosuj"), this);
    apply->setObjectName(QStringLiteral("btnZastosuj"));
    auto *load = new QPushButton(QStringLiteral("Wczytaj"), this);
    load->setObjectName(QStringLiteral("btnWczytaj"));
    auto *close = new QPushButton(QStringLiteral("Zamknij"), this);
    close->setObjectName(QStringLiteral("btnZamknij"));
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {apply, load, m_btnOther})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);
    // Runs after every button exists, so none becomes a default button that Enter in an editor
    // would press; the event filter handles Enter there instead.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    auto *notice = new QLabel(
        QStringLiteral("Zapisany remanent zmienia stany roku dopiero po naciśnięciu \"Zastosuj\"."), this);
    notice->setObjectName(QStringLiteral("lbZastosuj"));
    notice->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(yearRow);
    layout->addWidget(m_grid);
    layout->addWidget(m_footer);
    layout->addLayout(editor);
    layout->addLayout(rowButtons);
    layout->addWidget(notice);
    layout->addLayout(buttons);

    // Changing the year drops any unsaved edit, because ShowYear clears m_editing.
    connectGuarded(m_cxOkresy, &QComboBox::currentIndexChanged, this, [this](int) { ShowYear(); },
                   QStringLiteral("cxOkresy"));
    connectGuarded(add, &QPushButton::clicked, this, &TRemanentForm::acAddExecute, QStringLiteral("Dodaj"));
    connectGuarded(remove, &QPushButton::clicked, this, &TRemanentForm::acDeleteExecute, QStringLiteral("Usun"));
    connectGuarded(m_btnSave, &QPushButton::clicked, this, &TRemanentForm::acSaveExecute, QStringLiteral("Zapisz"));
    connectGuarded(cancel, &QPushButton::clicked, this, &TRemanentForm::acCancelExecute, QStringLiteral("Anuluj"));
    connectGuarded(apply, &QPushButton::clicked, this, &TRemanentForm::btnZastosujClick, QStringLiteral("Zastosuj"));
    connectGuarded(load, &QPushButton::clicked, this, &TRemanentForm::btnWczytajClick, QStringLiteral("Wczytaj"));
    connectGuarded(m_btnOther, &QPushButton::clicked, this, &TRemanentForm::btnWczytajZInnejBazyClick,
                   QStringLiteral("WczytajZInnejBazy"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // The lambda receives only the new current row. Selecting a row loads it into the editors and
    // starts editing it.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0 && row < m_rows.size())
            edit(m_rows.at(row));
    });
    // The filter moves focus on Enter between the editors and fills in the value when the quantity
    // field loses focus.
    for (QWidget *w : std::initializer_list<QWidget *>{m_cbbWaluta, m_edIlosc, m_edWartosc})
        w->installEventFilter(this);
    resize(520, 520);
    // The first year was added before the combo's signal was connected, so this explicit call
    // shows it.
    ShowYear();
}

int TRemanentForm::Year() const
{
    // currentData of an empty combo is invalid and converts to 0, so each handler that guards on
    // Year() <= 0 does nothing when no year exists.
    return m_cxOkresy->currentData().toInt();
}

void TRemanentForm::ShowYear()
{
    m_editing = false;
    // With no year the rows are empty and the grid is cleared.
    m_rows = Year() > 0 ? m_reman.Rows(Year()) : QList<RemanentRow>();
    m_grid->setRowCount(int(m_rows.size()));
    Money total;
    for (int row = 0; row < m_rows.size(); ++row) {
        SetTextCell(*m_grid, row, 0, m_rows.at(row).currency);
        SetMoneyCell(*m_grid, row, 1, m_rows.at(row).quantity);
        SetMoneyCell(*m_grid, row, 2, m_rows.at(row).value);
        // Only the value column is totalled; quantities in different currencies are never added
        // together.
        total += m_rows.at(row).value;
    }
    m_footer->setText(formatNumber(kAmountMask, total));
}

void TRemanentForm::edit(const RemanentRow &row)
{
    m_cbbWaluta->setCurrentText(row.currency);
    m_edIlosc->setText(formatNumber(QStringLiteral("0.00"), row.quantity));
    m_edWartosc->setText(formatNumber(QStringLiteral("0.00"), row.value));
    m_editing = true;
}

void TRemanentForm::acAddExecute()
{
    // Adding is an edit of a blank row: the first listed currency and default amounts. Nothing is
    // stored until Save.
    edit({m_cbbWaluta->count() > 0 ? m_cbbWaluta->itemText(0) : QString(), Money(), Money()});
    m_cbbWaluta->setFocus();
}

void TRemanentForm::acDeleteExecute()
{
    const int row = m_grid->currentRow();
    if (Year() <= 0 || row < 0 || row >= m_rows.size())
        return;
    // The row is removed by year and the row's currency, then the year is reloaded.
    m_reman.Remove(Year(), m_rows.at(row).currency);
    ShowYear();
}

void TRemanentForm::acSaveExecute()
{
    // Save needs a row in the editors, from a grid pick or Add; otherwise F2 or the button does
    // nothing.
    if (Year() <= 0 || !m_editing)
        return;
    // Both fields are parsed before either is checked. The quantity error is reported first, and
    // focus goes to the field that failed.
    const std::optional<Money> quantity = ParseTypedMoney(m_edIlosc->text());
    const std::optional<Money> value = ParseTypedMoney(m_edWartosc->text());
    if (!quantity) {
        ShowErrorMsg(QStringLiteral("Podaj ilość."));
        m_edIlosc->setFocus();
        return;
    }
    if (!value) {
        ShowErrorMsg(QStringLiteral("Podaj wartość."));
        m_edWartosc->setFocus();
        return;
    }
    // The currency is the combo's current text, so it may differ from the row first loaded into
    // the editors.
    m_reman.Store(Year(), {m_cbbWaluta->currentText(), *quantity, *value});
    ShowYear();
}

void TRemanentForm::acCancelExecute()
{
    // The editors keep their text, but with m_editing false Save ignores it until a row is picked
    // or added again.
    m_editing = false;
    ShowYear();
}

void TRemanentForm::QuantityLeft()
{
    // Acts only while editing and only for the local currency. A quantity text of 1500.00 is
    // copied unchanged as the value text.
    if (!m_editing || m_cbbWaluta->currentText() != core::TAppParams::GetLocalCurrency())
        return;
    m_edWartosc->setText(m_edIlosc->text());
    // Selecting the copied text lets the next keystroke replace it.
    m_edWartosc->selectAll();
}

bool TRemanentForm::eventFilter(QObject *watched, QEvent *event)
{
    // FocusOut is not consumed; after QuantityLeft the event still reaches the editor.
    if (event->type() == QEvent::FocusOut && watched == m_edIlosc)
        QuantityLeft();
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter moves focus one step along currency, quantity, value and Save, and is swallowed,
        // so it never reaches the widget or the dialog.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == m_cbbWaluta)
                m_edIlosc->setFocus();
            else if (watched == m_edIlosc)
                m_edWartosc->setFocus();
            else if (watched == m_edWartosc)
                m_btnSave->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TRemanentForm::btnZastosujClick()
{
    if (Year() <= 0)
        return;
    // A context with no rights callback counts as lacking the right.
    if (!m_context.hasRight || !m_context.hasRight(kApplyStocktakingRight)) {
        ShowErrorMsg(QStringLiteral("Nie masz uprawnień do przeliczenia stanów roku."));
        return;
    }
    if (MsgDlg(QStringLiteral("Czy aktualizować dane  ?"), MsgDlgType::Confirmation, MsgDlgBtn::Yes | MsgDlgBtn::No, 0)
        != kMrYes)
        return;
    try {
        // Apply takes today as its date. Any std::exception is reported, and the success message
        // is skipped.
        m_reman.Apply(Year(), m_context.today());
    } catch (const std::exception &e) {
        ShowErrorMsg(QStringLiteral("Nie udało się przeliczyć stanów roku: ") + exceptionMessage(e));
        return;
    }
    ShowInfoMsg(QStringLiteral("Stany roku zostały przeliczone."));
}

void TRemanentForm::btnWczytajClick()
{
    // The cashier confirms before the chosen year's rows are overwritten.
    if (MsgDlg(QStringLiteral("Czy chcesz nadpisać istniejący remanent ?"), MsgDlgType::Confirmation,
               MsgDlgBtn::Yes | MsgDlgBtn::No, 0)
        != kMrYes)
        return;
    // LoadPreviousYear gets the whole year list, newest first, with the chosen year. On failure
    // its message is shown, and the grid is reloaded either way.
    const LoadOutcome outcome = m_reman.LoadPreviousYear(m_years, Year());
    if (!outcome.loaded)
        ShowErrorMsg(outcome.message);
    ShowYear();
}

void TRemanentForm::btnWczytajZInnejBazyClick()
{
    if (Year() <= 0)
        return;
    // An injected connector takes the place of the connection dialog when set.
    core::TDMW10Import import(m_olderDatabase ? m_olderDatabase
                                              : [this] { return core::W10ConnectDialog::Connect(this); });
    // A false result ends quietly, with no message here and the rows unchanged.
    if (!import.LoadStocksOfYear(Year()))
        return;
    QList<RemanentRow> stocks;
    const db::RowSet &rows = import.memReman();
    // Each imported row becomes currency, quantity and value from WALUTA, BZ and BZW; the currency
    // is trimmed of surrounding spaces before storing.
    for (int row = 0; row < rows.rowCount(); ++row)
        stocks.append({rows.value(row, QStringLiteral("WALUTA")).toString().trimmed(),
                       MoneyOf(rows.value(row, QStringLiteral("BZ"))), MoneyOf(rows.value(row, QStringLiteral("BZW")))});
    m_reman.StoreKnown(Year(), stocks);
    ShowYear();
}

} // namespace wx::bank
