// The reference model against hand-computed figures, so that it can be trusted
// as the oracle of the engine tests.
#include "support/LedgerModel.h"
#include "WorkedCases.h"

#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;

namespace {

const QDate kMon(2024, 3, 4);
const QDate kTue(2024, 3, 5);
const QDate kWed(2024, 3, 6);

LedgerLine line(qint64 trid, const QDate &day, int kind, const char *currency,
                const char *quantity, const char *value, int desk = 1)
{
    LedgerLine l;
    l.trid = trid;
    l.linkId = trid;
    l.day = day;
    l.desk = desk;
    l.kind = kind;
    l.currency = QString::fromLatin1(currency);
    l.quantity = M(quantity);
    l.value = M(value);
    return l;
}

} // namespace

TEST(LedgerModel, DayRuleGivesTheWorkedFigures)
{
    for (const auto &c : stockDayCases()) {
        SCOPED_TRACE(c.name);
        const StockFigures got = deriveClosing(stockInput(c));
        const StockFigures want = stockExpected(c);
        EXPECT_EQ(got.bz, want.bz);
        EXPECT_EQ(got.bzw, want.bzw);
        EXPECT_EQ(got.kosztSprzedaz, want.kosztSprzedaz);
        EXPECT_EQ(got.kosztInne, want.kosztInne);
        EXPECT_EQ(got.prowizjaSprzedaz, want.prowizjaSprzedaz);
        EXPECT_EQ(got.prowizjaInne, want.prowizjaInne);
        EXPECT_DOUBLE_EQ(got.kursSredni, want.kursSredni);
        // closing = opening + movements, for quantity and value
        EXPECT_EQ(got.bz, got.bo + got.zak + got.prz - got.spr - got.roz);
        EXPECT_EQ(got.bzw, got.bow + got.zakw + got.przw - got.kosztSprzedaz - got.kosztInne);
    }
}

TEST(LedgerModel, DeskRowClosingAndDifference)
{
    for (const auto &c : deskRowCases()) {
        SCOPED_TRACE(c.name);
        const DeskTurnovers t{M(c.zak), M(c.spr), M(c.kp), M(c.kw), M(c.trp), M(c.trw)};
        const Money bz = deskClosing(c.local, M(c.bo), t);
        EXPECT_EQ(bz, M(c.bz));
        const Money counted = c.stanFakt ? M(c.stanFakt) : Money();
        EXPECT_EQ(counted - bz, M(c.roznica));
    }
}

