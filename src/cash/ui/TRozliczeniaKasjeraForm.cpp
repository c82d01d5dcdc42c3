/*
 * Shows a desk's cashier settlement for one day on three tabs: the desk's state per currency, with
 * an editable opening state (BO) and counted state (STAN_FAKT), the day's transfers between desks
 * with their total, and a summary of all desks. All rows come from m_data for the desk in m_desk
 * and the window's Date(). RefreshData re-reads the whole view, while afterChange re-reads only
 * the state grid and, when asked, the summary. A change typed into the state grid stays in
 * DeskStockModel until postPendingEdit writes it: on leaving the row, F8, the Zapisz button,
 * before another action, or at the closing question. Every action that writes is skipped on a
 * read-only database, and a refusal from the tools is shown without re-reading the rows.
 */
#include "src/cash/ui/TRozliczeniaKasjeraForm.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/ExceptionGuard.h"
#include "lib/base/OvMsgBox.h"
#include "lib/widgets/BandedHeaderView.h"
#include "lib/widgets/GridViewSetup.h"
#include "src/cash/Denominations.h"
#include "src/cash/ICashierReconsilationTools.h"
#include "src/cash/ui/CashGridFormats.h"
#include "src/cash/ui/DeskStockModel.h"
#include "src/cash/ui/TNominalyForm.h"
#include "src/cash/ui/TTransferForm.h"
#include "src/cash/ui/WindowAction.h"
#include "src/core/connection/IDatabase.h"
#include "src/core/settings/TAppParams.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace wx::cash {

namespace {

// The day state that updateActions and acLicznikNominalowExecute require in m_day->state before
// the denomination counter may run.
constexpr int kOpenDay = 1;
// The window's title bar, which the screen's work area must hold too.
constexpr int kTitleBarAllowance = 40;
// The window's first height, before the day's rows are read.
constexpr int kFirstHeight = 560;
// The widest amount the state's columns are made for.
const QString kWidestAmount = QStringLiteral(" -9,999,999.99 ");
// Turns a NULL read from the grid's rows into a zero amount, so a cleared opening state is written
// as 0.
Money moneyOrZero(const QVariant &value)
{
    return value.isNull() ? Money() : value.value<Money>();
}

} // namespace

