/*
 * Shows the cash state of the form's day in four tabs: the state per currency, the turnovers with
 * a detail panel for the focused currency, the cash book of KP/KW documents, and deposits and
 * withdrawals with the settlement detail of the focused row. RefreshData loads the state rows once
 * and gives them to both the state model and the turnover model, so their row indices agree. It
 * keeps focus on the currency that was focused, sums the footer and reloads the settlements. The
 * cash book is loaded only when its tab is shown, and m_kasaDate records the day it was loaded
 * for. The document actions work on the focused cash book row and refresh the window after a
 * change. updateDocumentActions runs after every change of tab or of the cash book rows to keep
 * their enabled state right.
 */
#include "src/cash/ui/TStanyKasy2Form.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/ExceptionGuard.h"
#include "lib/base/OvMsgBox.h"
#include "lib/widgets/ActionButton.h"
#include "lib/widgets/BandedHeaderView.h"
#include "lib/widgets/GridViewSetup.h"
#include "platform/db/RowSetModel.h"
#include "src/cash/CashDocumentWithdrawal.h"
#include "src/cash/ui/CashGridFormats.h"
#include "src/cash/ui/TOpisKWKPForm.h"
#include "src/cash/ui/TPRForm.h"
#include "src/cash/ui/TStanWalutyFrame.h"
#include "src/cash/ui/WindowAction.h"
#include "src/core/connection/IDatabase.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/data/CashDocumentLabel.h"
#include "src/core/sql/NumberClash.h"
#include "src/core/sql/SaveLabel.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace wx::cash {

namespace {

using Column = db::RowSetModel::Column;

// Zero-based index of the cash book tab. It must follow the order of the addTab calls in the
// constructor.
constexpr int kCashBookPage = 2;
// Pixel width of the turnover grid. Above it, columns 3 to 6 (ZAK, SPR, PRZ, ROZ) show and 7 to 8
// (PRZYCHOD, ROZCHOD) hide; at or below it, the reverse.
constexpr int kNarrowTurnovers = 900;

QString amountPadded(const QVariant &value)
{
    return Padded(AmountCell(value));
}

QString textPadded(const QVariant &value)
{
    return Padded(value.toString().trimmed());
}

QString goldKind(const QVariant &value)
{
    // Only "T" shows as gold; any other value, null included, shows as currency.
    return value.toString() == QLatin1String("T") ? QStringLiteral("Złoto") : QStringLiteral("Waluta");
}

QString documentKind(const QVariant &value)
{
    // Only kKpKind shows as KP; every other kind shows as KW.
    return Padded(value.toInt() == data::kKpKind ? QStringLiteral("KP") : QStringLiteral("KW"));
}

QString operationKind(const QVariant &value)
{
    // Only the value 5 shows as "Zasilenie". Any other value, null included (toInt gives 0), shows
    // as "Odprowadzenie".
    return value.toInt() == 5 ? QStringLiteral("Zasilenie") : QStringLiteral("Odprowadzenie");
}

QString statusMark(const QVariant &value)
{
    // A status other than kValidStatus is marked with ✗.
    return Padded(value.toInt() == data::kValidStatus ? QStringLiteral("✓") : QStringLiteral("✗"));
}

QTableView *makeGrid(QWidget *parent, const QString &name, db::RowSetModel *model, const QString &emptyText)
{
    auto *grid = new QTableView(parent);
    grid->setObjectName(name);
    // The model is set before any caller uses selectionModel(), because QTableView creates the
    // selection model in setModel.
    grid->setModel(model);
    SetupGridView(*grid, false, true, false, false);
    SetGridEmptyText(*grid, emptyText);
    return grid;
}

} // namespace

