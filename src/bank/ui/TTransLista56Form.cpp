/*
 * Shows one day's supplies (kind 5) and outflows (kind 6) in an MDI window, with the focused
 * operation's settlements in a second grid below. reload fetches the day for Date(), fills the
 * upper grid, strikes out inactive rows, totals active ones in the footer, then refreshes the
 * settlements and the actions. updateActions decides from the focused row's kind and status, write
 * access, rights and hooks which actions are enabled. Every handler re-checks those conditions
 * before it acts. Changes go through the history store or a dialog, and tell or reload refreshes
 * the grids afterwards. The settlement actions open TRozliczenieTransForm with the quantity
 * already settled.
 */
#include "src/bank/ui/TTransLista56Form.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/ExceptionGuard.h"
#include "lib/base/NumberFormat.h"
#include "lib/base/OvMsgBox.h"
#include "lib/widgets/ActionButton.h"
#include "src/bank/BankValues.h"
#include "src/bank/TRozliczeniaDb.h"
#include "src/bank/ui/BankGrid.h"
#include "src/bank/ui/TCurrencyCorrectionForm.h"
#include "src/bank/ui/TPriceCorrectionForm.h"
#include "src/bank/ui/TRozliczenieTransForm.h"
#include "src/core/connection/IDatabase.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/NumberClash.h"
#include "src/trading/history/TransHistoryDb.h"
#include "src/trading/customers/ui/TDaneKlientaForm.h"
#include "src/trading/history/ui/TOpcjeTransForm.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include <QAction>
#include <QPushButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace wx::bank {

namespace {

// Thousands grouped, two decimals; used for quantities, values and footer totals.
const QString kAmountMask = QStringLiteral("###,###,##0.00");
// A cancel reaches this many whole days back from the working date.
constexpr int kCancelDaysBack = 4;

// True only when the user answers Yes.
bool askYes(const QString &question)
{
    return MsgDlg(question, MsgDlgType::Confirmation, MsgDlgBtn::Yes | MsgDlgBtn::No, 0, kMrYes) == kMrYes;
}

// One space on each side of text shown in a grid cell.
QString padded(const QString &text)
{
    return QLatin1Char(' ') + text + QLatin1Char(' ');
}

} // namespace

// Reads one list row by column name. The currency is trimmed, the row counts as fiscalised when
// FISCALID is not null, and shownDesk (NRKASY2) is kept apart from desk (NRKASY).
SupplyRow SupplyRow::From(const db::RowSet &list, int row)
{
    const auto value = [&](const char *field) { return list.value(row, QString::fromLatin1(field)); };
    SupplyRow line;
    line.date = value("DATA").toDate();
    line.desk = value("NRKASY").toInt();
    line.number = value("NRTRANS").toInt();
    line.lp = value("LP").toInt();
    line.kind = value("RODZAJ").toInt();
    line.currency = value("WALUTA").toString().trimmed();
    line.price = value("CENA1").toDouble();
    line.quantity = MoneyOf(value("ILOSC"));
    line.value = MoneyOf(value("WARTOSC"));
    line.status = value("STATUS").toInt();
    line.trid = value("TRID").toLongLong();
    line.linkId = value("LINKID").toLongLong();
    line.shownDesk = value("NRKASY2").toInt();
    line.name = value("KLIENT").toString();
    line.customerKind = value("HBANK").toInt();
    line.fiscalised = !value("FISCALID").isNull();
    return line;
}

// Builds the number shown to the user, for example desk 3 and number 42 give "3-42", and with lp 2
// give "3-42/2"; an lp of 0 adds nothing.
QString SupplyRow::TrNum() const
{
    QString text = QString::number(shownDesk) + QLatin1Char('-') + QString::number(number);
    if (lp != 0)
        text += QLatin1Char('/') + QString::number(lp);
    return text;
}