// The order matters: widgets and lists first, then the connections, then the column widths and
// size, and the desk and date last, so that the first read fills a finished window.
TRozliczeniaKasjeraForm::TRozliczeniaKasjeraForm(const CashWindowContext &context, QWidget *parent)
    : TMDIForm(context.calendar, parent), m_context(context),
      m_data(context.database, context.params.Login().WorkDate()),
      m_lcxKasy(new QComboBox(ClientArea())), m_lcxKasjer(new QComboBox(ClientArea())),
      m_btnPokaz(new QPushButton(QStringLiteral("&Pokaż"), ClientArea())), m_btnMenu(new QToolButton(ClientArea())),
      m_btnRecalc(new QPushButton(QStringLiteral("Przelicz"), ClientArea())), m_pages(new QTabWidget(ClientArea())),
      m_stock(new DeskStockModel(this)), m_transfers(new db::RowSetModel(this))
{
    setObjectName(QStringLiteral("RozliczeniaKasjeraForm"));
    setWindowTitle(QStringLiteral("Rozliczenia kasjera"));
    m_lcxKasy->setObjectName(QStringLiteral("lcxKasy"));
    m_lcxKasjer->setObjectName(QStringLiteral("lcxKasjer"));
    // The cashier list only shows the cashier of the located day: RefreshData selects it, and
    // acBOExecute reads it.
    m_lcxKasjer->setEnabled(false);
    m_btnPokaz->setObjectName(QStringLiteral("btnPokaz"));
    m_btnMenu->setObjectName(QStringLiteral("btnMenu"));
    m_btnMenu->setText(QStringLiteral("Menu"));
    // The main part of the button opens a transfer (see the clicked connection below), while its
    // arrow opens the popup menu.
    m_btnMenu->setPopupMode(QToolButton::MenuButtonPopup);
    m_btnRecalc->setObjectName(QStringLiteral("btnRecalc"));
    m_btnRecalc->setToolTip(QStringLiteral("Przeliczenie kasy"));

    // The desks by number; the computer's name is the item's hint.
    QMap<int, QString> desks;
    // Each terminal row carries the desk number in column 1 and the computer name in column 0; the
    // QMap keeps the first name for a number and lists the desks in ascending order.
    const db::RowSet terminals = m_data.Terminals();
    for (int i = 0; i < terminals.rowCount(); ++i)
        if (!desks.contains(terminals.value(i, 1).toInt()))
            desks.insert(terminals.value(i, 1).toInt(), terminals.value(i, 0).toString());
    // The logged-in desk is always listed, with an empty hint if no terminal row names it, so the
    // findData call near the end of the constructor finds it.
    if (!desks.contains(m_context.params.Login().DeskNo()))
        desks.insert(m_context.params.Login().DeskNo(), QString());
    for (auto desk = desks.constBegin(); desk != desks.constEnd(); ++desk) {
        m_lcxKasy->addItem(QString::number(desk.key()), desk.key());
        m_lcxKasy->setItemData(m_lcxKasy->count() - 1, desk.value(), Qt::ToolTipRole);
    }
    const db::RowSet cashiers = m_data.Cashiers();
    // The blank first item with id 0 means "no cashier"; RefreshData falls back to it, and
    // acBOExecute reads 0 as a missing cashier.
    m_lcxKasjer->addItem(QString(), 0);
    for (int i = 0; i < cashiers.rowCount(); ++i)
        m_lcxKasjer->addItem(cashiers.value(i, 1).toString(), cashiers.value(i, 0).toInt());

    // Page 1: the desk's state.
    auto *page1 = new QWidget(m_pages);
    m_gridStany = new QTableView(page1);
    m_gridStany->setObjectName(QStringLiteral("gridStany"));
    m_gridStany->setModel(m_stock);
    // On a read-only database the model refuses edits and the grid is set up read-only.
    const bool readOnly = m_context.database.IsReadOnly();
    m_stock->SetEditable(!readOnly);
    SetupGridView(*m_gridStany, false, readOnly, true, false);
    SetGridEmptyText(*m_gridStany, QStringLiteral("<brak rozliczeń w tym dniu>"));
    m_editPanel = new QWidget(page1);
    m_editPanel->setObjectName(QStringLiteral("EditPanel"));
    auto *save = new QPushButton(QStringLiteral("F8 Zapisz"), m_editPanel);
    save->setObjectName(QStringLiteral("btnZapisz"));
    auto *cancel = new QPushButton(QStringLiteral("ESC Przerwij"), m_editPanel);
    cancel->setObjectName(QStringLiteral("btnPrzerwij"));
    auto *editLayout = new QHBoxLayout(m_editPanel);
    editLayout->addStretch();
    editLayout->addWidget(save);
    editLayout->addWidget(cancel);
    // Kept hidden until the model reports an edit in progress (see the EditingChanged connection).
    m_editPanel->hide();
    auto *page1Layout = new QVBoxLayout(page1);
    page1Layout->addWidget(m_gridStany);
    page1Layout->addWidget(m_editPanel);
    m_pages->addTab(page1, QStringLiteral("&1. Stan kasy"));

    // Page 2: the day's transfers of the desk.
    auto *page2 = new QWidget(m_pages);
    // Each column's pair is the field name and its caption; KWOTA is drawn through AmountCell.
    m_transfers->setColumns({{QStringLiteral("IDTRANSFERU"), QStringLiteral("Nr transferu")},
                             {QStringLiteral("NRKASY1"), QStringLiteral("Kasa")},
                             {QStringLiteral("KASJER1"), QStringLiteral("Kasjer")},
                             {QStringLiteral("NRKASY2"), QStringLiteral("Kasa")},
                             {QStringLiteral("KASJER2"), QStringLiteral("Kasjer")},
                             {QStringLiteral("DATACZAS"), QStringLiteral("Data i czas")},
                             {QStringLiteral("WALUTA"), QStringLiteral("Waluta")},
                             {QStringLiteral("KWOTA"), QStringLiteral("Kwota"), AmountCell}});
    m_gridTransfery = new QTableView(page2);
    m_gridTransfery->setObjectName(QStringLiteral("gridTransfery"));
    m_gridTransfery->setModel(m_transfers);
    SetupGridView(*m_gridTransfery, false, true, false, false);
    auto *bands = new BandedHeaderView(m_gridTransfery);
    m_gridTransfery->setHorizontalHeader(bands);
    // Each band is a caption, a first column and a span: column 0 stands alone, columns 1–2 are "Z
    // kasy", 3–4 are "Do kasy" and 5–7 are the transfer details, which covers the eight columns
    // above.
    bands->setBands({{QString(), 0, 1},
                     {QStringLiteral("Z kasy"), 1, 2},
                     {QStringLiteral("Do kasy"), 3, 2},
                     {QStringLiteral("Informacje o transferze"), 5, 3}});
    WidenColumnsToCaptions(*bands);
    m_lbTransfersTotal = new QLabel(page2);
    m_lbTransfersTotal->setObjectName(QStringLiteral("lbTransfersTotal"));
    auto *page2Layout = new QVBoxLayout(page2);
    page2Layout->addWidget(m_gridTransfery);
    page2Layout->addWidget(m_lbTransfersTotal);
    m_pages->addTab(page2, QStringLiteral("&2. Transfery pomiędzy kasami"));

    // Page 3: the summary of all desks.
    auto *page3 = new QWidget(m_pages);
    m_gridSummary = new QTableWidget(page3);
    m_gridSummary->setObjectName(QStringLiteral("gridSummary"));
    // The summary is never edited in place: PodsumujClick rebuilds it each time.
    m_gridSummary->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_btnPodsumuj = new QPushButton(QStringLiteral("&Podsumuj"), page3);
    m_btnPodsumuj->setObjectName(QStringLiteral("btnPodsumuj"));
    m_lbSummary = new QLabel(QStringLiteral("<kliknij \"Podsumuj\" aby zobaczy wynik>"), page3);
    m_lbSummary->setObjectName(QStringLiteral("lbSummary"));
    m_cbAutoRefreshSummary = new QCheckBox(QStringLiteral("Odświeżaj &automatycznie"), page3);
    m_cbAutoRefreshSummary->setObjectName(QStringLiteral("cbAutoRefreshSummary"));
    auto *summaryBar = new QHBoxLayout;
    summaryBar->addWidget(m_btnPodsumuj);
    summaryBar->addWidget(m_lbSummary, 1);
    summaryBar->addWidget(m_cbAutoRefreshSummary);
    auto *page3Layout = new QVBoxLayout(page3);
    page3Layout->addLayout(summaryBar);
    page3Layout->addWidget(m_gridSummary);
    m_pages->addTab(page3, QStringLiteral("Podsumowanie"));

    m_acBO = AddWindowAction(*this, QStringLiteral("acBO"), QStringLiteral("Stan początkowy"), {QKeySequence(Qt::Key_F4)});
    m_acTransfer = AddWindowAction(*this, QStringLiteral("acTransfer"), QStringLiteral("Transfer"), {QKeySequence(Qt::Key_F6)});
    m_acLicznikNominalow = AddWindowAction(*this, QStringLiteral("acLicznikNominalow"), QStringLiteral("&Pomocnik rozliczania"),
                                      {QKeySequence(Qt::Key_F5)});
    m_acAktualizacja = AddWindowAction(*this, QStringLiteral("acAktualizacja"), QStringLiteral("Aktualizacja"));
    m_acAktualizacjaKasy = AddWindowAction(*this, QStringLiteral("acAktualizacjaKasy"), QStringLiteral("Aktualizacja dla kasy"));
    // F8, Ctrl+W and F2 all store the edited row.
    m_acZapisz = AddWindowAction(*this, QStringLiteral("acZapisz"), QStringLiteral("F8 Zapisz"),
                            {QKeySequence(Qt::Key_F8), QKeySequence(Qt::CTRL | Qt::Key_W), QKeySequence(Qt::Key_F2)});
    m_acPrzerwij = AddWindowAction(*this, QStringLiteral("acPrzerwij"), QStringLiteral("ESC Przerwij"));
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu"));
    m_popup->addActions({m_acBO, m_acTransfer});
    m_popup->addSeparator();
    m_popup->addActions({m_acLicznikNominalow, m_acAktualizacja, m_acAktualizacjaKasy});
    m_btnMenu->setMenu(m_popup);

    auto *lbKasy = new QLabel(QStringLiteral("&Kasa:"), ClientArea());
    lbKasy->setBuddy(m_lcxKasy);
    auto *lbKasjer = new QLabel(QStringLiteral("K&asjer:"), ClientArea());
    lbKasjer->setBuddy(m_lcxKasjer);
    auto *bar = new QHBoxLayout;
    bar->addWidget(lbKasy);
    bar->addWidget(m_lcxKasy);
    bar->addWidget(lbKasjer);
    bar->addWidget(m_lcxKasjer);
    bar->addWidget(m_btnPokaz);
    bar->addWidget(m_btnMenu);
    bar->addWidget(m_btnRecalc);
    bar->addStretch();
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(bar);
    layout->addWidget(m_pages);

    connectGuarded(m_acBO, &QAction::triggered, this, &TRozliczeniaKasjeraForm::acBOExecute, QStringLiteral("acBO"));
    connectGuarded(m_acTransfer, &QAction::triggered, this, &TRozliczeniaKasjeraForm::acTransferExecute,
                   QStringLiteral("acTransfer"));
    connectGuarded(m_acLicznikNominalow, &QAction::triggered, this,
                   &TRozliczeniaKasjeraForm::acLicznikNominalowExecute, QStringLiteral("acLicznikNominalow"));
    connectGuarded(m_acAktualizacja, &QAction::triggered, this, &TRozliczeniaKasjeraForm::AktualizacjaExecute,
                   QStringLiteral("acAktualizacja"));
    connectGuarded(m_acAktualizacjaKasy, &QAction::triggered, this,
                   &TRozliczeniaKasjeraForm::AktualizacjaKasyExecute, QStringLiteral("acAktualizacjaKasy"));
    // Recalc does the same as "Aktualizacja dla kasy", a recalculation of the whole shown desk.
    connectGuarded(m_btnRecalc, &QPushButton::clicked, this, &TRozliczeniaKasjeraForm::AktualizacjaKasyExecute,
                   QStringLiteral("btnRecalc"));
    connectGuarded(m_btnMenu, &QToolButton::clicked, this, &TRozliczeniaKasjeraForm::acTransferExecute,
                   QStringLiteral("btnMenu"));
    connectGuarded(m_acZapisz, &QAction::triggered, this, &TRozliczeniaKasjeraForm::SaveRowExecute,
                   QStringLiteral("acZapisz"));
    connectGuarded(save, &QPushButton::clicked, this, &TRozliczeniaKasjeraForm::SaveRowExecute,
                   QStringLiteral("btnZapisz"));
    connectGuarded(cancel, &QPushButton::clicked, this, &TRozliczeniaKasjeraForm::CancelEditExecute,
                   QStringLiteral("btnPrzerwij"));
    connectGuarded(m_btnPodsumuj, &QPushButton::clicked, this, &TRozliczeniaKasjeraForm::PodsumujClick,
                   QStringLiteral("btnPodsumuj"));
    // Shows the chosen desk, or the logged-in desk when the list's current item carries no data.
    connectGuarded(m_btnPokaz, &QPushButton::clicked, this, [this] {
        SetDesk(m_lcxKasy->currentData().isValid() ? m_lcxKasy->currentData().toInt() : m_context.params.Login().DeskNo());
    }, QStringLiteral("btnPokaz"));
    // activated fires only on the user's choice, not on setCurrentIndex, so the call SetDesk makes
    // itself does not trigger SetDesk again.
    connectGuarded(m_lcxKasy, &QComboBox::activated, this, [this] {
        SetDesk(m_lcxKasy->currentData().toInt());
    }, QStringLiteral("lcxKasy"));
    connect(m_stock, &DeskStockModel::EditingChanged, m_editPanel, &QWidget::setVisible);
    // Leaving an edited row stores it; queued, since storing reads the rows again.
    connect(m_gridStany->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &, const QModelIndex &previous) {
                // Only leaving the row that holds the edit stores anything; moving within that
                // row, or leaving an unchanged row, does nothing.
                if (m_stock->EditedRow() && previous.isValid() && *m_stock->EditedRow() == previous.row())
                    QMetaObject::invokeMethod(this, [this] {
                        guardedCall(this, QStringLiteral("gridStany"), [this] {
                            // On a refusal postPendingEdit has already shown the message, and the
                            // edit stays in the model.
                            if (postPendingEdit())
                                afterChange();
                        });
                    }, Qt::QueuedConnection);
            });
    // The column widths are set before AdjustToContents, so the grid's size hint, and through it
    // sizeHint, counts them.
    fitStockColumns();
    m_gridStany->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);

    // The desk's own day: the working date when it has one, else its latest day.
    m_desk = m_context.params.Login().DeskNo();
    // The logged-in desk was added to the list above, so this always finds an item.
    m_lcxKasy->setCurrentIndex(m_lcxKasy->findData(m_desk));
    m_pages->setCurrentIndex(0);
    // A placement the cashier stored wins over this first size.
    if (const QScreen *screen = this->screen())
        resize(sizeHint().boundedTo(screen->availableGeometry().size() - QSize(0, kTitleBarAllowance)));
    Initialize();
    // m_desk is set first because the days offered to InitialDate are that desk's.
    SetDate(DeskSettlementData::InitialDate(m_data.Days(m_desk), m_context.params.Login().WorkDate()));
}