TStanyKasy2Form::TStanyKasy2Form(const CashWindowContext &context, QWidget *parent)
    : TMDIForm(context.calendar, parent), m_context(context), m_data(context.database), m_kasaDb(context.database),
      m_viewModel(context.exportFolder), m_pages(new QTabWidget(ClientArea())), m_stany(new db::RowSetModel(this)),
      m_obroty(new db::RowSetModel(this)), m_kasa(new db::RowSetModel(this)), m_rozliczenia(new db::RowSetModel(this)),
      m_rozliczenia2(new db::RowSetModel(this))
{
    setObjectName(QStringLiteral("StanyKasy2Form"));
    m_pages->setObjectName(QStringLiteral("PageControl"));

    // A null KSR_CALC shows as an empty cell rather than a zero rate.
    m_stany->setColumns({{QStringLiteral("GOLD"), QStringLiteral("Rodzaj"), goldKind},
                         {QStringLiteral("WALUTA"), QStringLiteral("Waluta"), textPadded},
                         {QStringLiteral("BO"), QStringLiteral("Ilość"), amountPadded},
                         {QStringLiteral("BOW"), QStringLiteral("Wartość"), amountPadded},
                         {QStringLiteral("BZ"), QStringLiteral("Ilość"), amountPadded},
                         {QStringLiteral("BZW"), QStringLiteral("Wartość"), amountPadded},
                         {QStringLiteral("KSR_CALC"), QStringLiteral("Kurs śr."),
                          [](const QVariant &v) { return v.isNull() ? QString() : Padded(formatNumber(QStringLiteral("0.000000"), v.toDouble())); }},
                         {QStringLiteral("PROWIZJA_CALC"), QStringLiteral("Prowizja"), amountPadded}});
    // These column positions are the ones fitTurnoverColumns hides by index. Reordering them
    // changes which turnovers a narrow grid hides.
    m_obroty->setColumns({{QStringLiteral("GOLD"), QStringLiteral("Rodzaj"), goldKind},
                          {QStringLiteral("WALUTA"), QStringLiteral("Waluta"), textPadded},
                          {QStringLiteral("BO"), QStringLiteral("Stan początkowy"), amountPadded},
                          {QStringLiteral("ZAK"), QStringLiteral("Zakupy"), amountPadded},
                          {QStringLiteral("SPR"), QStringLiteral("Sprzedaże"), amountPadded},
                          {QStringLiteral("PRZ"), QStringLiteral("Wpłaty"), amountPadded},
                          {QStringLiteral("ROZ"), QStringLiteral("Wypłaty"), amountPadded},
                          {QStringLiteral("PRZYCHOD"), QStringLiteral("Przychody"), amountPadded},
                          {QStringLiteral("ROZCHOD"), QStringLiteral("Rozchody"), amountPadded},
                          {QStringLiteral("BZ"), QStringLiteral("W kasie"), amountPadded}});
    m_kasa->setColumns({{QStringLiteral("RODZAJ"), QStringLiteral("Rodzaj"), documentKind},
                        {QStringLiteral("NRKASY"), QStringLiteral("Nr kasy"), textPadded},
                        {QStringLiteral("NRTRANS"), QStringLiteral("Nr transakcji"), textPadded},
                        {QStringLiteral("OPIS"), QStringLiteral("Opis "), textPadded},
                        {QStringLiteral("PRZYCHOD"), QStringLiteral("Przychody"), amountPadded},
                        {QStringLiteral("ROZCHOD"), QStringLiteral("Rozchody"), amountPadded},
                        {QStringLiteral("KASJER"), QStringLiteral("Kasjer"), textPadded},
                        {QStringLiteral("STATUS"), QStringLiteral("S"), statusMark}});
    m_rozliczenia->setColumns({{QStringLiteral("RODZAJ"), QStringLiteral("Operacja"), operationKind},
                               {QStringLiteral("WALUTA"), QStringLiteral("Waluta")},
                               {QStringLiteral("DOCNO"), QStringLiteral("Symbol transakcji")},
                               {QStringLiteral("ILOSC"), QStringLiteral("Ilość"), AmountCell},
                               {QStringLiteral("SETTLED"), QStringLiteral("Rozliczono"), AmountCell},
                               {QStringLiteral("CENA1"), QStringLiteral("Cena jedn.")},
                               {QStringLiteral("WARTOSC"), QStringLiteral("Wartość"), AmountCell},
                               {QStringLiteral("BANK"), QStringLiteral("Bankowa")}});
    // Holds the settlement detail of the row focused in m_rozliczenia, reloaded by
    // settlementRowChanged.
    m_rozliczenia2->setColumns({{QStringLiteral("DATA"), QStringLiteral("Data rozliczenia")},
                                {QStringLiteral("WALUTA"), QStringLiteral("Waluta")},
                                {QStringLiteral("ILOSC"), QStringLiteral("Ilość"), AmountCell},
                                {QStringLiteral("CENA1"), QStringLiteral("Cena jedn. rozliczenia")},
                                {QStringLiteral("WARTOSC"), QStringLiteral("Wartość"), AmountCell}});

    // Page 1: the state per currency.
    auto *page1 = new QWidget(m_pages);
    m_gridStany = makeGrid(page1, QStringLiteral("gridStany"), m_stany, kEmptyGridText);
    auto *bands1 = new BandedHeaderView(m_gridStany);
    m_gridStany->setHorizontalHeader(bands1);
    // Each band gives a caption, a first column and a column count, and the bands together cover
    // the eight state columns (0 to 7).
    bands1->setBands({{QString(), 0, 2}, {QStringLiteral("Stan początkowy"), 2, 2},
                      {QStringLiteral("Stan aktualny"), 4, 2}, {QStringLiteral("Infromacje"), 6, 2}});
    m_lbStanyFooter = new QLabel(page1);
    m_lbStanyFooter->setObjectName(QStringLiteral("lbStanyFooter"));
    auto *page1Layout = new QVBoxLayout(page1);
    page1Layout->addWidget(m_gridStany);
    page1Layout->addWidget(m_lbStanyFooter);
    m_pages->addTab(page1, QStringLiteral("&1. Widok podstawowy"));

    // Page 2: purchases and sales, with the currency's detail.
    auto *page2 = new QWidget(m_pages);
    m_gridObroty = makeGrid(page2, QStringLiteral("gridObroty"), m_obroty, kEmptyGridText);
    auto *bands2 = new BandedHeaderView(m_gridObroty);
    m_gridObroty->setHorizontalHeader(bands2);
    // One band covers columns 2 to 9, all ten turnover columns except kind and currency.
    bands2->setBands({{QString(), 0, 2}, {QStringLiteral("Stan kasy"), 2, 8}});
    // A resize of the turnover grid reaches eventFilter, which fits its columns to the new width.
    m_gridObroty->installEventFilter(this);
    m_frmStany = new TStanWalutyFrame(page2);
    auto *page2Layout = new QHBoxLayout(page2);
    page2Layout->addWidget(m_gridObroty, 1);
    page2Layout->addWidget(m_frmStany);
    m_pages->addTab(page2, QStringLiteral("&2. Zakup i sprzedaż"));

    // Page 3: the cash book.
    auto *page3 = new QWidget(m_pages);
    m_gridKasa = makeGrid(page3, QStringLiteral("gridKasa"), m_kasa, QStringLiteral("<brak operacji kasowych>"));
    m_lbKasaFooter = new QLabel(page3);
    m_lbKasaFooter->setObjectName(QStringLiteral("lbKasaFooter"));
    auto *page3Layout = new QVBoxLayout(page3);
    page3Layout->addWidget(m_gridKasa);
    page3Layout->addWidget(m_lbKasaFooter);
    m_pages->addTab(page3, QStringLiteral("&3. Rozchody i przychody"));

    // Page 4: deposits and withdrawals with their settlements.
    auto *page4 = new QWidget(m_pages);
    m_gridRozliczenia = makeGrid(page4, QStringLiteral("gridRozliczenia"), m_rozliczenia, kEmptyGridText);
    m_gridRozliczenia2 = makeGrid(page4, QStringLiteral("gridRozliczenia2"), m_rozliczenia2, kEmptyGridText);
    auto *page4Layout = new QVBoxLayout(page4);
    page4Layout->addWidget(m_gridRozliczenia, 2);
    page4Layout->addWidget(m_gridRozliczenia2, 1);
    m_pages->addTab(page4, QStringLiteral("&4. Wpłaty i wypłaty dewiz"));

    m_acKP = AddWindowAction(*this, QStringLiteral("acKP"), QStringLiteral("&Zasilenie/wpłata do kasy [PLN]"));
    m_acKW = AddWindowAction(*this, QStringLiteral("acKW"), QStringLiteral("&Pobranie/wypłata z kasy [PLN]"));
    m_acChangeText = AddWindowAction(*this, QStringLiteral("acChangeText"), QStringLiteral("Zmień opis operacji [PLN]"));
    m_acUndoPLN = AddWindowAction(*this, QStringLiteral("acUndoPLN"), QStringLiteral("Wycofaj operację [PLN]"));
    m_acKPKWWydruk = AddWindowAction(*this, QStringLiteral("acKPKWWydruk"), QStringLiteral("&KP/KW"));
    m_acRemanent = AddWindowAction(*this, QStringLiteral("acRemanent"), QStringLiteral("&Remanent"));
    m_actRaportStanKasy = AddWindowAction(*this, QStringLiteral("actRaportStanKasy"), QStringLiteral("Stan kasy"));
    m_actPopupMenu = AddWindowAction(*this, QStringLiteral("actPopupMenu"), QStringLiteral("Menu"), {QKeySequence(Qt::Key_F10)});
    m_acExportJson = AddWindowAction(*this, QStringLiteral("acExportJson"), QStringLiteral("Eksport do JSON"));
    const CashPrintouts &printouts = m_context.printouts;
    // A printout action is enabled only when the context supplies its callback, and the tooltip
    // explains why it is off. updateDocumentActions never enables an action whose callback is
    // missing.
    for (auto [print, available] : {std::pair{m_acKPKWWydruk, bool(printouts.kpKwDocument)},
                                    std::pair{m_acRemanent, bool(printouts.stocktaking)},
                                    std::pair{m_actRaportStanKasy, bool(printouts.cashState)}}) {
        print->setEnabled(available);
        if (!available)
            print->setToolTip(kPrintComesWithReports);
    }

    // The same menu opens from the F10 action and from Enter in FormKeyPress.
    m_popup = new QMenu(this);
    m_popup->setObjectName(QStringLiteral("PopupMenu"));
    m_popup->addActions({m_acKP, m_acKW, m_acChangeText, m_acUndoPLN});
    m_popup->addSeparator();
    m_popup->addAction(m_acRemanent);
    m_popup->addSeparator();
    m_popup->addAction(m_acExportJson);

    auto *buttons = new QHBoxLayout;
    for (QAction *action : {m_acKP, m_acKW, m_acChangeText, m_acUndoPLN, m_acKPKWWydruk, m_acRemanent,
                            m_actRaportStanKasy, m_actPopupMenu}) {
        buttons->addWidget(MakeActionButton(action, ClientArea(), QStringLiteral("btn_") + action->objectName()));
    }
    buttons->addStretch();
    auto *layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(buttons);
    layout->addWidget(m_pages);

    connectGuarded(m_acKP, &QAction::triggered, this, [this] { NewDocument(data::kKpKind); }, QStringLiteral("acKP"));
    connectGuarded(m_acKW, &QAction::triggered, this, [this] { NewDocument(data::kKwKind); }, QStringLiteral("acKW"));
    connectGuarded(m_acChangeText, &QAction::triggered, this, &TStanyKasy2Form::acChangeTextExecute,
                   QStringLiteral("acChangeText"));
    connectGuarded(m_acUndoPLN, &QAction::triggered, this, &TStanyKasy2Form::acUndoPLNExecute,
                   QStringLiteral("acUndoPLN"));
    connectGuarded(m_acExportJson, &QAction::triggered, this, &TStanyKasy2Form::ExportJsonExecute,
                   QStringLiteral("acExportJson"));
    connectGuarded(m_acKPKWWydruk, &QAction::triggered, this, &TStanyKasy2Form::acKPKWWydrukExecute,
                   QStringLiteral("acKPKWWydruk"));
    // Both printouts get the form's day, and the callback is checked again at the moment of the
    // trigger.
    connectGuarded(m_acRemanent, &QAction::triggered, this, [this] {
        if (m_context.printouts.stocktaking)
            m_context.printouts.stocktaking(Date());
    }, QStringLiteral("acRemanent"));
    connectGuarded(m_actRaportStanKasy, &QAction::triggered, this, [this] {
        if (m_context.printouts.cashState)
            m_context.printouts.cashState(Date());
    }, QStringLiteral("actRaportStanKasy"));
    connectGuarded(m_actPopupMenu, &QAction::triggered, this,
                   [this] { m_popup->popup(mapToGlobal(QPoint(150, 100))); }, QStringLiteral("actPopupMenu"));
    connectGuarded(m_pages, &QTabWidget::currentChanged, this, &TStanyKasy2Form::pageChanged,
                   QStringLiteral("PageControl"));
    // Moving along the turnover grid refreshes the detail panel, and moving along the settlement
    // grid reloads the lower grid.
    connectGuarded(m_gridObroty->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this] { stockRowChanged(); }, QStringLiteral("gridObroty"));
    connectGuarded(m_gridRozliczenia->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this] { settlementRowChanged(); }, QStringLiteral("gridRozliczenia"));

    // New KP/KW documents are refused in a read-only database and in view mode. The other document
    // actions are handled by updateDocumentActions.
    const bool readOnly = m_context.database.IsReadOnly();
    m_acKP->setEnabled(!readOnly && !m_context.viewMode);
    m_acKW->setEnabled(!readOnly && !m_context.viewMode);
    m_pages->setCurrentIndex(0);
    // The first addTab already made tab 0 current before currentChanged was connected, so
    // setCurrentIndex(0) emits nothing. The explicit call sets the report action and the document
    // actions.
    pageChanged(0);
    m_gridStany->setFocus(Qt::OtherFocusReason);
}

