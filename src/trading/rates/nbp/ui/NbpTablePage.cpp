/*
 * Shows the NBP rows of the date in the date edit, with the download panel beside them. A date
 * change, or a download that stored anything, ends in Reload, which reads that date's rows into
 * the model again. SetDownloads gives the same downloader to the page and to the panel.
 */
#include "src/trading/rates/nbp/ui/NbpTablePage.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/ExceptionGuard.h"
#include "lib/base/NumberFormat.h"
#include "lib/widgets/GridViewSetup.h"
#include "platform/db/RowSetModel.h"
#include "src/trading/rates/nbp/ui/NbpDownloadPanel.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace wx::trading {

NbpTablePage::NbpTablePage(core::IDatabase &database, const QDate &date, QWidget *parent)
    : QWidget(parent),
      m_tables(database),
      m_edDate(new QDateEdit(date, this)),
      m_grid(new QTableView(this)),
      m_model(new db::RowSetModel(this)),
      m_panel(new NbpDownloadPanel(QStringLiteral("Od dnia:"), QStringLiteral("Do dnia:"),
                                   NbpDownloadPanel::ReversedPeriod::MoveEndToStart, this))
{
    setObjectName(QStringLiteral("NbpTablePage"));
    m_edDate->setObjectName(QStringLiteral("edNBPTabDate"));
    m_edDate->setCalendarPopup(true);
    m_grid->setObjectName(QStringLiteral("gdNbp"));
    // FIXINGDATE is shown as a short date. RATEA is shown with up to six decimals, and the cell is
    // empty when the value is null.
    m_model->setColumns({
        {QStringLiteral("FIXINGDATE"), QStringLiteral("Data tabeli"),
         [](const QVariant &value) { return formatShortDate(value.toDateTime().date()); }},
        {QStringLiteral("CURRENCY"), QStringLiteral("Waluta")},
        {QStringLiteral("RATEA"), QStringLiteral("Kurs średni"),
         [](const QVariant &value) { return value.isValid() ? formatNumber(QStringLiteral("0.######"), value.toDouble()) : QString(); }},
    });
    m_grid->setModel(m_model);
    SetupGridView(*m_grid, false, true, true, false);
    m_grid->verticalHeader()->hide();

    auto *dateRow = new QHBoxLayout;
    dateRow->addWidget(new QLabel(QStringLiteral("Wybierz datę tabeli:"), this));
    dateRow->addWidget(m_edDate);
    dateRow->addStretch();
    auto *tableColumn = new QVBoxLayout;
    tableColumn->addLayout(dateRow);
    tableColumn->addWidget(m_grid, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(tableColumn, 1);
    layout->addWidget(m_panel);

    connectGuarded(m_edDate, &QDateEdit::dateChanged, this, [this] { Reload(); },
                   QStringLiteral("edNBPTabDatePropertiesEditValueChanged"));
    // The panel calls this only after tables were stored; the date chosen here goes through
    // showDate.
    m_panel->SetOnDownloaded([this](std::optional<QDate> shown) {
        // The current table names no date: the newest one it stored is shown.
        if (!shown && m_downloads && !m_downloads->LastNbpDownloadResult().Tables.Dates().isEmpty())
            shown = QDate::fromString(m_downloads->LastNbpDownloadResult().Tables.Dates().last(), Qt::ISODate);
        // With no date at all, the page keeps its date and only reads the rows again.
        showDate(shown.value_or(m_edDate->date()));
    });
    Reload();
}

void NbpTablePage::SetDownloads(INbpDownloads *downloads)
{
    m_downloads = downloads;
    m_panel->SetDownloads(downloads);
}

void NbpTablePage::showDate(const QDate &date)
{
    // Setting a different valid date emits dateChanged, and its handler reloads. An invalid or
    // unchanged date emits nothing, so Reload is called directly to pick up the new rows.
    if (date.isValid() && date != m_edDate->date())
        m_edDate->setDate(date); // reloads
    else
        Reload();
}

void NbpTablePage::Reload()
{
    // Only IDSOURCE 2 rows are shown here, while the tables window shows rows of every source.
    m_model->setRowSet(m_tables.NbpTableOfDate(m_edDate->date()));
}

} // namespace wx::trading