TRozliczeniaKasjeraForm::~TRozliczeniaKasjeraForm() = default;

// For example, a base hint 430 high becomes 560, while one 700 high stays 700; the width is kept.
QSize TRozliczeniaKasjeraForm::sizeHint() const
{
    // The state's grid asks for all its columns; the height leaves room for the
    // rows the day brings.
    const QSize hint = TMDIForm::sizeHint();
    return {hint.width(), std::max(hint.height(), kFirstHeight)};
}

// Every column keeps at least its own hint, and all columns but the first are made at least as
// wide as kWidestAmount in the grid's font, so amounts of that size fit.
void TRozliczeniaKasjeraForm::fitStockColumns()
{
    QHeaderView *header = m_gridStany->horizontalHeader();
    const int amountWidth = m_gridStany->fontMetrics().horizontalAdvance(kWidestAmount);
    for (int column = 0; column < header->count(); ++column)
        header->resizeSection(column, std::max(header->sectionSizeHint(column), column == 0 ? 0 : amountWidth));
}

// An unlisted desk is still shown; the list then just keeps its previous choice.
void TRozliczeniaKasjeraForm::SetDesk(int desk)
{
    m_desk = desk;
    const int index = m_lcxKasy->findData(desk);
    if (index >= 0)
        m_lcxKasy->setCurrentIndex(index);
    RefreshData(false);
}

