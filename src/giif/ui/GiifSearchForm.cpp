/*
 * Builds a picker dialog over the rows that one SQL select returns. The rows are kept in m_rows,
 * copied as text into a QStandardItemModel and shown through a QSortFilterProxyModel that filters
 * on every column. Each cell stores its row's index in m_rows, so choose() can map the filtered
 * current index back and take the original db::Row rather than the text shown. Typing in the
 * filter filters again, moves the current row to the first match and enables "&Wybierz" only while
 * a row remains. The two subclasses supply only the caption, the select and the object name.
 */
#include "src/giif/ui/GiifSearchForm.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/widgets/GridViewSetup.h"
#include "src/core/sql/TSqlDataHelper.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace wx::giif {

GiifSearchForm::GiifSearchForm(core::IDatabase &database, const QString &caption, const QString &sql,
                               QWidget *parent)
    : TDefDlgForm(parent), m_model(new QStandardItemModel(this)), m_filter(new QSortFilterProxyModel(this)),
      m_edFilter(new QLineEdit(this)), m_grid(new QTableView(this)),
      m_btnChoose(new QPushButton(QStringLiteral("&Wybierz"), this))
{
    setWindowTitle(caption);
    resize(900, 500);
    // Each read runs in a short transaction of its own, committed at once.
    core::TSqlDataHelper sql_(database);
    // All rows are read at once. The headers come from the first row's field names, so an empty
    // result leaves the grid without headers.
    m_rows = sql_.SelectRows(sql);
    if (!m_rows.isEmpty()) {
        QStringList headers;
        for (const db::FieldInfo &field : m_rows.first().fields().all())
            headers.append(field.name);
        m_model->setHorizontalHeaderLabels(headers);
    }
    for (int r = 0; r < m_rows.size(); ++r) {
        QList<QStandardItem *> items;
        for (int c = 0; c < m_rows.at(r).size(); ++c) {
            const QVariant &value = m_rows.at(r).value(c);
            // Dates are shown year first in ISO form, and every other value uses QVariant's own
            // text.
            auto *item = new QStandardItem(value.typeId() == QMetaType::QDate ? value.toDate().toString(Qt::ISODate)
                                                                               : value.toString());
            // Every cell of the row carries the row's index in m_rows. choose() reads it back
            // after the proxy has hidden or reordered rows.
            item->setData(r, Qt::UserRole);
            items.append(item);
        }
        m_model->appendRow(items);
    }
    m_filter->setSourceModel(m_model);
    // Column -1 makes the proxy test every column, so a match in any cell keeps the row.
    m_filter->setFilterKeyColumn(-1);
    m_filter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setModel(m_filter);
    SetupGridView(*m_grid, true, true, false, false);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_edFilter->setObjectName(QStringLiteral("edFilter"));
    m_edFilter->setPlaceholderText(QStringLiteral("kliknij aby rozpocząć wyszukiwanie"));
    // Neither button becomes the default when it gets focus.
    m_btnChoose->setAutoDefault(false);
    auto *cancel = new QPushButton(QStringLiteral("Anuluj"), this);
    cancel->setAutoDefault(false);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnChoose);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_edFilter);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    connect(m_edFilter, &QLineEdit::textChanged, this, [this](const QString &text) {
        // The match is on a fixed string, trimmed and case-insensitive. Typing " ABC " keeps each
        // row with "abc" anywhere in any cell.
        m_filter->setFilterFixedString(text.trimmed());
        // The first match becomes current, so "&Wybierz" takes it without a click in the grid.
        if (m_filter->rowCount() > 0)
            m_grid->setCurrentIndex(m_filter->index(0, 0));
        updateChoose();
    });
    connectGuarded(m_btnChoose, &QPushButton::clicked, this, &GiifSearchForm::choose, "btnChoose");
    connect(m_grid, &QTableView::doubleClicked, this, [this] { choose(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    if (m_filter->rowCount() > 0)
        m_grid->setCurrentIndex(m_filter->index(0, 0));
    updateChoose();
}

void GiifSearchForm::updateChoose() { m_btnChoose->setEnabled(m_filter->rowCount() > 0); }

void GiifSearchForm::choose()
{
    const QModelIndex current = m_grid->currentIndex();
    // When the filter leaves no rows there is nothing to take, and the dialog stays open.
    if (m_filter->rowCount() == 0)
        return;
    // With no current index, the first filtered row is taken.
    const QModelIndex row = current.isValid() ? current : m_filter->index(0, 0);
    // The filtered index is mapped to the source model, and the row number stored with it selects
    // the db::Row kept from the select.
    m_chosen = m_rows.at(m_filter->mapToSource(row).data(Qt::UserRole).toInt());
    // The dialog closes as accepted, with Chosen() now set.
    accept();
}

TGiifFizycznaSearchForm::TGiifFizycznaSearchForm(core::IDatabase &database, QWidget *parent)
    : GiifSearchForm(database, QStringLiteral("Wyszukiwanie osób fizycznych"),
                     QStringLiteral("select * from GIIF_FIZYCZNA order by NAZWISKO, IMIE, ID"), parent)
{
    setObjectName(QStringLiteral("TGiifFizycznaSearchForm"));
}

TGiifPrawnaSearchForm::TGiifPrawnaSearchForm(core::IDatabase &database, QWidget *parent)
    : GiifSearchForm(database, QStringLiteral("Szukanie firmy"),
                     QStringLiteral("select * from GIIF_PRAWNA order by NAZWAPODMIOTU, ID"), parent)
{
    setObjectName(QStringLiteral("TGiifPrawnaSearchForm"));
}

} // namespace wx::giif