TTransLista56Form::TTransLista56Form(const cash::CashWindowContext &context, SupplyWindowHooks hooks, QWidget *parent)
    : TMDIForm(context.calendar, parent),
      m_context(context),
      m_hooks(std::move(hooks)),
      m_history(context.database, context.params),
      m_grdTrans(NewBankGrid(QStringLiteral("grdTrans"),
                             {QStringLiteral("Nr kasy"), QStringLiteral("Nr trans."), QStringLiteral("Rodzaj"),
                              QStringLiteral("Waluta"), QStringLiteral("Wpłata"), QStringLiteral("Wypłata"),
                              QStringLiteral("Cena jednostkowa"), QStringLiteral("Wartość"), QStringLiteral("Kasjer"),
                              QStringLiteral("Typ"), QStringLiteral("Klient"), QStringLiteral("F")},
                             ClientArea())),
      m_grdFifo(NewBankGrid(QStringLiteral("grdFifo"),
                            {QStringLiteral("Identyfikator"), QStringLiteral("Data rozliczenia"), QStringLiteral("Ilość"),
                             QStringLiteral("Cena za 1 szt."), QStringLiteral("Wartosc rozliczenia"),
                             QStringLiteral("Kwota recznie")},
                            ClientArea())),
      m_lbFooter(new QLabel(ClientArea()))
{
    setObjectName(QStringLiteral("TransLista56Form"));
    setWindowTitle(QStringLiteral("Historia zasileń i odprowadzeń dewiz"));
    m_lbFooter->setObjectName(QStringLiteral("lbFooter"));
    // The creation order here is also the order of the buttons below.
    makeAction(QStringLiteral("Duplikat"), "acDuplikat", &TTransLista56Form::DuplikatExecute);
    makeAction(QStringLiteral("Rejestr"), "acRejestr", &TTransLista56Form::RejestrExecute);
    makeAction(QStringLiteral("&Opcje"), "acOpcje", &TTransLista56Form::OpcjeExecute);
    makeAction(QStringLiteral("Zmień klienta"), "acZmienKlienta", &TTransLista56Form::ZmienKlientaExecute);
    makeAction(QStringLiteral("&Zmień"), "acZmien", &TTransLista56Form::ZmienExecute);
    makeAction(QStringLiteral("Fiskalizacja"), "acFiskalizacja", &TTransLista56Form::FiskalizacjaExecute);
    makeAction(QStringLiteral("Korekta ceny"), "acKorektaCeny", &TTransLista56Form::KorektaCenyExecute);
    makeAction(QStringLiteral("Korekta waluty"), "acKorektaWaluty", &TTransLista56Form::KorektaWalutyExecute);
    makeAction(QStringLiteral("Anuluj"), "acAnuluj", &TTransLista56Form::AnulujExecute);
    makeAction(QStringLiteral("Usuń"), "acUsun", &TTransLista56Form::UsunExecute);
    makeAction(QStringLiteral("Dodaj rozliczenie"), "acDodajRozliczenie", &TTransLista56Form::DodajRozliczenieExecute);
    makeAction(QStringLiteral("Popraw rozliczenie"), "acPoprawRozliczenie",
               &TTransLista56Form::PoprawRozliczenieExecute);
    makeAction(QStringLiteral("Usuń rozliczenie"), "acUsunRozliczenie", &TTransLista56Form::UsunRozliczenieExecute);
    makeAction(QStringLiteral("Odswież dane"), "acOdswiez", &TTransLista56Form::reload)
        ->setShortcut(QKeySequence(Qt::Key_F5));
    // The fiscal action, and column F at 604, only appear when a fiscal printing hook is given.
    action(QStringLiteral("acFiskalizacja"))->setVisible(bool(m_hooks.printFiscalConfirmation));

    auto *buttons = new QHBoxLayout;
    auto *settlementButtons = new QHBoxLayout;
    // Actions whose names end in "Rozliczenie" go to the row above the settlements grid, the rest
    // to the top row. The button name swaps the "ac" prefix for "btn", so acUsunRozliczenie
    // becomes btnUsunRozliczenie.
    for (QAction *each : m_actions) {
        QHBoxLayout *row = each->objectName().endsWith(QStringLiteral("Rozliczenie")) ? settlementButtons : buttons;
        row->addWidget(MakeActionButton(each, ClientArea(), QStringLiteral("btn") + each->objectName().mid(2)));
    }
    buttons->addStretch();
    settlementButtons->addStretch();
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(m_grdTrans, 3);
    layout->addWidget(m_lbFooter);
    layout->addLayout(settlementButtons);
    layout->addWidget(m_grdFifo, 1);
    m_grdTrans->setColumnHidden(11, !m_hooks.printFiscalConfirmation);
    // Settlements are reloaded before the actions are updated, because updateActions reads
    // m_settlements and the settlements grid's current row.
    connect(m_grdTrans, &QTableWidget::currentCellChanged, this, [this] {
        loadSettlements();
        updateActions();
    });
    connect(m_grdFifo, &QTableWidget::currentCellChanged, this, [this] { updateActions(); });
    resize(1100, 650);
}