TEST(LedgerModel, ProportionRoundsHalfAwayFromZero)
{
    struct Case { const char *x, *num, *den, *want; };
    const Case cases[] = {
        {"1", "1", "3", "0.3333"},        {"2", "1", "3", "0.6667"},
        {"0.0001", "1", "2", "0.0001"},   {"-0.0001", "1", "2", "-0.0001"},
        {"150", "607.5", "150", "607.5"}, {"1000000", "4123456.789", "1000000", "4123456.789"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(proportion(M(c.x), M(c.num), M(c.den)), M(c.want)) << c.x << " * " << c.num << " / " << c.den;
}

TEST(LedgerModel, BackDatedPurchaseRaisesEveryLaterDay)
{
    LedgerModel model;
    model.lines.push_back(line(1, kMon, kPurchase, "USD", "100", "400"));
    model.lines.push_back(line(2, kWed, kSale, "USD", "50", "210"));
    const auto before = model.stock(QStringLiteral("USD"), {kMon, kTue, kWed});

    model.lines.push_back(line(3, kMon, kPurchase, "USD", "100", "420"));
    const auto after = model.stock(QStringLiteral("USD"), {kMon, kTue, kWed});

    EXPECT_EQ(after.at(kTue).bo, before.at(kTue).bo + M("100"));
    EXPECT_EQ(after.at(kTue).bow, M("820"));
    // Wednesday's sale is now costed at 4.10 instead of 4.00
    EXPECT_EQ(after.at(kWed).kosztSprzedaz, M("205"));
    EXPECT_EQ(after.at(kWed).bz, M("150"));
    EXPECT_EQ(after.at(kWed).bzw, M("615"));
}

TEST(LedgerModel, BackDatedCashDocumentRaisesFundsOfAllLaterDays)
{
    LedgerModel model;
    model.lines.push_back(line(1, kWed, kSale, "USD", "10", "45"));
    const auto before = model.funds({kMon, kTue, kWed});

    model.docs.push_back({1, kMon, 1, 1, M("500"), 0, true});
    const auto after = model.funds({kMon, kTue, kWed});
    for (const QDate &d : {kMon, kTue, kWed})
        EXPECT_EQ(after.at(d).bz, before.at(d).bz + M("500")) << d.toString(Qt::ISODate).toStdString();
}

TEST(LedgerModel, FundsFollowPurchasesSalesAndDocuments)
{
    // opening 5000, purchase 400, sale 225, KP 1000, KW 200: closing 5625
    LedgerModel model;
    model.setStocktaking(2024, QStringLiteral("PLN"), M("5000"), M("5000"));
    model.lines.push_back(line(1, kMon, kPurchase, "USD", "100", "400"));
    model.lines.push_back(line(2, kMon, kSale, "EUR", "50", "225"));
    model.docs.push_back({1, kMon, 1, 1, M("1000"), 0, true});
    model.docs.push_back({2, kMon, 1, 2, M("200"), 0, true});
    const FundsFigures f = model.funds({kMon}).at(kMon);
    EXPECT_EQ(f.bo, M("5000"));
    EXPECT_EQ(f.zak, M("400"));
    EXPECT_EQ(f.spr, M("225"));
    EXPECT_EQ(f.prz, M("1000"));
    EXPECT_EQ(f.roz, M("200"));
    EXPECT_EQ(f.bz, M("5625"));
}

TEST(LedgerModel, CancelRestoresThePreviousState)
{
    LedgerModel model;
    model.lines.push_back(line(1, kMon, kPurchase, "USD", "100", "400"));
    model.lines.push_back(line(2, kMon, kSale, "USD", "30", "126"));
    const auto stockBefore = model.stock(QStringLiteral("USD"), {kMon, kTue});
    const auto fundsBefore = model.funds({kMon, kTue});
    const auto deskBefore = model.desk(1, kMon, QStringLiteral("PLN"));

    model.lines.push_back(line(3, kMon, kPurchase, "USD", "55.5", "233.1"));
    model.docs.push_back({7, kMon, 1, 2, M("233.1"), 3, true});
    EXPECT_NE(model.stock(QStringLiteral("USD"), {kMon, kTue}), stockBefore);

    EXPECT_EQ(model.cancelLink(3), 1);
    EXPECT_EQ(model.cancelLink(3), 0);
    EXPECT_EQ(model.stock(QStringLiteral("USD"), {kMon, kTue}), stockBefore);
    EXPECT_EQ(model.funds({kMon, kTue}), fundsBefore);
    EXPECT_EQ(model.desk(1, kMon, QStringLiteral("PLN")), deskBefore);
}

TEST(LedgerModel, StocktakingOpensTheYear)
{
    const QDate dec(2023, 12, 29);
    const QDate jan(2024, 1, 2);
    LedgerModel model;
    model.lines.push_back(line(1, dec, kPurchase, "USD", "100", "400"));
    model.lines.push_back(line(2, dec, kPurchase, "EUR", "10", "45"));

    // without a stocktaking the year carries the last day over
    EXPECT_EQ(model.stock(QStringLiteral("USD"), {dec, jan}).at(jan).bo, M("100"));

    // a stocktaking decides, and a currency it does not list opens empty
    model.setStocktaking(2024, QStringLiteral("USD"), M("90"), M("369"));
    const auto usd = model.stock(QStringLiteral("USD"), {dec, jan}).at(jan);
    EXPECT_EQ(usd.bo, M("90"));
    EXPECT_EQ(usd.bow, M("369"));
    EXPECT_EQ(model.stock(QStringLiteral("EUR"), {dec, jan}).at(jan).bo, Money());
}

TEST(LedgerModel, DeskCountsLinesByTheirStockDeskAndDocumentsByTheirDesk)
{
    LedgerModel model;
    model.lines.push_back(line(1, kMon, kPurchase, "USD", "100", "400", 1));
    model.lines.push_back(line(2, kMon, kSale, "USD", "40", "170", 2));
    model.lines.push_back(line(3, kMon, kSupply, "USD", "500", "2000", 1));
    model.lines.push_back(line(4, kMon, kOutflow, "USD", "20", "80", 1));
    model.docs.push_back({1, kMon, 1, 1, M("50"), 0, true});
    model.docs.push_back({2, kMon, 2, 2, M("30"), 0, true});
    model.transfers.push_back({kMon, 1, 2, QStringLiteral("USD"), M("25")});

    const DeskTurnovers usd1 = model.desk(1, kMon, QStringLiteral("USD"));
    EXPECT_EQ(usd1, (DeskTurnovers{M("100"), M("0"), M("500"), M("20"), M("0"), M("25")}));
    const DeskTurnovers pln1 = model.desk(1, kMon, QStringLiteral("PLN"));
    EXPECT_EQ(pln1, (DeskTurnovers{M("400"), M("0"), M("50"), M("0"), M("0"), M("0")}));
    const DeskTurnovers pln2 = model.desk(2, kMon, QStringLiteral("PLN"));
    EXPECT_EQ(pln2, (DeskTurnovers{M("0"), M("170"), M("0"), M("30"), M("0"), M("0")}));
    EXPECT_EQ(model.desk(2, kMon, QStringLiteral("USD")).trp, M("25"));
}
