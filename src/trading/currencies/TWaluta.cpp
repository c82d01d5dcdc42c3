#include "src/trading/currencies/TWaluta.h"

#include <algorithm>

namespace wx::trading {

namespace {

const QString kWaluta = QStringLiteral("WALUTA");
const QString kKodWaluty = QStringLiteral("KODWALUTY");
const QString kNazwa = QStringLiteral("NAZWA");
const QString kPanstwo = QStringLiteral("PANSTWO");
const QString kMnoznik = QStringLiteral("MNOZNIK");
const QString kTablica = QStringLiteral("TABLICA");
const QString kTabela = QStringLiteral("TABELA");
const QString kGold = QStringLiteral("GOLD");
const QString kDpt = QStringLiteral("DPT");
const QString kDpe = QStringLiteral("DPE");

// A row without the column reads as if the column were Null.
QVariant columnOf(const db::Row &row, const QString &name)
{
    return row.fields().indexOf(name) < 0 ? QVariant() : row.value(name);
}

} // namespace

void TWaluta::Clear()
{
    *this = TWaluta();
}

QVariant TWaluta::ValueOr(const QVariant &value, const QVariant &defaultValue)
{
    return value.isNull() ? defaultValue : value;
}

void TWaluta::LoadFromDataSet(const db::Row &row)
{
    Clear();
    alternativeSymbol = ValueOr(columnOf(row, kKodWaluty), QString()).toString();
    name = ValueOr(columnOf(row, kNazwa), QString()).toString();
    country = ValueOr(columnOf(row, kPanstwo), QString()).toString();
    multiplier = ValueOr(columnOf(row, kMnoznik), -1).toInt();
    boardPosition = std::int16_t(ValueOr(columnOf(row, kTablica), 0).toInt());
    // A Null position or number of decimals is stored by older rows; it means 0.
    tablePosition = std::int16_t(ValueOr(columnOf(row, kTabela), 0).toInt());
    boardDecimals = ValueOr(columnOf(row, kDpt), 0).toInt();
    screenDecimals = ValueOr(columnOf(row, kDpe), 0).toInt();
    symbol = columnOf(row, kWaluta).toString();
    gold = columnOf(row, kGold).toString() == kGoldYes;
}

void TWaluta::SaveToDataSet(db::RowSet &dataSet, int row) const
{
    dataSet.setValue(row, kWaluta, symbol);
    dataSet.setValue(row, kKodWaluty, alternativeSymbol);
    dataSet.setValue(row, kNazwa, name);
    dataSet.setValue(row, kPanstwo, country);
    dataSet.setValue(row, kMnoznik, multiplier);
    dataSet.setValue(row, kTablica, boardPosition);
    dataSet.setValue(row, kTabela, tablePosition);
    dataSet.setValue(row, kGold, gold ? kGoldYes : kGoldNo);
    dataSet.setValue(row, kDpt, boardDecimals);
    dataSet.setValue(row, kDpe, screenDecimals);
}

std::int32_t TWaluta::MultiplierFromIndex(int index)
{
    std::int32_t multiplier = 1;
    for (int i = 0; i < std::min(index, kMultiplierCount - 1); ++i)
        multiplier *= 10;
    return multiplier;
}

int TWaluta::IndexFromMultiplier(std::int32_t multiplier)
{
    // 0 divides by ten for ever; ten to the seventh is beyond the list.
    if (multiplier <= 0)
        return 0;
    int index = 0;
    while (multiplier % 10 == 0 && index < kMultiplierCount - 1) {
        multiplier /= 10;
        ++index;
    }
    return index;
}

} // namespace wx::trading