// Adding the action to the window makes its shortcut, such as F5 for refresh, work while the
// window has focus. m_actions keeps it for the buttons and for lookup by name.
QAction *TTransLista56Form::makeAction(const QString &text, const char *name, void (TTransLista56Form::*execute)())
{
    auto *created = new QAction(text, this);
    created->setObjectName(QString::fromLatin1(name));
    connectGuarded(created, &QAction::triggered, this, execute, QString::fromLatin1(name));
    addAction(created);
    m_actions.append(created);
    return created;
}

// Linear search by object name; nullptr when no action has that name, which the enable lambda and
// the handlers would dereference.
QAction *TTransLista56Form::action(const QString &name) const
{
    for (QAction *each : m_actions)
        if (each->objectName() == name)
            return each;
    return nullptr;
}

void TTransLista56Form::RefreshData(bool force)
{
    // Skips the reload when the day shown is still the current date, unless forced.
    if (!force && m_loadedDate == Date())
        return;
    reload();
}

void TTransLista56Form::reload()
{
    // The focused row survives the reload: no current row (-1) becomes 0, and 672 clamps it to the
    // new row count.
    const int keptRow = std::max(0, m_grdTrans->currentRow());
    m_list = m_history.LoadDay(Date());
    m_loadedDate = Date();
    // Blocks currentCellChanged while rows are rebuilt, so settlements and actions are refreshed
    // once at the end instead.
    QSignalBlocker blocker(m_grdTrans);
    m_grdTrans->setRowCount(m_list.rowCount());
    Money supplies;
    Money outflows;
    for (int row = 0; row < m_list.rowCount(); ++row) {
        const SupplyRow line = SupplyRow::From(m_list, row);
        // Only status 1 is active; any other row is struck through and left out of the totals.
        const bool active = line.status == 1;
        SetTextCell(*m_grdTrans, row, 0, padded(QString::number(line.shownDesk)));
        SetTextCell(*m_grdTrans, row, 1, padded(line.TrNum()));
        SetTextCell(*m_grdTrans, row, 2, padded(TransKindNames[line.kind]));
        SetTextCell(*m_grdTrans, row, 3, padded(line.currency));
        // The quantity goes into the Wpłata column for a supply (kind 5) and into Wypłata for an
        // outflow (kind 6).
        SetTextCell(*m_grdTrans, row, 4, line.kind == 5 ? formatNumber(kAmountMask, line.quantity, kDotSeparators) : QString());
        SetTextCell(*m_grdTrans, row, 5, line.kind == 6 ? formatNumber(kAmountMask, line.quantity, kDotSeparators) : QString());
        SetPriceCell(*m_grdTrans, row, 6, line.price);
        SetMoneyCell(*m_grdTrans, row, 7, line.value);
        SetTextCell(*m_grdTrans, row, 8, padded(m_list.value(row, QStringLiteral("KASJER")).toString()));
        SetTextCell(*m_grdTrans, row, 9, padded(QString::number(m_list.value(row, QStringLiteral("BANK")).toInt())));
        const QString customer = m_list.value(row, QStringLiteral("KLIENT_NAZWA")).toString();
        // The customer column falls back to KLIENT when KLIENT_NAZWA is empty.
        SetTextCell(*m_grdTrans, row, 10, padded(customer.isEmpty() ? line.name : customer).simplified());
        SetTextCell(*m_grdTrans, row, 11, line.fiscalised ? QStringLiteral("2") : QStringLiteral("1"));
        for (int column = 0; column < m_grdTrans->columnCount(); ++column) {
            QFont font = m_grdTrans->item(row, column)->font();
            font.setStrikeOut(!active);
            m_grdTrans->item(row, column)->setFont(font);
        }
        // Kind 5 adds to the supplies total and every other kind to the outflows. For example,
        // active rows of kind 5 worth 100 and kind 6 worth 40 give WZ 100.00 and WS 40.00.
        if (active)
            (line.kind == 5 ? supplies : outflows) += line.value;
    }
    if (m_list.rowCount() > 0)
        m_grdTrans->setCurrentCell(std::min(keptRow, m_list.rowCount() - 1), 0);
    m_lbFooter->setText(QStringLiteral("Wartość zakupu: WZ = %1    Wartość sprzedaży: WS = %2")
                            .arg(formatNumber(kAmountMask, supplies, kDotSeparators),
                                 formatNumber(kAmountMask, outflows, kDotSeparators)));
    setWindowTitle(QStringLiteral("Historia zasileń i odprowadzeń z dnia ") + formatShortDate(Date()));
    loadSettlements();
    updateActions();
}

