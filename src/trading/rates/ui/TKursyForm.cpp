/*
 * The rate window builds its source, actions, buttons and grid, places the grid with its buttons
 * and an NBP page on two tabs, and then restores or writes the grid header layout in its ini file.
 * The destructor stores that layout again. RefreshData reopens the source for the shown day,
 * resets the model, reapplies wholesale-column visibility and sets the title. The F8 and print
 * actions first commit any open rate editor through the delegates, so typed text reaches the
 * source before it is read. The banded flag is read once in the constructor and selects the column
 * list, the header type and the ini section.
 */
#include "src/trading/rates/ui/TKursyForm.h"

#include "lib/widgets/BandedHeaderView.h"
#include "lib/base/DateTimeFormat.h"
#include "lib/base/ExceptionGuard.h"
#include "lib/widgets/GridViewSetup.h"
#include "lib/base/IniFile.h"
#include "lib/base/OvMsgBox.h"
#include "src/core/settings/TAppParams.h"
#include "src/printing/TextPrinting.h"
#include "src/trading/rates/ui/KursyGridModel.h"
#include "src/trading/rates/nbp/ui/NbpTablePage.h"
#include "src/trading/rates/TKursyWalut.h"
#include "src/trading/rates/ui/RateEditDelegate.h"

#include <QAction>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace wx::trading {