TStanyKasy2Form::~TStanyKasy2Form() = default;

void TStanyKasy2Form::RefreshData(bool)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor restores the cursor on every way out, thrown exceptions included. The force
    // argument is not used.
    struct RestoreCursor {
        ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
    } restore;
    setWindowTitle(QStringLiteral("Stan kasy z dnia %1").arg(formatShortDate(Date())));
    // The focused currency is remembered before the reload so that focus can follow it. If it is
    // no longer listed, focus falls to row 0. If several rows match, the last one wins, for
    // example two rows with the same WALUTA, one gold and one currency.
    const QModelIndex focused = m_gridStany->currentIndex();
    const QString currency =
        focused.isValid() ? m_stany->rowSet().value(focused.row(), QStringLiteral("WALUTA")).toString() : QString();

    const bool withGold = m_context.params.Param(core::param::kGoldTradingEnabled).GetAsBoolean();
    // The same rows feed both grids, so a row index means the same currency on page 1 and page 2.
    db::RowSet stany = m_data.Stany(Date(), withGold);
    m_stany->setRowSet(stany);
    m_obroty->setRowSet(std::move(stany));
    int row = 0;
    for (int i = 0; i < m_stany->rowCount(); ++i)
        if (m_stany->rowSet().value(i, QStringLiteral("WALUTA")).toString() == currency)
            row = i;
    if (m_stany->rowCount() > 0) {
        // Both grids are focused on the currency column of the same row.
        m_gridStany->setCurrentIndex(m_stany->index(row, 1));
        m_gridObroty->setCurrentIndex(m_obroty->index(row, 1));
    }
    // The footer sums BOW, BZW and PROWIZJA_CALC over all rows and skips nulls. For example, BOW
    // values of 100.00, null and 50.00 give 150.00.
    Money bow, bzw, commission;
    for (int i = 0; i < m_stany->rowCount(); ++i) {
        const db::RowSet &set = m_stany->rowSet();
        const auto add = [&](Money &sum, const char *field) {
            const QVariant v = set.value(i, QString::fromLatin1(field));
            if (!v.isNull())
                sum += v.value<Money>();
        };
        add(bow, "BOW");
        add(bzw, "BZW");
        add(commission, "PROWIZJA_CALC");
    }
    m_lbStanyFooter->setText(QStringLiteral("Wartość początkowa: %1   Wartość aktualna: %2   Prowizja: %3")
                                 .arg(formatNumber(kFooterAmountMask, bow), formatNumber(kFooterAmountMask, bzw),
                                      formatNumber(kFooterAmountMask, commission)));
    // Called directly because setCurrentIndex emits no row change when the index stays the same,
    // yet the panel must show the reloaded values. An empty row set clears the panel.
    stockRowChanged();

    // Both arguments are the form's day. The first settlement is focused, and the detail is then
    // reloaded directly for the same reason as stockRowChanged above.
    m_rozliczenia->setRowSet(m_data.Rozliczenia(Date(), Date()));
    if (m_rozliczenia->rowCount() > 0)
        m_gridRozliczenia->setCurrentIndex(m_rozliczenia->index(0, 0));
    settlementRowChanged();

    // On other tabs the cash book is left as loaded. pageChanged reloads it when its tab opens,
    // but only if the day has changed since the last load.
    if (m_pages->currentIndex() == kCashBookPage)
        openCashBook();
    updateDocumentActions();
}