void TTransLista56Form::loadSettlements()
{
    const std::optional<SupplyRow> row = FocusedRow();
    // With no focused row the settlements grid is emptied.
    m_settlements = row ? m_history.Settlements(row->trid) : db::RowSet();
    QSignalBlocker blocker(m_grdFifo);
    m_grdFifo->setRowCount(m_settlements.rowCount());
    for (int i = 0; i < m_settlements.rowCount(); ++i) {
        SetTextCell(*m_grdFifo, i, 0, m_settlements.value(i, QStringLiteral("ID")).toString());
        SetTextCell(*m_grdFifo, i, 1, formatShortDate(m_settlements.value(i, QStringLiteral("DATA")).toDate()));
        SetMoneyCell(*m_grdFifo, i, 2, MoneyOf(m_settlements.value(i, QStringLiteral("ILOSC"))));
        SetPriceCell(*m_grdFifo, i, 3, m_settlements.value(i, QStringLiteral("CENA1")).toDouble());
        SetMoneyCell(*m_grdFifo, i, 4, MoneyOf(m_settlements.value(i, QStringLiteral("WARTOSC"))));
        SetTextCell(*m_grdFifo, i, 5, m_settlements.value(i, QStringLiteral("INNA_WARTOSC")).toString());
    }
    // The first settlement is selected so the correct and delete settlement actions have a row.
    if (m_settlements.rowCount() > 0)
        m_grdFifo->setCurrentCell(0, 0);
}

std::optional<SupplyRow> TTransLista56Form::FocusedRow() const
{
    const int row = m_grdTrans->currentRow();
    // Also guards against a grid row past the loaded list.
    if (row < 0 || row >= m_list.rowCount())
        return std::nullopt;
    return SupplyRow::From(m_list, row);
}

bool TTransLista56Form::writable() const
{
    return !m_context.database.IsReadOnly();
}

bool TTransLista56Form::hasRight(int right) const
{
    // Without a hasRight callback every right counts as missing.
    return m_context.hasRight && m_context.hasRight(right);
}

