/*
 * Checks TdmTransLines, the view of a transaction's lines whose totals PozTransChecks sets against
 * the cash and stock. PlnOutflowTotal gives the PLN paid out by purchases less the PLN taken in by
 * sales, and SaleQuantityTotal the quantity of one currency sold. Built with a line index, it
 * leaves that line, the one being replaced, out of the totals of its own currency only. The last
 * test runs PozTransChecks over it, so a sale already entered pays for part of a new purchase.
 */
#include "src/trading/retail/PozTransChecks.h"
#include "src/trading/retail/PozTransLine.h"
#include "src/trading/retail/TdmTransLines.h"

#include "trading/retail/TransTest.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;

namespace {

class TdmTransLinesTest : public TransTest {};

TEST_F(TdmTransLinesTest, TotalsCoverEveryLineOfTheirKind)
{
    trading::TdmTransLines lines(trans);
    lines.AppendLine({trading::LineKind::Purchase, "USD", Money::fromUnits(10), 4.0, false});
    lines.AppendLine({trading::LineKind::Purchase, "EUR", Money::fromUnits(2), 4.5, false});
    lines.AppendLine({trading::LineKind::Sale, "USD", Money::fromUnits(3), 4.1, false});
    lines.AppendLine({trading::LineKind::Sale, "USD", Money::fromUnits(4), 4.1, false});
    lines.AppendLine({trading::LineKind::Sale, "EUR", Money::fromUnits(1), 4.6, false});
    // Purchases 10 × 4 + 2 × 4.5 = 49, sales 7 × 4.1 + 1 × 4.6 = 33.30, net 15.70; GBP has no
    // line, so nothing is left out.
    EXPECT_EQ(lines.PlnOutflowTotal("GBP"), *Money::parse(QStringLiteral("15.7"))); // 49 bought, 33.30 sold
    EXPECT_EQ(lines.SaleQuantityTotal("USD"), Money::fromUnits(7));
    EXPECT_EQ(lines.SaleQuantityTotal("EUR"), Money::fromUnits(1));
    EXPECT_EQ(lines.SaleQuantityTotal("GBP"), Money());
}

TEST_F(TdmTransLinesTest, TheLineANewOneReplacesIsLeftOutOfItsCurrencysTotals)
{
    trans.AppendLine(trading::LineKind::Purchase, "USD", 4.0, Money::fromUnits(10));
    trans.AppendLine(trading::LineKind::Purchase, "EUR", 4.5, Money::fromUnits(2));
    trans.AppendLine(trading::LineKind::Sale, "GBP", 5.0, Money::fromUnits(3));
    // Index 0 is the USD purchase: for USD the total is 9 − 15 = −6, while for EUR all three lines
    // count, 40 + 9 − 15 = 34.
    const trading::TdmTransLines replacingUsd(trans, 0);
    EXPECT_EQ(replacingUsd.PlnOutflowTotal("USD"), Money::fromUnits(-6)); // only the EUR purchase stays
    EXPECT_EQ(replacingUsd.PlnOutflowTotal("EUR"), Money::fromUnits(34)); // a EUR line replaces nothing
    const trading::TdmTransLines replacingGbp(trans, 2);
    EXPECT_EQ(replacingGbp.SaleQuantityTotal("GBP"), Money());
    EXPECT_EQ(trading::TdmTransLines(trans).SaleQuantityTotal("GBP"), Money::fromUnits(3));
}

// The line dialog's cash check over the module's own lines: a sale entered
// before pays for part of the next purchase. Desk 1 holds 9170 PLN.
TEST_F(TdmTransLinesTest, APurchaseNeedsOnlyWhatTheTransactionPaysOutNet)
{
    // Sets the day's rates so a USD purchase at 4.0 stays within the tolerance and only the cash
    // decides.
    exec("update KURSY set KURSZ = 4, KURSS = 4.4 where DATA = '2024-06-03'");
    trans.AppendLine(trading::LineKind::Purchase, "USD", 4.0, Money::fromUnits(1000)); // 4000 paid out
    trans.AppendLine(trading::LineKind::Sale, "EUR", 4.4, Money::fromUnits(100));  // 440 paid in: 5610 left for the next purchase
    const struct {
        const char *quantity;
        bool accepted;
    } cases[] = {{"1402.51", false}, {"1402.5", true}}; // an accepted line stays: it comes last
    for (const auto &c : cases) {
        SCOPED_TRACE(c.quantity);
        const auto shownBefore = scripted.count();
        trading::TdmTransLines lines(trans);
        // The threshold rule always returns 1, so it never stops the line.
        trading::PozTransChecks checks(service, params, lines, [](Money) { return quint8(1); });
        checks.SetKind(trading::LineKind::Purchase);
        checks.SetDate(kTransDay);
        int usd = -1;
        for (std::size_t i = 0; i < checks.Currencies().size(); ++i)
            if (checks.Currencies()[i].currency == QStringLiteral("USD"))
                usd = int(i);
        checks.SelectCurrency(usd);
        EXPECT_EQ(checks.Check(*Money::parse(QString::fromLatin1(c.quantity)), 4.0).accepted, c.accepted);
        EXPECT_EQ(scripted.count() - shownBefore, c.accepted ? 0 : 1);
    }
}

} // namespace