// The flag is unused. The day is located again and its cashier selected before the stock is read,
// because updateActions, called from reloadStock, reads m_day.
void TRozliczeniaKasjeraForm::RefreshData(bool)
{
    // The rows are read again: an edit of the day or desk shown so far is stored first.
    postPendingEdit();
    if (m_desk == 0)
        m_desk = m_context.params.Login().DeskNo();
    // Empty when the desk has no day on Date(); the cashier list then shows the blank item and the
    // counter stays disabled.
    m_day = DeskSettlementData::Locate(m_data.Days(m_desk), Date());
    // findData gives -1 for a cashier missing from the list, so the blank item is shown instead.
    const int cashier = m_lcxKasjer->findData(m_day ? m_day->cashier : 0);
    m_lcxKasjer->setCurrentIndex(cashier >= 0 ? cashier : 0);
    reloadStock();
    m_transfers->setRowSet(m_data.Transfers(m_desk, Date()));
    // Starts at zero and adds the KWOTA of every transfer row; with no rows the footer shows zero.
    Money total;
    for (int i = 0; i < m_transfers->rowCount(); ++i)
        total += m_transfers->rowSet().value(i, QStringLiteral("KWOTA")).value<Money>();
    m_lbTransfersTotal->setText(formatNumber(kFooterAmountMask, total));
    if (m_cbAutoRefreshSummary->isChecked())
        PodsumujClick();
}

