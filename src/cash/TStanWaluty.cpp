/*
 * Reads one stocktaking row into a TStanWaluty and derives the currency's closing quantity and
 * value from it. The local currency reverses the signs of buying and selling, because buying
 * foreign currency pays local money out.
 */
#include "src/cash/TStanWaluty.h"

#include "src/core/settings/TAppParams.h"

#include <cmath>

namespace wx::cash {

namespace {

Money moneyField(const db::Row &row, const char *name)
{
    const QVariant value = row.value(QString::fromLatin1(name));
    // A NULL column becomes a zero Money, so the sums below need no null checks.
    return value.isNull() ? Money() : value.value<Money>();
}

} // namespace

TStanWaluty TStanWaluty::FromRow(const db::Row &row)
{
    TStanWaluty s;
    s.Waluta = row.value(QStringLiteral("WALUTA")).toString().trimmed();
    s.Lokalna = s.Waluta == core::TAppParams::GetLocalCurrency();
    s.BO = moneyField(row, "BO");
    s.BOW = moneyField(row, "BOW");
    s.ZAK = moneyField(row, "ZAK");
    s.ZAKW = moneyField(row, "ZAKW");
    s.SPR = moneyField(row, "SPR");
    s.SPRW = moneyField(row, "SPRW");
    s.PRZ = moneyField(row, "PRZ");
    s.PRZW = moneyField(row, "PRZW");
    s.ROZ = moneyField(row, "ROZ");
    s.ROZW = moneyField(row, "ROZW");
    s.PROWIZJA_SPRZEDAZ = moneyField(row, "PROWIZJA_SPRZEDAZ");
    s.PROWIZJA_INNE = moneyField(row, "PROWIZJA_INNE");
    s.KSR = row.value(QStringLiteral("KSR")).toDouble();
    return s;
}

Money TStanWaluty::ClosingQuantity() const
{
    // With BO 100, ZAK 30, PRZ 0, SPR 50 and ROZ 10, the local currency gives 100 - 30 + 0 + 50 -
    // 10 = 110 and any other currency gives 100 + 30 + 0 - 50 - 10 = 70.
    return Lokalna ? BO - ZAK + PRZ + SPR - ROZ : BO + ZAK + PRZ - SPR - ROZ;
}

Money TStanWaluty::ClosingValue() const
{
    if (Lokalna)
        return BOW;
    // The product in ten-thousandths (the quantity taken whole, so that a tie
    // stays a tie), rounded half to even to four places.
    const double scaled = double(ClosingQuantity().scaled()) * KSR;
    return Money::fromScaled(std::int64_t(std::nearbyint(scaled)));
}

} // namespace wx::cash