namespace {

using Column = KursyGridModel::Column;

const QString kHeaderKey = QStringLiteral("Header");
const QString kTitle = QStringLiteral("Tabela kursów z dnia %1");

// Bands are laid out back to back from column 0, and only the length of each column list is used.
// Waluta starts at 0 with 2 columns, Banknoty at 2 with 3, Bilon at 5 with 3 and Informacje at 8
// with 1. The total of 9 is what the assert compares with the view's column count.
QList<BandedHeaderView::Band> bandsOf(const QList<KursyGridModel::ColumnLayout> &columns)
{
    // Band captions over runs of the banded view's columns.
    const QList<std::pair<QString, QList<Column>>> bands = {
        {QStringLiteral("Waluta"), {Column::Waluta, Column::Nazwa}},
        {QStringLiteral("Banknoty"), {Column::Kursz, Column::Kurss, Column::MarzaBan}},
        {QStringLiteral("Bilon"), {Column::Kurszb, Column::Kurssb, Column::MarzaBil}},
        {QStringLiteral("Informacje"), {Column::Datazm}},
    };
    QList<BandedHeaderView::Band> result;
    int first = 0;
    for (const auto &[caption, bandColumns] : bands) {
        result.append({caption, first, int(bandColumns.size())});
        first += int(bandColumns.size());
    }
    Q_ASSERT(first == columns.size());
    return result;
}

// The order must match the runs in bandsOf, because bands are placed by position and not by
// column.
const QList<KursyGridModel::ColumnLayout> kBandedColumns = {
    {Column::Waluta, QStringLiteral("Waluta")},     {Column::Nazwa, QStringLiteral("Nazwa waluty")},
    {Column::Kursz, QStringLiteral("Kupno")},       {Column::Kurss, QStringLiteral("Sprzedaż")},
    {Column::MarzaBan, QStringLiteral("Marża %")},  {Column::Kurszb, QStringLiteral("Kupno")},
    {Column::Kurssb, QStringLiteral("Sprzedaż")},   {Column::MarzaBil, QStringLiteral("Marża %")},
    {Column::Datazm, QStringLiteral("Data zmiany")},
};

// The wholesale columns follow "Sprzedaż" and "Marża %".
const QList<KursyGridModel::ColumnLayout> kPlainColumns = {
    {Column::Gold, QStringLiteral("Rodzaj")},
    {Column::Waluta, QStringLiteral("Waluta")},
    {Column::Nazwa, QStringLiteral("Nazwa waluty")},
    {Column::Mnoznik, QStringLiteral("Kurs za X szt.")},
    {Column::Kursz, QStringLiteral("Kupno")},
    {Column::Kurss, QStringLiteral("Sprzedaż")},
    {Column::KurszHurt, QStringLiteral("Kupno hurt")},
    {Column::KurssHurt, QStringLiteral("Sprzedaż hurt")},
    {Column::MarzaBan, QStringLiteral("Marża %")},
    {Column::MarzaHurt, QStringLiteral("Marża hurtowa %")},
    {Column::Datazm, QStringLiteral("Zmiana")},
    {Column::Data, QStringLiteral("DATA")},
    {Column::Nrkasy, QStringLiteral("NRKASY")},
    {Column::Dpe, QStringLiteral("DPE")},
    {Column::Kasjer, QStringLiteral("Kasjer")},
};

// Clicking the button triggers the action, and each change of the action copies its enabled state
// to the button. The state at creation is not copied, which is why the constructor sets it once
// itself.
QPushButton *buttonFor(QAction *action, QWidget *parent, const char *name)
{
    auto *button = new QPushButton(action->text(), parent);
    button->setObjectName(QString::fromLatin1(name));
    QObject::connect(button, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
    return button;
}

} // namespace

TKursyForm::TKursyForm(core::IWorkDayCalendar &calendar, core::IDatabase &database, core::TAppParams &params,
                       core::IExportHandler &exportHandler, QWidget *parent)
    : TMDIForm(calendar, parent),
      m_database(database),
      m_params(params),
      m_exportHandler(exportHandler),
      m_source(database, params),
      m_banded(params.Param(core::param::kBandedRateGrid).GetAsBoolean()),
      m_pages(new QTabWidget(ClientArea())),
      m_grid(new QTableView),
      m_acDisplay(new QAction(QStringLiteral("F8 &Tablica"), this)),
      m_acWydrukTabeli(new QAction(QStringLiteral("&Wydruk"), this))
{
    setObjectName(QStringLiteral("KursyForm"));
    // Calling repaint paints the status bar at once, so each text is visible while the F8 run is
    // still working, before control returns to the event loop.
    m_infoWindow = {[this](const QString &text) {
                        StatusBar1()->showMessage(text);
                        StatusBar1()->repaint();
                    },
                    [this] { StatusBar1()->clearMessage(); }};

    m_acDisplay->setShortcut(Qt::Key_F8);
    // With window context, F8 fires from any widget in the window, including an open cell editor.
    m_acDisplay->setShortcutContext(Qt::WindowShortcut);
    // In a read-only database F8 stays off, and acDisplayExecute checks the same enabled state for
    // direct calls.
    m_acDisplay->setEnabled(!m_source.IsReadOnly());
    addAction(m_acDisplay);
    addAction(m_acWydrukTabeli);
    connectGuarded(m_acDisplay, &QAction::triggered, this, &TKursyForm::acDisplayExecute,
                   QStringLiteral("acDisplayExecute"));
    connectGuarded(m_acWydrukTabeli, &QAction::triggered, this, &TKursyForm::acWydrukTabeliExecute,
                   QStringLiteral("acWydrukTabeliExecute"));
    m_btnDisplay = buttonFor(m_acDisplay, this, "btnDisplay");
    m_btnWydruk = buttonFor(m_acWydrukTabeli, this, "btnWydruk");
    m_btnDisplay->setEnabled(m_acDisplay->isEnabled());

    // The grid must exist and be configured before it is placed on the first page below.
    buildGrid();

    auto *ratesPage = new QWidget;
    auto *pageLayout = new QVBoxLayout(ratesPage);
    pageLayout->addWidget(m_grid, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_btnDisplay);
    buttons->addWidget(m_btnWydruk);
    buttons->addStretch();
    pageLayout->addLayout(buttons);
    m_pages->addTab(ratesPage, QStringLiteral("&1. Kursy walut"));
    // The NBP page gets the login's work date once, not the day that RefreshData later opens.
    m_nbpPage = new NbpTablePage(database, params.Login().WorkDate());
    m_pages->addTab(m_nbpPage, QStringLiteral("&2. Kursy walut z NBP"));
    auto *clientLayout = new QVBoxLayout(ClientArea());
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->addWidget(m_pages);
    resize(1000, 560);

    // The layout file is written when there is none yet, so that it can be edited.
    if (QFileInfo::exists(GetIniFileName()))
        restoreGridLayout();
    else
        storeGridLayout();
    m_pages->setCurrentIndex(0);
}

// Storing on destruction keeps the column widths and order the user left for the next opening of
// the same view.
TKursyForm::~TKursyForm()
{
    storeGridLayout();
}

void TKursyForm::SetNbpDownloads(INbpDownloads *downloads)
{
    m_nbpPage->SetDownloads(downloads);
}

void TKursyForm::buildGrid()
{
    m_grid->setObjectName(QStringLiteral("gdKursy"));
    // The model takes its own copy of the chosen static list.
    const QList<KursyGridModel::ColumnLayout> &columns = m_banded ? kBandedColumns : kPlainColumns;
    m_model = new KursyGridModel(m_source, columns, this);
    // The banded header is installed before the model is set, so it already holds the bands when
    // the columns arrive.
    if (m_banded) {
        auto *header = new BandedHeaderView(m_grid);
        m_grid->setHorizontalHeader(header);
        header->setBands(bandsOf(columns));
    }
    m_grid->setModel(m_model);
    const bool readOnly = m_source.IsReadOnly();
    if (m_banded)
        SetupBandedGridView(*m_grid, false, readOnly, true, false);
    else
        SetupGridView(*m_grid, false, readOnly, true, false);
    SetGridEmptyText(*m_grid, QStringLiteral("<brak danych o kursach walut>"));
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();

    // The plain view types a thousands separator as the decimal one in its
    // banknote pair only.
    for (int index = 0; index < columns.size(); ++index) {
        const Column column = columns.at(index).column;
        if (!KursyGridModel::IsRate(column))
            continue;
        // Only the plain view's banknote buy and sell columns convert a typed thousands separator;
        // every other rate column gets a delegate without the conversion.
        const bool thousandsToDecimal = !m_banded && (column == Column::Kursz || column == Column::Kurss);
        auto *delegate = new RateEditDelegate(thousandsToDecimal, m_grid);
        // The list lets F8 and printing commit whichever delegate has an editor open.
        m_delegates.append(delegate);
        m_grid->setItemDelegateForColumn(index, delegate);
    }

    QHeaderView *header = m_grid->horizontalHeader();
    header->setDefaultSectionSize(90);
    // Both views contain Nazwa, so this index is always valid; the hidden and sized columns after
    // the early return exist only in the plain layout.
    header->resizeSection(m_model->ColumnIndex(Column::Nazwa), 180);
    if (m_banded)
        return;
    for (const Column hidden : {Column::Data, Column::Nrkasy, Column::Dpe, Column::Kasjer})
        m_grid->setColumnHidden(m_model->ColumnIndex(hidden), true);
    header->resizeSection(m_model->ColumnIndex(Column::Gold), 120);
    header->resizeSection(m_model->ColumnIndex(Column::Datazm), 150);
}

QString TKursyForm::gridSection() const
{
    // Separate sections stop one view's saved header state, made for a different column count,
    // from being restored into the other view.
    return m_banded ? QStringLiteral("gdKursyBanded") : QStringLiteral("gdKursy");
}

void TKursyForm::restoreGridLayout()
{
    const IniFile ini(GetIniFileName());
    // The header state is stored as hex text; a missing key gives an empty array, and the header
    // is then left as built.
    const QByteArray state = QByteArray::fromHex(ini.readString(gridSection(), kHeaderKey).toLatin1());
    if (!state.isEmpty())
        m_grid->horizontalHeader()->restoreState(state);
}

void TKursyForm::storeGridLayout() const
{
    IniFile ini(GetIniFileName());
    ini.writeString(gridSection(), kHeaderKey, QString::fromLatin1(m_grid->horizontalHeader()->saveState().toHex()));
    ini.save();
}

void TKursyForm::RefreshData(bool)
{
    // Painting is held back while the source reopens and the model resets, so the grid never
    // paints a half-changed state.
    setUpdatesEnabled(false);
    m_source.OpenRates(Date());
    m_model->Reload();
    setUpdatesEnabled(true);
    // The wholesale columns follow setting 109 whatever the stored layout says.
    if (!m_banded) {
        const bool wholesale = m_params.Param(core::param::kShowWholesalePrices).GetAsBoolean();
        for (const Column column : {Column::KurszHurt, Column::KurssHurt, Column::MarzaHurt})
            m_grid->setColumnHidden(m_model->ColumnIndex(column), !wholesale);
    }
    setWindowTitle(kTitle.arg(formatShortDate(Date())));
}

void TKursyForm::showEvent(QShowEvent *event)
{
    TMDIForm::showEvent(event);
    m_grid->setFocus();
    // When there is no current cell yet, the cursor starts on the first row's buy column, which
    // both layouts contain.
    if (!m_grid->currentIndex().isValid() && m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, m_model->ColumnIndex(Column::Kursz)));
}