// The focused cell is restored and clamped to the new rows: for example, row 7 with 5 new rows
// becomes row 4, and no focus at all (row -1) becomes row 0, column 0.
void TRozliczeniaKasjeraForm::reloadStock()
{
    const QModelIndex focused = m_gridStany->currentIndex();
    m_stock->ClearEdit();
    m_editPanel->hide();
    m_stock->setRowSet(m_data.Stock(m_desk, Date()));
    if (m_stock->rowCount() > 0)
        m_gridStany->setCurrentIndex(m_stock->index(std::min(std::max(focused.row(), 0), m_stock->rowCount() - 1),
                                                    std::max(focused.column(), 0)));
    updateActions();
}

void TRozliczeniaKasjeraForm::updateActions()
{
    const bool writable = !m_context.database.IsReadOnly();
    const bool rows = m_stock->rowCount() > 0;
    m_acBO->setEnabled(writable);
    m_acTransfer->setEnabled(writable);
    // The counter needs rows, a located day, and that day in state kOpenDay.
    m_acLicznikNominalow->setEnabled(writable && rows && m_day && m_day->state == kOpenDay);
    m_acAktualizacja->setEnabled(writable && rows);
    m_acAktualizacjaKasy->setEnabled(writable);
    m_btnRecalc->setEnabled(writable);
}

// Empty when no cell is current or the current row lies beyond the model's rows.
std::optional<int> TRozliczeniaKasjeraForm::focusedStockRow() const
{
    const QModelIndex current = m_gridStany->currentIndex();
    if (!current.isValid() || current.row() >= m_stock->rowCount())
        return std::nullopt;
    return current.row();
}

QString TRozliczeniaKasjeraForm::focusedCurrency() const
{
    const std::optional<int> row = focusedStockRow();
    // The currency is trimmed before it is compared with the local currency or passed to a form.
    return row ? m_stock->rowSet().value(*row, QStringLiteral("WALUTA")).toString().trimmed() : QString();
}

