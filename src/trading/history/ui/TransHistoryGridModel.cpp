/*
 * Presents the day's transaction rows as a flat twelve-column table for a grid view. setRowSet
 * swaps the whole row set inside a model reset. After that, every cell text, font and alignment is
 * computed on demand from the row set. Each call decodes its row again through
 * TransHistoryRow::From, so nothing is cached between calls.
 */
#include "src/trading/history/ui/TransHistoryGridModel.h"

#include "lib/base/NumberFormat.h"
#include "src/trading/history/TransHistoryRows.h"
#include "src/trading/receipts/RowValues.h"

#include <QFont>

namespace wx::trading {

namespace {

const QString kAmountMask = QStringLiteral("###,###,##0.00");

} // namespace

TransHistoryGridModel::TransHistoryGridModel(QObject *parent) : QAbstractTableModel(parent) {}

void TransHistoryGridModel::setRowSet(db::RowSet rows)
{
    // Replacing the rows inside a reset makes attached views drop their selection and read every
    // count again.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int TransHistoryGridModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: only the invisible root has children.
    return parent.isValid() ? 0 : m_rows.rowCount();
}

int TransHistoryGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kColumnCount;
}

QString TransHistoryGridModel::GiifKindText(int kind)
{
    switch (kind) {
    case 0: return QStringLiteral("nie dotyczy");
    case 1: return QStringLiteral("Osoba fizyczna");
    case 2: return QStringLiteral("Osoba prawna");
    // Any other kind shows an empty cell.
    default: return {};
    }
}

QString TransHistoryGridModel::text(int row, int column) const
{
    const TransHistoryRow line = TransHistoryRow::From(m_rows, row);
    const auto field = [&](const char *name) { return m_rows.value(row, QString::fromLatin1(name)); };
    switch (column) {
    case colKasa: return QString::number(line.desk);
    case colTrNum: return line.TrNum();
    case colWaluta: return field("WALUTA").toString();
    // The quantity lands in either the purchase or the sale column, depending on the line's kind;
    // the other column stays blank.
    case colZakup: return line.IsPurchase() ? formatNumber(kAmountMask, line.quantity) : QString();
    case colSprzedaz: return line.IsSale() ? formatNumber(kAmountMask, line.quantity) : QString();
    // The rate keeps four decimals, unlike the two of the amount columns.
    case colCena: return formatNumber(QStringLiteral("0.0000"), rateValue(field("CENA1")));
    case colWartosc: return formatNumber(kAmountMask, line.value);
    case colKasjer: return field("KASJER").toString();
    case colTyp: return QString::number(line.customerKind);
    case colFiscal: return QString::number(line.FiscalSign());
    // simplified() trims the name and collapses runs of whitespace into single spaces.
    case colKlient: return field("KLIENT_NAZWA").toString().simplified();
    case colGiif: return GiifKindText(line.giifKind);
    default: return {};
    }
}

QVariant TransHistoryGridModel::data(const QModelIndex &index, int role) const
{
    // Indexes past the current row set yield no data.
    if (!index.isValid() || index.row() >= m_rows.rowCount())
        return {};
    if (role == Qt::DisplayRole)
        return u' ' + text(index.row(), index.column()) + u' ';
    if (role == Qt::FontRole && TransHistoryRow::From(m_rows, index.row()).status == kTransCancelled) {
        QFont font;
        font.setStrikeOut(true);
        return font;
    }
    // The range colZakup..colWartosc covers purchase, sale, rate and value. It relies on the enum
    // keeping those four columns adjacent.
    if (role == Qt::TextAlignmentRole && index.column() >= colZakup && index.column() <= colWartosc)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TransHistoryGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // The captions follow the Column enum one to one, so a new column needs its caption at the
    // same position.
    static const char *const captions[] = {"Nr kasy", "Nr trans.", "Waluta", "Zakup", "Sprzedaż", "Cena jednostkowa",
                                           "Wartość", "Kasjer", "Typ", "F", "Klient", "Giif"};
    return section >= 0 && section < kColumnCount ? QString::fromUtf8(captions[section]) : QVariant();
}

} // namespace wx::trading