void TKursyForm::acDisplayExecute()
{
    // This check guards direct calls while a run is in progress, because the action stays disabled
    // until the run ends.
    if (!m_acDisplay->isEnabled())
        return;
    // Committing first posts the rate still being typed, so the distribution reads it from the
    // source.
    for (RateEditDelegate *delegate : m_delegates)
        delegate->CommitOpenEditor();
    m_acDisplay->setEnabled(false);
    // The destructor turns F8 back on however the run ends, including when Run throws.
    struct EnableAtEnd {
        QAction *action;
        ~EnableAtEnd() { action->setEnabled(true); }
    } enable{m_acDisplay};
    RatesDistribution distribution(m_database, m_params, m_exportHandler);
    distribution.SetInfoWindow(m_infoWindow);
    distribution.SetRateLink(m_sendRatesToServer);
    if (const QString told = distribution.Run(m_source.Kursy()); !told.isEmpty())
        ShowInfoMsg(told);
}

void TKursyForm::acWydrukTabeliExecute()
{
    // The report is built from the database, so an open editor is committed first to have the
    // typed rate posted before printing.
    for (RateEditDelegate *delegate : m_delegates)
        delegate->CommitOpenEditor();
    TKursyWalut report(m_database, m_params);
    core::PrintTextReport(m_params, report, kTitle.arg(formatShortDate(Date())), QVariant(Date()), false, false,
                          false);
}

} // namespace wx::trading
