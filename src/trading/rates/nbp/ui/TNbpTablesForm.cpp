/*
 * A dialog with every stored fixing date on the left and the chosen date's rows on the right, plus
 * the download panel and a close button. Moving the current row of the dates grid shows that
 * date's table. A download that stored anything reopens the whole list, which selects the newest
 * date again. The window's placement is restored after it is built and saved in the destructor.
 */
#include "src/trading/rates/nbp/ui/TNbpTablesForm.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/ExceptionGuard.h"
#include "lib/base/NumberFormat.h"
#include "lib/widgets/GridViewSetup.h"
#include "lib/widgets/WindowStateStore.h"
#include "platform/db/RowSetModel.h"
#include "src/trading/rates/nbp/ui/NbpDownloadPanel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace wx::trading {

namespace {

// Both grids get the same setup: whole rows, single selection and no row numbers, so the dates
// grid has at most one current date.
QTableView *grid(const char *name, db::RowSetModel *model, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setObjectName(QString::fromLatin1(name));
    view->setModel(model);
    SetupGridView(*view, false, true, true, false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->hide();
    return view;
}

} // namespace

TNbpTablesForm::TNbpTablesForm(core::IDatabase &database, INbpDownloads *downloads, QWidget *parent)
    : TDefDlgForm(parent),
      m_tables(database),
      m_dates(new db::RowSetModel(this)),
      m_table(new db::RowSetModel(this)),
      m_lbTitle(new QLabel(QStringLiteral("Wybierz tabelę"), this)),
      m_panel(new NbpDownloadPanel(QStringLiteral("Pobierz od dnia:"), QStringLiteral("Pobierz do dnia:"),
                                   NbpDownloadPanel::ReversedPeriod::DisableButton, this)),
      m_btnZamknij(new QPushButton(QStringLiteral("Zamknij"), this))
{
    setObjectName(QStringLiteral("NbpTablesForm"));
    setWindowTitle(QStringLiteral("Tabele kursów NBP"));
    m_dates->setColumns({{QStringLiteral("FIXINGDATE"), QStringLiteral("Data tabeli"),
                          [](const QVariant &value) { return formatShortDate(value.toDateTime().date()); }}});
    m_table->setColumns({
        {QStringLiteral("CURRENCY"), QStringLiteral("Waluta")},
        {QStringLiteral("PRICEDIV"), QStringLiteral("Cena za szt.")},
        {QStringLiteral("RATEA"), QStringLiteral("Kurs średni"),
         [](const QVariant &value) {
             // RATEA is shown with grouping and two to six decimals, and the cell is empty when
             // the value is null.
             return value.isValid() ? formatNumber(QStringLiteral("#,##0.00####"), value.toDouble()) : QString();
         }},
    });
    m_gdDates = grid("gdDates", m_dates, this);
    m_gdTable = grid("gdTable", m_table, this);
    m_lbTitle->setObjectName(QStringLiteral("lbTitle"));
    m_btnZamknij->setObjectName(QStringLiteral("btnZamknij"));
    m_panel->SetDownloads(downloads);
    // The date the panel passes is ignored: the list is read again and jumps to its newest date.
    m_panel->SetOnDownloaded([this](std::optional<QDate>) { ReopenDates(); });
    connect(m_btnZamknij, &QPushButton::clicked, this, &QDialog::reject);
    // currentRowChanged fires on every change of the current row, whether by mouse, keys or
    // setCurrentIndex.
    connectGuarded(m_gdDates->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                   [this] { showTableOfCurrentDate(); }, QStringLiteral("DatesAfterScroll"));

    auto *tableColumn = new QVBoxLayout;
    tableColumn->addWidget(m_lbTitle);
    tableColumn->addWidget(m_gdTable, 1);
    auto *sideColumn = new QVBoxLayout;
    sideColumn->addWidget(m_panel, 1);
    sideColumn->addWidget(m_btnZamknij);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_gdDates);
    layout->addLayout(tableColumn, 1);
    layout->addLayout(sideColumn);
    resize(820, 520);

    // The list is read while the form is built, so the newest table is shown when it opens.
    ReopenDates();
    RestoreFormPlacement(*this);
}

TNbpTablesForm::~TNbpTablesForm()
{
    SaveFormPlacement(*this);
}

void TNbpTablesForm::ReopenDates()
{
    m_dates->setRowSet(m_tables.TableDates());
    // Setting row 0 fires currentRowChanged only when the row actually changes. The direct call
    // below covers a row that was already 0 and an empty list.
    if (m_dates->rowCount() > 0)
        m_gdDates->setCurrentIndex(m_dates->index(0, 0));
    showTableOfCurrentDate();
}

void TNbpTablesForm::showTableOfCurrentDate()
{
    m_lbTitle->setText(QStringLiteral("Wybierz tabelę"));
    const int row = m_gdDates->currentIndex().row();
    // With no current row, as in an empty list, the table is cleared and the title stays "Wybierz
    // tabelę".
    if (row < 0 || row >= m_dates->rowCount()) {
        m_table->setRowSet(db::RowSet());
        return;
    }
    // The date is read from the row set, not from the formatted cell text.
    const QDate date = m_dates->rowSet().value(row, QStringLiteral("FIXINGDATE")).toDateTime().date();
    m_table->setRowSet(m_tables.TableOfDate(date));
    m_lbTitle->setText(QStringLiteral("Tabela z dnia ") + formatShortDate(date));
}

} // namespace wx::trading