// Used after a stored change; unlike RefreshData it neither locates the day again nor re-reads the
// transfers.
void TRozliczeniaKasjeraForm::afterChange()
{
    reloadStock();
    if (m_cbAutoRefreshSummary->isChecked())
        PodsumujClick();
}

void TRozliczeniaKasjeraForm::acBOExecute()
{
    if (m_context.database.IsReadOnly())
        return;
    // A pending edit is stored first, and a refused store stops the action.
    if (!postPendingEdit())
        return;
    const QList<DeskDay> days = m_data.Days(m_desk);
    // Whether the desk already has a day on the shown date; together with earlierDay it decides
    // both the question and the message shown afterwards.
    const bool dayExists = std::any_of(days.begin(), days.end(), [&](const DeskDay &day) { return day.date == Date(); });
    const OpeningSource source = m_data.OpeningSourceOf(m_desk, Date());
    // True when an earlier day of the desk exists from which the opening states can be taken.
    const bool earlierDay = source.day.isValid();
    // Only taking the states from an earlier day overwrites the day's opening states.
    if (dayExists && earlierDay
        && MsgDlg(QStringLiteral("Stany początkowe kasy zostaną pobrane ponownie z poprzedniego dnia kasy, a zamknięty "
                                 "dzień kasy zostanie otwarty. Czy chcesz kontynuować ?"),
                  MsgDlgType::Confirmation, MsgDlgBtn::Yes | MsgDlgBtn::No, 0) != kMrYes)
        return;
    const auto tools = CreateCashierReconsilationTools(m_context.database, m_context.params.Login().WorkDate());
    // The day keeps its cashier; a day of this desk without one takes the
    // logged-in cashier, another desk's day waits for its own.
    int cashier = m_lcxKasjer->currentData().toInt();
    if (cashier == 0 && m_desk == m_context.params.Login().DeskNo())
        cashier = m_context.params.Login().CashierId();
    // Refused on a working day closed meanwhile, or still held by another
    // desk: nothing taken, the window keeps what it shows.
    if (const std::optional<QString> refusal = tools->CreateDeskDay(m_desk, cashier, Date())) {
        ShowErrorMsg(*refusal);
        return;
    }
    // The new or reopened day is read back, so m_day, its cashier and the actions follow it.
    RefreshData(false);
    // Where the earlier days of the number went, never to the desk itself.
    if (!earlierDay && source.movedToDesk != 0 && source.movedToDesk != m_desk)
        ShowInfoMsg(QStringLiteral("Stany wcześniejszych dni kasy nr %1 zostały przeniesione na kasę nr %2 przy zmianie "
                                   "numeru kasy w dniu %3: %4")
                        .arg(source.movedFromDesk)
                        .arg(source.movedToDesk)
                        .arg(formatShortDate(source.movedOn),
                             dayExists ? QStringLiteral("stany początkowe pozostają bez zmian.")
                                       : QStringLiteral("dzień kasy został otwarty, kasa zaczyna od stanu 0.")));
    else if (!earlierDay)
        ShowInfoMsg(dayExists ? QStringLiteral("Kasa nr %1 nie ma wcześniejszego dnia, z którego można pobrać stany "
                                               "początkowe: stany początkowe pozostają bez zmian.")
                                    .arg(m_desk)
                              : QStringLiteral("Kasa nr %1 nie ma wcześniejszego dnia: dzień kasy został otwarty, "
                                               "kasa zaczyna od stanu 0.")
                                    .arg(m_desk));
}

void TRozliczeniaKasjeraForm::acTransferExecute()
{
    if (m_context.database.IsReadOnly())
        return;
    // The form is given the logged-in desk and the working date, while the source is the desk
    // being shown.
    TTransferForm transfer(m_context.database, m_context.params.Login().WorkDate(), m_context.params.Login().DeskNo(),
                           this);
    transfer.SetSourceDesk(m_desk);
    // The focused row's currency is preselected only when its BZ amount is above zero.
    if (const std::optional<int> row = focusedStockRow();
        row && m_stock->rowSet().value(*row, QStringLiteral("BZ")).value<Money>() > Money())
        transfer.SetCurrency(focusedCurrency());
    transfer.lcxDestTerm()->setFocus(Qt::OtherFocusReason);
    // Only an accepted transfer re-reads the view, which also refreshes the transfers tab.
    if (transfer.exec() == QDialog::Accepted)
        RefreshData(false);
}