void TTransLista56Form::updateActions()
{
    const std::optional<SupplyRow> row = FocusedRow();
    const bool any = row.has_value();
    const bool write = writable();
    const bool correct = write && any && hasRight(kRightCorrect);
    const auto enable = [this](const char *name, bool on) { action(QString::fromLatin1(name))->setEnabled(on); };
    // A duplicate needs a linked movement (linkId above zero).
    enable("acDuplikat", any && row->linkId > 0);
    enable("acRejestr", true);
    // The customer and the options of an operation are every cashier's to mend.
    enable("acOpcje", write && any);
    enable("acZmienKlienta", write && any && bool(m_hooks.chooseCustomer));
    enable("acZmien", write && any);
    enable("acFiskalizacja", any);
    // A price correction is only for active supplies, a currency correction for any active row,
    // and both need the correct right.
    enable("acKorektaCeny", correct && row->kind == 5 && row->status == 1);
    enable("acKorektaWaluty", correct && row->status == 1);
    // For example, a row dated two days before the working date gives 2 and can be cancelled,
    // while a row dated after it gives a negative number and cannot.
    const int daysBack = any ? int(row->date.daysTo(Calendar().WorkDate())) : 0;
    enable("acAnuluj", write && any && row->status == 1 && daysBack >= 0 && daysBack <= kCancelDaysBack);
    // Only an already cancelled row (status 0) can be deleted, and only with the delete right.
    enable("acUsun", write && any && row->status == 0 && hasRight(kRightDelete));
    // Settlements belong only to active outflows; correcting or deleting one also needs a selected
    // settlement row.
    const bool settles = write && any && row->kind == 6 && row->status == 1;
    enable("acDodajRozliczenie", settles);
    enable("acPoprawRozliczenie", settles && m_settlements.rowCount() > 0 && m_grdFifo->currentRow() >= 0);
    enable("acUsunRozliczenie", settles && m_settlements.rowCount() > 0 && m_grdFifo->currentRow() >= 0);
}

// The message is shown only when the operation was not done. The list is reloaded in both cases,
// and the cash display is refreshed only on success.
bool TTransLista56Form::tell(const HistoryOutcome &outcome)
{
    if (!outcome.done)
        ShowInfoMsg(outcome.message);
    reload();
    if (outcome.done && m_context.refreshCashDisplay)
        m_context.refreshCashDisplay();
    return outcome.done;
}

void TTransLista56Form::DuplikatExecute()
{
    const std::optional<SupplyRow> row = FocusedRow();
    // Does nothing without a linked movement or a print hook.
    if (row && row->linkId > 0 && m_hooks.printMovement)
        m_hooks.printMovement(m_hooks.developerMode, row->linkId);
}

void TTransLista56Form::RejestrExecute()
{
    if (m_hooks.printRegister)
        m_hooks.printRegister(Date());
}

void TTransLista56Form::OpcjeExecute()
{
    const std::optional<SupplyRow> row = FocusedRow();
    // Calling the handler directly is held to the same rule that updateActions set for the action.
    if (!row || !action(QStringLiteral("acOpcje"))->isEnabled())
        return;
    // The list is reloaded only when the options dialog reports a change.
    if (trading::EditTransactionOptions(m_context.database, row->kind, row->name, row->customerKind, 0, row->linkId, this))
        reload();
}

void TTransLista56Form::ZmienKlientaExecute()
{
    const std::optional<SupplyRow> row = FocusedRow();
    if (!row || !action(QStringLiteral("acZmienKlienta"))->isEnabled())
        return;
    // The hook cannot be empty here, because the action is only enabled when it is set. Nothing is
    // stored when no customer is chosen.
    if (const std::optional<trading::CustomerChoice> chosen = m_hooks.chooseCustomer(false)) {
        trading::TransHistoryDb(m_context.database).SetCustomer(row->linkId, *chosen);
        reload();
    }
}