void TStanyKasy2Form::openCashBook()
{
    // Records the day the book was loaded for, which pageChanged compares with Date().
    m_kasaDate = Date();
    m_kasa->setRowSet(m_data.Kasa(Date()));
    if (m_kasa->rowCount() > 0)
        m_gridKasa->setCurrentIndex(m_kasa->index(firstOfThisDesk(), 0));
    // The totals cover every row of the book, documents of other desks included.
    const CashBookTotals totals = CashStateData::Totals(m_kasa->rowSet());
    m_lbKasaFooter->setText(QStringLiteral("Obroty w kasie: %1 / %2    Obroty w depozycie: %3 / %4")
                                .arg(formatNumber(kFooterAmountMask, totals.przychod),
                                     formatNumber(kFooterAmountMask, totals.rozchod),
                                     formatNumber(kFooterAmountMask, totals.depositPrzychod),
                                     formatNumber(kFooterAmountMask, totals.depositRozchod)));
    updateDocumentActions();
}

void TStanyKasy2Form::pageChanged(int page)
{
    m_actRaportStanKasy->setVisible(page == 0);
    // The book is not loaded before the form is initialized, and it is not loaded again when
    // returning to the tab for the same day.
    if (page == kCashBookPage && IsInitialized() && m_kasaDate != Date())
        openCashBook();
    updateDocumentActions();
}

