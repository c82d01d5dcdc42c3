/*
 * A read-only table model over the transaction's lines. It reads them through a kept reference on
 * each call and holds no copy of its own. Refresh resets the model, so attached views drop their
 * cached rows and ask again for the list's present contents. Each cell is formatted text.
 */
#include "src/trading/retail/ui/TransLinesModel.h"

#include "lib/base/NumberFormat.h"
#include "src/trading/retail/TransLineList.h"

#include <QStringList>

namespace wx::trading {

namespace {

QString kindText(LineKind kind)
{
    static const QStringList texts = {QStringLiteral("brak"),        QStringLiteral("zakup dewiz"),
                                      QStringLiteral("sprzedaż dewiz"), QStringLiteral("przychód"),
                                      QStringLiteral("rozchód"),     QStringLiteral("wpłata dewiz"),
                                      QStringLiteral("wypłata dewiz")};
    // The kind's numeric value indexes the list. A value past its end gives an empty text through
    // QStringList::value.
    return texts.value(static_cast<int>(kind));
}

// Every cell text ends with a blank, away from the grid line.
QString cellText(const TransLine &line, int column)
{
    switch (column) {
    case TransLinesModel::KindColumn: return kindText(line.kind);
    case TransLinesModel::CurrencyColumn: return line.currency + u' ';
    // Quantity shows up to two decimals, price up to six, and value exactly two.
    case TransLinesModel::QuantityColumn: return formatNumber(QStringLiteral(",0.##;-,0.##"), line.quantity) + u' ';
    case TransLinesModel::PriceColumn: return formatNumber(QStringLiteral(",0.######;-,0.######"), line.price) + u' ';
    case TransLinesModel::ValueColumn: return formatNumber(QStringLiteral(",0.00;-,0.00"), line.Value()) + u' ';
    default: return {};
    }
}

} // namespace

TransLinesModel::TransLinesModel(const TransLineList &lines, QObject *parent)
    : QAbstractTableModel(parent), m_lines(lines)
{
}

void TransLinesModel::Refresh()
{
    // An empty reset pair is enough because the data lives in the list. The reset makes views ask
    // again for the row count and every cell.
    beginResetModel();
    endResetModel();
}

int TransLinesModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : m_lines.Count();
}

int TransLinesModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TransLinesModel::data(const QModelIndex &index, int role) const
{
    // Rows past the list's current count give no data, for example when a view asks after lines
    // were removed but before Refresh.
    if (!index.isValid() || index.row() >= m_lines.Count())
        return {};
    switch (role) {
    case Qt::DisplayRole: return cellText(m_lines.At(index.row()), index.column());
    case Qt::TextAlignmentRole:
        // The kind is a number in the table, aligned as the numbers are.
        return int(index.column() == CurrencyColumn ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
    default: return {};
    }
}

QVariant TransLinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles fall back to the base class, which numbers the rows.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QStringList captions = {QStringLiteral("Rodzaj operacji"), QStringLiteral("Waluta"),
                                         QStringLiteral("Ilość"), QStringLiteral("Cena za 1 szt."),
                                         QStringLiteral("Wartość")};
    // Captions follow the Column order. A section past them gives an empty caption.
    return captions.value(section);
}

} // namespace wx::trading
