/*
 * Builds the desk-stock grid's columns and lets the cashier edit only two of them, BO and
 * STAN_FAKT, and only while the model is editable. setData parses the typed text into the row set
 * and records the changed row and columns, so the settlement window can post or cancel the edit
 * later. data gives editors plain two-decimal text and keeps the difference cell blank until a
 * count exists.
 */
#include "src/cash/ui/DeskStockModel.h"

#include "lib/base/Money.h"
#include "src/cash/ui/CashGridFormats.h"

namespace wx::cash {

DeskStockModel::DeskStockModel(QObject *parent) : RowSetModel(parent)
{
    const auto amount = [](const QVariant &v) { return AmountCell(v); };
    // The order here fixes the column numbers the rest relies on. BO must stay second (kBoColumn
    // 1), STAN_FAKT tenth (kCountedColumn 9) and ROZNICA eleventh (kDifferenceColumn 10). WALUTA
    // has no formatter, so it shows its value unchanged.
    setColumns({{QStringLiteral("WALUTA"), QStringLiteral("Waluta")},
                {QStringLiteral("BO"), QStringLiteral("Stan początkowy"), amount},
                {QStringLiteral("ZAK"), QStringLiteral("Zakup"), amount},
                {QStringLiteral("SPR"), QStringLiteral("Sprzedaż"), amount},
                {QStringLiteral("KP"), QStringLiteral("Wpłaty KP"), amount},
                {QStringLiteral("KW"), QStringLiteral("Wypłaty KW"), amount},
                {QStringLiteral("TRP"), QStringLiteral("Transfer +"), amount},
                {QStringLiteral("TRW"), QStringLiteral("Transfer -"), amount},
                {QStringLiteral("BZ"), QStringLiteral("Stan aktualny"), amount},
                {QStringLiteral("STAN_FAKT"), QStringLiteral("Stan policzony"), amount},
                {QStringLiteral("ROZNICA"), QStringLiteral("Różnica"), amount}});
}

Qt::ItemFlags DeskStockModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = RowSetModel::flags(index);
    // m_editable starts true and changes only through SetEditable. Every other column stays
    // read-only in either case.
    if (m_editable && (index.column() == kBoColumn || index.column() == kCountedColumn))
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant DeskStockModel::data(const QModelIndex &index, int role) const
{
    // The editor gets Money::toString(2) instead of the grid's masked text, and an empty string
    // for Null.
    if (role == Qt::EditRole && (index.column() == kBoColumn || index.column() == kCountedColumn)) {
        const QVariant value = rowSet().value(index.row(), fieldOfColumn(index.column()));
        return value.isNull() ? QString() : value.value<Money>().toString(2);
    }
    // A Null STAN_FAKT blanks ROZNICA, whatever the row set holds in it.
    if (role == Qt::DisplayRole && index.column() == kDifferenceColumn
        && rowSet().value(index.row(), fieldOfColumn(kCountedColumn)).isNull())
        return QString();
    return RowSetModel::data(index, role);
}

bool DeskStockModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Re-checking flags refuses other columns and a read-only model, even when a caller bypasses
    // the view.
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString text = value.toString().trimmed();
    QVariant stored;
    // Cleared text has its own rule: BO becomes a zero amount, while STAN_FAKT keeps the
    // default-constructed QVariant, which is Null.
    if (!text.isEmpty()) {
        const std::optional<Money> amount = Money::parse(text);
        if (!amount)
            return false;
        stored = QVariant::fromValue(*amount);
    } else if (index.column() == kBoColumn) {
        stored = QVariant::fromValue(Money());
    }
    setFieldValue(index.row(), rowSet().fields().at(fieldOfColumn(index.column())).name, stored);
    // Only one row is tracked. For example, editing BO in row 2 and then STAN_FAKT in row 3 leaves
    // EditedRow 3 with only column 9 marked.
    if (m_editedRow != index.row())
        m_editedColumns.clear();
    m_editedRow = index.row();
    m_editedColumns.insert(index.column());
    emit EditingChanged(true);
    return true;
}

} // namespace wx::cash