void TStanyKasy2Form::updateDocumentActions()
{
    // Document actions need the cash book tab and at least one row. Changing the description and
    // withdrawing also need a writable database; export does not.
    const bool documents = m_pages->currentIndex() == kCashBookPage && m_kasa->rowCount() > 0;
    const bool readOnly = m_context.database.IsReadOnly();
    m_acChangeText->setEnabled(documents && !readOnly);
    m_acUndoPLN->setEnabled(documents && !readOnly);
    m_acExportJson->setEnabled(documents);
    // The KP/KW printout is touched only when its callback exists, so the constructor's disabled
    // state and tooltip stay in place otherwise.
    if (m_context.printouts.kpKwDocument)
        m_acKPKWWydruk->setEnabled(documents);
}

void TStanyKasy2Form::acKPKWWydrukExecute()
{
    const std::optional<int> row = focusedKasaRow();
    if (!row || !m_context.printouts.kpKwDocument)
        return;
    // The printout is given the focused document's ID.
    m_context.printouts.kpKwDocument(m_kasa->rowSet().value(*row, QStringLiteral("ID")).toLongLong(), true);
}

void TStanyKasy2Form::stockRowChanged()
{
    const QModelIndex current = m_gridObroty->currentIndex();
    // The row-count check also covers an index left over from an earlier, longer row set. With no
    // row, the held state is reset and the panel is emptied.
    if (!current.isValid() || current.row() >= m_obroty->rowCount()) {
        m_holder = TStanWaluty();
        m_frmStany->Clear();
        return;
    }
    // The panel shows a TStanWaluty built from the turnover row, which is the same row as in the
    // state grid.
    m_holder = TStanWaluty::FromRow(m_obroty->rowSet().row(current.row()));
    m_frmStany->Show(m_holder);
}

