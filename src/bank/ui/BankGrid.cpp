/*
 * Builds the read-only grids of the bank windows and fills their cells. Money and prices get fixed
 * number patterns and are right-aligned, and typed numbers are turned back into values.
 */
#include "src/bank/ui/BankGrid.h"

#include "lib/base/NumberFormat.h"
#include "lib/widgets/GridViewSetup.h"

#include <QHeaderView>
#include <QTableWidget>

namespace wx::bank {

QTableWidget *NewBankGrid(const QString &name, const QStringList &headers, QWidget *parent)
{
    auto *grid = new QTableWidget(0, int(headers.size()), parent);
    grid->setObjectName(name);
    grid->setHorizontalHeaderLabels(headers);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    QFont headerFont = grid->horizontalHeader()->font();
    // The header font is two points smaller but at least 6. Example: 9 gives 7, and 7 gives 6.
    headerFont.setPointSize(std::max(6, headerFont.pointSize() - 2));
    grid->horizontalHeader()->setFont(headerFont);
    WidenColumnsToCaptions(*grid->horizontalHeader());
    return grid;
}

void SetTextCell(QTableWidget &grid, int row, int column, const QString &text)
{
    // The grid takes ownership of the new item and deletes any item it replaces.
    grid.setItem(row, column, new QTableWidgetItem(text));
}

void SetMoneyCell(QTableWidget &grid, int row, int column, Money value)
{
    auto *item = new QTableWidgetItem(formatNumber(QStringLiteral("###,###,##0.00"), value));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid.setItem(row, column, item);
}

void SetPriceCell(QTableWidget &grid, int row, int column, double value)
{
    // A price shows at least two decimals and up to six.
    auto *item = new QTableWidgetItem(formatNumber(QStringLiteral("##0.00####"), value));
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid.setItem(row, column, item);
}

std::optional<Money> ParseTypedMoney(const QString &text)
{
    return Money::parse(text.trimmed());
}

std::optional<double> ParseTypedDouble(const QString &text)
{
    QString plain = text.trimmed();
    // Accepts a decimal comma and digit-group spaces. Example: "1 234,5" becomes "1234.5" and
    // parses to 1234.5; text that still fails gives nothing.
    plain.replace(QLatin1Char(','), QLatin1Char('.'));
    plain.remove(QLatin1Char(' '));
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok ? std::optional(value) : std::nullopt;
}

} // namespace wx::bank