void TTransLista56Form::ZmienExecute()
{
    const std::optional<SupplyRow> row = FocusedRow();
    if (!row || !action(QStringLiteral("acZmien"))->isEnabled())
        return;
    // The customer id, name and VAT id come from the same list row as the focused operation.
    const int index = m_grdTrans->currentRow();
    const QVariant customerId = m_list.value(index, QStringLiteral("IDKLIENTA"));
    const QVariant name = m_list.value(index, QStringLiteral("KLIENT"));
    trading::TDaneKlientaForm form(m_context.database, m_context.params, this);
    // A null customer id opens the form on the bearer customer. A null name shows "OKAZICIEL" and
    // disables the customer data.
    form.SetCustomerId(customerId.isNull() ? trading::kBearerCustomerId : customerId.toLongLong());
    form.Memo1()->setPlainText(name.isNull() ? QStringLiteral("OKAZICIEL") : name.toString());
    form.SetCustomerDataEnabled(!name.isNull());
    form.edVatId()->setText(m_list.value(index, QStringLiteral("VATID")).toString());
    form.SetCustomerKind(row->customerKind);
    const int result = form.exec();
    // The bearer result and an accepted form each store their own change; any other result leaves
    // the operation as it was.
    if (result == trading::TDaneKlientaForm::kBearerResult) {
        tell(m_history.SetBearer(row->linkId));
    } else if (result == QDialog::Accepted) {
        const trading::CustomerChoice chosen = form.Customer();
        tell(m_history.SetCustomerData(row->linkId, chosen.id, chosen.name, chosen.vatId, chosen.kind));
    }
}

void TTransLista56Form::FiskalizacjaExecute()
{
    const std::optional<SupplyRow> row = FocusedRow();
    if (!row)
        return;
    if (!m_hooks.printFiscalConfirmation) {
        ShowInfoMsg(QStringLiteral("Nie używasz drukarki fiskalnej."));
        return;
    }
    // An already fiscalised row only prints again after a Yes.
    if (row->fiscalised
        && !askYes(QStringLiteral("Ten rachunek jest już zafiskalizowany.Czy chcesz wydrukować kopie ?")))
        return;
    // Supplies and outflows are no sale: the printer gives a non-fiscal confirmation.
    if (!m_hooks.printFiscalConfirmation(row->linkId, row->fiscalised))
        ShowInfoMsg(QStringLiteral("Niepowodzenie wydruku paragonu na drukarce fiskalnej."));
    // Reloads whether the print succeeded or not, so column F shows the current state.
    reload();
}

void TTransLista56Form::AnulujExecute()
{
    const std::optional<SupplyRow> row = FocusedRow();
    if (!row || !action(QStringLiteral("acAnuluj"))->isEnabled())
        return;
    // Any cashier may cancel; the rows stay, and only the delete removes them.
    if (!askYes(QStringLiteral("Czy chcesz anulować wskazaną operację ?")))
        return;
    tell(m_history.Cancel(row->linkId));
}

void TTransLista56Form::UsunExecute()
{
    const std::optional<SupplyRow> row = FocusedRow();
    // Unlike the other handlers this checks the row's status itself rather than the action's
    // state, and the right is then checked through RequireRight before the question.
    if (!row || row->status != 0)
        return;
    core::RequireRight(m_context.hasRight, kRightDelete);
    if (!askYes(QStringLiteral("Czy chcesz usunąć wskazaną operację ?")))
        return;
    tell(m_history.Delete(row->linkId));
}

void TTransLista56Form::KorektaCenyExecute()
{
    const std::optional<SupplyRow> row = FocusedRow();
    if (!row || !action(QStringLiteral("acKorektaCeny"))->isEnabled())
        return;
    core::RequireRight(m_context.hasRight, kRightCorrect);
    // The dialog's caption shows the supply's quantity and currency next to the current price.
    TPriceCorrectionForm form(QStringLiteral("Wpłata: ") + formatNumber(kAmountMask, row->quantity, kDotSeparators)
                                  + QLatin1Char(' ') + row->currency,
                              row->price, this);
    if (form.exec() == QDialog::Accepted)
        tell(m_history.CorrectPrice(row->trid, form.NewPrice()));
}

void TTransLista56Form::KorektaWalutyExecute()
{
    const std::optional<SupplyRow> row = FocusedRow();
    if (!row || !action(QStringLiteral("acKorektaWaluty"))->isEnabled())
        return;
    core::RequireRight(m_context.hasRight, kRightCorrect);
    // Offers the currencies other than the row's own.
    TCurrencyCorrectionForm form(row->currency, m_history.OtherCurrencies(row->currency), this);
    if (form.exec() == QDialog::Accepted)
        tell(m_history.CorrectCurrency(row->trid, form.Chosen()));
}