void TStanyKasy2Form::settlementRowChanged()
{
    const QModelIndex current = m_gridRozliczenia->currentIndex();
    // With no settlement focused, the detail grid is emptied rather than left with the previous
    // detail.
    if (!current.isValid() || current.row() >= m_rozliczenia->rowCount()) {
        m_rozliczenia2->setRowSet(db::RowSet());
        return;
    }
    // The detail is looked up by the focused settlement's TRID.
    m_rozliczenia2->setRowSet(m_data.RozliczeniaDetail(
        m_rozliczenia->rowSet().value(current.row(), QStringLiteral("TRID")).toLongLong()));
}

void TStanyKasy2Form::fitTurnoverColumns()
{
    // For example, a width of 1000 shows the four separate turnovers and hides the income and
    // outgo totals; a width of 800 does the opposite.
    const bool wide = m_gridObroty->width() > kNarrowTurnovers;
    for (int column : {3, 4, 5, 6})
        m_gridObroty->setColumnHidden(column, !wide);
    for (int column : {7, 8})
        m_gridObroty->setColumnHidden(column, wide);
}

bool TStanyKasy2Form::eventFilter(QObject *watched, QEvent *event)
{
    // The event is always passed on, so the grid still handles its own resize.
    if (watched == m_gridObroty && event->type() == QEvent::Resize)
        fitTurnoverColumns();
    return TMDIForm::eventFilter(watched, event);
}