void TRozliczeniaKasjeraForm::acLicznikNominalowExecute()
{
    if (!focusedStockRow() || !m_day || m_day->state != kOpenDay || m_context.database.IsReadOnly())
        return;
    // An opening state typed and not yet stored is stored first: the count
    // reads the row again.
    if (!postPendingEdit())
        return;
    // The focused row is taken again after the store, which may have committed an open editor.
    const std::optional<int> row = focusedStockRow();
    if (!row)
        return;
    const QString currency = focusedCurrency();
    // The local currency uses the PLN denominations; any other currency reads its denominations
    // from the database.
    const QList<Denomination> denominations = currency == core::TAppParams::GetLocalCurrency()
                                                  ? PlnDenominations()
                                                  : CurrencyDenominations(m_context.database, currency);
    TNominalyForm count(currency, denominations, this);
    if (count.exec() != QDialog::Accepted)
        return;
    // Only the count is sent; the opening state stays as stored.
    DeskRowEdit edit;
    edit.countEdited = true;
    edit.counted = count.Total();
    // The count is stored for the shown desk and date, not for the row's own key as
    // postPendingEdit uses.
    if (const std::optional<QString> refusal = m_data.SaveRow(m_desk, Date(), currency, edit)) {
        // The count stays in the grid as a change not yet stored, so that
        // leaving the row, F8 or the closing question stores it later.
        m_stock->setData(m_stock->index(*row, DeskStockModel::kCountedColumn), count.Total().toString(2));
        ShowErrorMsg(*refusal);
        return;
    }
    afterChange();
}

// Recalculates only the focused row's currency, after a confirmation that names it.
void TRozliczeniaKasjeraForm::AktualizacjaExecute()
{
    if (m_stock->rowCount() == 0 || m_context.database.IsReadOnly())
        return;
    const QString currency = focusedCurrency();
    const bool pln = currency == core::TAppParams::GetLocalCurrency();
    const QString question = pln ? QStringLiteral("Czy chcesz poprawić obroty w PLN ?")
                                 : QStringLiteral("Czy chcesz poprawić obroty w ") + currency + QStringLiteral(" ?");
    if (MsgDlg(question, MsgDlgType::Warning, MsgDlgBtn::Yes | MsgDlgBtn::No, 0) != kMrYes)
        return;
    // Any value other than Yes, the dialog's closing included, leaves the totals untouched.
    const auto tools = CreateCashierReconsilationTools(m_context.database, m_context.params.Login().WorkDate());
    recalculated(pln ? tools->RecalculatePln(m_desk, Date()) : tools->RecalculateCurrency(m_desk, currency, Date()));
}

void TRozliczeniaKasjeraForm::AktualizacjaKasyExecute()
{
    if (m_context.database.IsReadOnly())
        return;
    // Unlike AktualizacjaExecute, the whole desk is recalculated without a question.
    const auto tools = CreateCashierReconsilationTools(m_context.database, m_context.params.Login().WorkDate());
    recalculated(tools->RecalculateDesk(m_desk, Date()));
}

void TRozliczeniaKasjeraForm::recalculated(const std::optional<QString> &refusal)
{
    // Refused on a working day closed meanwhile, or still held by another
    // desk: the cashier is told and the window keeps what it shows.
    if (refusal) {
        ShowErrorMsg(*refusal);
        return;
    }
    afterChange();
}

// Pushes the open editor's text into the model and closes it, so that EditedRow and Edited see the
// typed value; only an editor on the current cell is taken.
void TRozliczeniaKasjeraForm::commitOpenEditor()
{
    const QModelIndex current = m_gridStany->currentIndex();
    QWidget *editor = current.isValid() ? m_gridStany->indexWidget(current) : nullptr;
    if (!editor)
        return;
    QAbstractItemDelegate *delegate = m_gridStany->itemDelegateForIndex(current);
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor);
}

// True while the model holds an unstored edit or an editor is open on the current cell.
bool TRozliczeniaKasjeraForm::editing() const
{
    const QModelIndex current = m_gridStany->currentIndex();
    return m_stock->EditedRow() || (current.isValid() && m_gridStany->indexWidget(current));
}