void TTransLista56Form::openSettlement(std::optional<qint64> settlementId)
{
    const std::optional<SupplyRow> row = FocusedRow();
    if (!row)
        return;
    TRozliczeniaDb settlements(m_context.database, m_context.params);
    // Read for both paths: it limits a new settlement and is passed to the form for its quantity
    // check.
    const Money settled = settlements.GetSettledQuantity(row->trid);
    TRozliczenieTransData data;
    if (settlementId) {
        // A stored settlement that cannot be loaded opens nothing.
        if (!settlements.LoadSettlement(*settlementId, data))
            return;
    } else {
        // For example, a quantity of 1000 with 600 settled proposes 400 below, while 1000 settled
        // refuses.
        if (settled >= row->quantity) {
            ShowInfoMsg(QStringLiteral("Ta wypłata została już rozliczona w całości."));
            return;
        }
        data.transaction.documentNumber = row->TrNum();
        data.transaction.date = row->date;
        data.transaction.currency = row->currency;
        data.transaction.quantity = row->quantity;
        data.transaction.price = row->price;
        data.transaction.value = row->value;
        data.transaction.transactionId = row->trid;
        data.settlement.settlementDate = row->date;
        data.settlement.currency = row->currency;
        data.settlement.quantity = row->quantity - settled;
        data.settlement.transactionId = row->trid;
        // A new settlement starts with the "only settlement" state the dialog was last left in.
        data.settlement.onlySettlement = TRozliczenieTransForm::LastOnlySettlement();
    }
    TRozliczenieTransForm form(m_context, this);
    // The setters run before SetData and exec so that Save's checks see the settled and edited
    // quantities.
    form.SetSaveToDatabase(true);
    form.SetSettledQuantity(settled);
    // A correction passes its own stored quantity; a new settlement passes zero.
    form.SetEditedQuantity(settlementId ? data.settlement.quantity : Money());
    form.SetData(data);
    form.exec();
    // Reloads whatever the dialog returned.
    reload();
}

void TTransLista56Form::DodajRozliczenieExecute()
{
    if (action(QStringLiteral("acDodajRozliczenie"))->isEnabled())
        openSettlement(std::nullopt);
}

void TTransLista56Form::PoprawRozliczenieExecute()
{
    const int row = m_grdFifo->currentRow();
    if (row >= 0 && row < m_settlements.rowCount() && action(QStringLiteral("acPoprawRozliczenie"))->isEnabled())
        openSettlement(m_settlements.value(row, QStringLiteral("ID")).toLongLong());
}

void TTransLista56Form::UsunRozliczenieExecute()
{
    const int row = m_grdFifo->currentRow();
    if (row < 0 || row >= m_settlements.rowCount() || !action(QStringLiteral("acUsunRozliczenie"))->isEnabled())
        return;
    if (!askYes(QStringLiteral("Czy chcesz usunąć rozliczenie transakcji ?")))
        return;
    // The row alone: the settlement's cash document and bank operations stay, and the user is told.
    const SettlementDeleted deleted = TRozliczeniaDb(m_context.database, m_context.params)
                                          .Delete(m_settlements.value(row, QStringLiteral("ID")).toLongLong());
    // Reloads before the messages so the grid already shows the result. A refusal, a row not
    // deleted by another desk's change, or leftover documents are then reported in that order.
    reload();
    if (deleted.refusal)
        ShowErrorMsg(*deleted.refusal);
    else if (!deleted.deleted)
        ShowErrorMsg(core::kSaveMetAnotherDesk);
    else if (!deleted.remains.empty())
        ShowInfoMsg(SettlementRemainsMessage(deleted.remains));
    // The cash display is refreshed after every delete attempt, including refused ones.
    if (m_context.refreshCashDisplay)
        m_context.refreshCashDisplay();
}

} // namespace wx::bank