bool TStanyKasy2Form::FormKeyPress(QKeyEvent &event)
{
    // Only Enter without modifiers opens the menu. Any other key, and Enter with a modifier, goes
    // to the base form.
    if ((event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) && event.modifiers() == Qt::NoModifier) {
        m_popup->popup(mapToGlobal(QPoint(150, 100)));
        return true;
    }
    return TMDIForm::FormKeyPress(event);
}

int TStanyKasy2Form::firstOfThisDesk() const
{
    // Every desk numbers its documents from 1, so the first row may be another desk's.
    const db::RowSet &book = m_kasa->rowSet();
    // The column index is looked up once, outside the loop.
    const int desk = book.fieldIndex(QStringLiteral("NRKASY"));
    // Returns the first row whose NRKASY equals the login's desk, or 0 if there is none. For
    // example, desks 2, 1, 1 with login desk 1 give row 1.
    for (int row = 0; row < book.rowCount(); ++row)
        if (book.value(row, desk).toInt() == m_context.params.Login().DeskNo())
            return row;
    return 0;
}

std::optional<int> TStanyKasy2Form::focusedKasaRow() const
{
    const QModelIndex current = m_gridKasa->currentIndex();
    // Returns nullopt when nothing valid is focused, and every document action then does nothing.
    if (!current.isValid() || current.row() >= m_kasa->rowCount())
        return std::nullopt;
    return current.row();
}

void TStanyKasy2Form::NewDocument(std::int16_t kind)
{
    // The main window's checks of its own KP/KW actions.
    if (m_context.params.Login().CashierId() == 0) {
        // A login with cashier ID 0 is refused with a message. View mode and a read-only database
        // return silently below.
        ShowErrorMsg(QStringLiteral("Administrator nie może wykonywać transakcji !"));
        return;
    }
    if (m_context.viewMode || m_context.database.IsReadOnly())
        return;
    // Switching to the cash book first means the RefreshData after the dialog reloads the book,
    // because that tab is then current.
    m_pages->setCurrentIndex(kCashBookPage);
    {
        // The dialog is destroyed at the end of this block, before the refresh. The window
        // refreshes whatever the dialog's result.
        TPRForm entry(m_context, this);
        entry.Prepare(kind, Date());
        entry.exec();
    }
    RefreshData(false);
}