// Returns true when nothing was pending or the store succeeded, and false after a refusal, which
// leaves the edit in the model.
bool TRozliczeniaKasjeraForm::postPendingEdit()
{
    commitOpenEditor();
    const std::optional<int> row = m_stock->EditedRow();
    if (!row)
        return true;
    // The row's own key: the window may already show another day or desk.
    // Only what the cashier changed is written: the other column as the grid
    // read it may be old by now (a transfer or another desk's booking moves
    // the count).
    const db::RowSet &rows = m_stock->rowSet();
    DeskRowEdit edit;
    // A cleared count is still sent as edited, with counted left at its default.
    if (m_stock->Edited(DeskStockModel::kBoColumn))
        edit.opening = moneyOrZero(rows.value(*row, QStringLiteral("BO")));
    if (m_stock->Edited(DeskStockModel::kCountedColumn)) {
        const QVariant counted = rows.value(*row, QStringLiteral("STAN_FAKT"));
        edit.countEdited = true;
        if (!counted.isNull())
            edit.counted = counted.value<Money>();
    }
    if (const std::optional<QString> refusal =
            m_data.SaveRow(rows.value(*row, QStringLiteral("NRKASY")).toInt(),
                           rows.value(*row, QStringLiteral("DATA")).toDate(),
                           rows.value(*row, QStringLiteral("WALUTA")).toString().trimmed(), edit)) {
        ShowErrorMsg(*refusal);
        return false;
    }
    // The edit is dropped only after a successful store, so a refused one can be stored again.
    m_stock->ClearEdit();
    return true;
}

void TRozliczeniaKasjeraForm::SaveRowExecute()
{
    if (postPendingEdit())
        afterChange();
}

// The editor is closed without committing, and reloadStock then drops any edit already in the
// model.
void TRozliczeniaKasjeraForm::CancelEditExecute()
{
    const QModelIndex current = m_gridStany->currentIndex();
    if (QWidget *editor = current.isValid() ? m_gridStany->indexWidget(current) : nullptr)
        emit m_gridStany->itemDelegateForIndex(current)->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    reloadStock();
}

// Yes stores the edit and keeps the window open if the store is refused; No drops it; Cancel or
// closing the question keeps the window open.
void TRozliczeniaKasjeraForm::reject()
{
    if (editing()) {
        const int answer = MsgDlg(QStringLiteral("Czy zapisać zmieniony stan kasy ?"), MsgDlgType::Confirmation,
                                  MsgDlgBtn::Yes | MsgDlgBtn::No | MsgDlgBtn::Cancel, 0);
        if (answer == kMrYes) {
            if (!postPendingEdit())
                return;
        } else if (answer == kMrNo) {
            CancelEditExecute();
        } else {
            return;
        }
    }
    TMDIForm::reject();
}

// Returning true consumes the key, so the base class never sees that Esc.
bool TRozliczeniaKasjeraForm::FormKeyPress(QKeyEvent &event)
{
    // Esc cancels an edit first; only then does it close the window.
    if (event.key() == Qt::Key_Escape && editing()) {
        CancelEditExecute();
        return true;
    }
    return TMDIForm::FormKeyPress(event);
}

// The columns are Waluta, W kasie, one per desk, and Saldo: with 3 desks there are 6 columns and
// Saldo sits at index 5.
void TRozliczeniaKasjeraForm::PodsumujClick()
{
    m_lbSummary->setText(QStringLiteral("Podsumowanie z ") + formatShortDate(Date()));
    const SettlementSummary summary = m_data.Summary(Date());
    // clear removes the header items too; new ones come from setHorizontalHeaderLabels, which
    // horizontalHeaderItem relies on below.
    m_gridSummary->clear();
    QStringList captions{QStringLiteral("Waluta"), QStringLiteral("W kasie")};
    for (const SettlementSummary::Desk &desk : summary.desks)
        captions << desk.name;
    captions << QStringLiteral("Saldo");
    m_gridSummary->setColumnCount(int(captions.size()));
    m_gridSummary->setHorizontalHeaderLabels(captions);
    m_gridSummary->setRowCount(int(summary.rows.size()));
    const auto cell = [](const QString &text) {
        auto *item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return item;
    };
    for (int r = 0; r < summary.rows.size(); ++r) {
        const SummaryRow &row = summary.rows[r];
        m_gridSummary->setItem(r, 0, new QTableWidgetItem(row.currency));
        m_gridSummary->setItem(r, 1, cell(AmountCell(QVariant::fromValue(row.office))));
        for (int d = 0; d < summary.desks.size(); ++d)
            m_gridSummary->setItem(r, 2 + d, cell(row.desks[d] ? AmountCell(QVariant::fromValue(*row.desks[d])) : QString()));
        m_gridSummary->setItem(r, 2 + int(summary.desks.size()),
                               cell(row.saldo.isZero() ? QString() : AmountCell(QVariant::fromValue(row.saldo))));
    }
    for (int d = 0; d < summary.desks.size(); ++d) {
        // Each desk's id is kept on its header item, and desks not marked shown keep their column
        // hidden.
        m_gridSummary->horizontalHeaderItem(2 + d)->setData(Qt::UserRole, summary.desks[d].id);
        m_gridSummary->setColumnHidden(2 + d, !summary.desks[d].shown);
    }
}

} // namespace wx::cash