void TStanyKasy2Form::acChangeTextExecute()
{
    const std::optional<int> row = focusedKasaRow();
    if (!row || m_context.database.IsReadOnly())
        return;
    TOpisKWKPForm editor(this);
    editor.SetText(m_kasa->rowSet().value(*row, QStringLiteral("OPIS")).toString());
    if (editor.exec() != QDialog::Accepted)
        return;
    // The ID is read from the row as it was focused before the book is reloaded.
    m_kasaDb.UpdateDescription(m_kasa->rowSet().value(*row, QStringLiteral("ID")).toLongLong(), editor.GetText());
    // openCashBook moves focus to this desk's first document, so the edited row index is focused
    // again afterwards if it still exists.
    openCashBook();
    if (*row < m_kasa->rowCount())
        m_gridKasa->setCurrentIndex(m_kasa->index(*row, 0));
}

void TStanyKasy2Form::acUndoPLNExecute()
{
    const std::optional<int> row = focusedKasaRow();
    if (!row || m_context.database.IsReadOnly())
        return;
    const db::Row document = m_kasa->rowSet().row(*row);
    // A refusal from the data layer is shown and nothing is withdrawn.
    if (const std::optional<QString> refusal = m_data.DeleteRefusal(document)) {
        ShowErrorMsg(*refusal);
        return;
    }
    // Numbers start again at every desk: the question names whose document and how much.
    const QString label = data::CashDocumentLabel(
        std::int16_t(document.value(QStringLiteral("RODZAJ")).toInt()), document.value(QStringLiteral("NRTRANS")).toInt(),
        document.value(QStringLiteral("NRKASY")).toInt(), document.value(QStringLiteral("DATA")).toDate(),
        document.value(QStringLiteral("KWOTA")).value<Money>());
    // The question names the document's kind, number, desk, day and amount, because each desk
    // numbers its documents from 1.
    if (MsgDlg(QStringLiteral("Czy chcesz usunąć wskazana operację ?\n") + label, MsgDlgType::Confirmation,
               MsgDlgBtn::Yes | MsgDlgBtn::No, 0)
        != kMrYes)
        return;
    {
        // saving lives only for the withdrawal; its block ends before the refresh.
        const core::SaveLabel saving(QStringLiteral("wycofanie dokumentu kasowego"), QStringLiteral("Stan kasy"),
                                     data::CashAmountText(document.value(QStringLiteral("KWOTA")).value<Money>()));
        CashDocumentWithdrawal withdrawal(m_context.database, m_context.params);
        switch (withdrawal.Withdraw(document.value(QStringLiteral("ID")).toLongLong())) {
        // Each failure shows its own text and returns without refreshing, so the book stays as it
        // was. Only a completed withdrawal reloads the window.
        case CashDocumentWithdrawn::NotEnoughDeskCash:
            ShowErrorMsg(withdrawal.NotEnoughDeskCashText());
            return;
        case CashDocumentWithdrawn::LockConflict:
            ShowErrorMsg(core::NotDoneAnotherDeskHolds(QStringLiteral("Dokumentu nie wycofano")));
            return;
        case CashDocumentWithdrawn::WorkDayClosed:
            ShowErrorMsg(withdrawal.WorkDayClosedText());
            return;
        case CashDocumentWithdrawn::Withdrawn:
            break;
        }
    }
    RefreshData(false);
}

void TStanyKasy2Form::ExportJsonExecute()
{
    const std::optional<int> row = focusedKasaRow();
    if (!row)
        return;
    // Exports the focused cash book row, and the status bar then shows the export folder.
    m_viewModel.Export(m_kasa->rowSet().row(*row));
    StatusBar1()->showMessage(m_viewModel.ExportFolder());
}

} // namespace wx::cash
