// The stock and cash engine on a fresh database: the worked cases of the
// office's accounting, bookings from a day on, cancel and removal, day opening,
// the year's stocktaking, guards and keys, report procedures and bank balances.
#include "support/LedgerModel.h"
#include "src/core/connection/SchemaVersion.h"
#include "support/OfficeDriver.h"
#include "WorkedCases.h"

#include "platform/db/DbError.h"
#include "support/DatabaseTest.h"

#include <gtest/gtest.h>

#include <string>

using namespace wx;
using namespace wx::test;

namespace {

const QString kPln = QStringLiteral("PLN");
const QString kUsd = QStringLiteral("USD");
const QString kEur = QStringLiteral("EUR");
const QDate kDay1(2024, 3, 4);
const QDate kDay2(2024, 3, 5);
const QDate kDay3(2024, 3, 6);

QVariant mv(const char *text)
{
    return QVariant::fromValue(M(text));
}

class EngineTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        office.addCurrency(kPln, 0);
        office.addCurrency(kUsd, 1);
        office.addCurrency(kEur, 2);
    }

    QVariant value(const QString &sql, const std::vector<std::pair<QString, QVariant>> &values = {})
    {
        return queryValue(attachment, sql, values);
    }
    qint64 count(const QString &table, const QString &where = QStringLiteral("1 = 1"))
    {
        return value(QStringLiteral("select count(*) from %1 where %2").arg(table, where)).toLongLong();
    }
    Money funds(const QDate &day)
    {
        return value(QStringLiteral("select BZ from SRODKI where DATA = :D"), {{"D", day}}).value<Money>();
    }
    // Runs the statement and returns the database's error text, empty when it passed.
    QString failure(const QString &sql, const std::vector<std::pair<QString, QVariant>> &values = {})
    {
        try {
            runCommitted(attachment, sql, values);
        } catch (const db::DbError &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
    void openDays(std::initializer_list<QDate> days)
    {
        for (const QDate &d : days) {
            office.openDay(d);
            office.openDeskDay(d, 1);
            office.openDeskDay(d, 2);
        }
    }

    LedgerModel model;
    OfficeDriver office{attachment, model};
};

} // namespace

TEST_F(EngineTest, EveryNamedTableViewAndProcedureExistsInAnEmptyDatabase)
{
    const char *tables[] = {"PARAMS", "DBVER", "DNI", "DNI_KASY", "OKRESY", "TERMINALE", "KASJERZY",
                            "KASJERZY_UPRAWNIENIA", "TRANSAKCJE", "TRANSAKCJA_KLIENT", "KLIENCI", "TRANSFERY",
                            "WALUTY", "WALUTY_NOMINALY", "KURSY", "CURRENCYFIXING", "FIXINGSOURCE", "GIIF_FIZYCZNA",
                            "GIIF_PRAWNA", "GIIF_REJESTR", "FISCAL_LOG", "SRODKI", "STANY", "STANY_KASY", "KASA",
                            "KONTO", "KONTO_OPERACJE", "POWIAZANE", "POWIAZANE_POZYCJE", "REMAN", "ROZLICZENIA",
                            "V_SETTLED", "V_ROZLICZENIE3", "BLOKADY_KAS", "ZMIANY_KAS"};
    for (const char *t : tables)
        EXPECT_EQ(count(QStringLiteral("RDB$RELATIONS"), QStringLiteral("RDB$RELATION_NAME = '%1'").arg(QLatin1StringView(t))), 1) << t;

    const char *procedures[] = {"N_ZAKUP_DEWIZ", "N_SPRZEDAZ_DEWIZ", "N_WPLATA_DEWIZ", "N_WYPLATA_DEWIZ",
                                "TRANSAKCJA_KASJERA", "N_ANULUJ_TRANS", "N_USUN_TRANS", "N_PRZYCHOD", "N_ROZCHOD",
                                "N_AKTUALIZUJ_KASE_OKRES", "N_AKTUALIZUJ_OKRES", "N_AKTUALIZUJ_OKRES_WALUTY",
                                "N_AKTUALIZACJA_SALDA", "N_UTWORZ_DZIEN", "UTWORZ_DZIEN_KASY", "REMOVE_LASTDAY",
                                "N_RAP_REMANENT", "N_RAP_REMANENT_SRODKI", "N_OPERACJE_BANKOWE", "N_WALUTY_NA_KONTACH",
                                "N_KASA_ZRODLO", "N_KASA_NASTEPNY", "N_KASA_PRZENIESIONE", "N_KASA_PRZEKAZANA"};
    for (const char *p : procedures)
        EXPECT_EQ(count(QStringLiteral("RDB$PROCEDURES"), QStringLiteral("RDB$PROCEDURE_NAME = '%1'").arg(QLatin1StringView(p))), 1) << p;

    const char *generators[] = {"GEN_TRID", "GEN_TRANS_LINK", "GEN_KASA_ID", "GEN_KLIENT", "GEN_TRANSFERY_ID",
                                "GEN_GIIF_FIZYCZNA_ID", "GEN_GIIF_PRAWNA_ID", "GEN_GIIF_REJESTR_ID",
                                "GEN_FISCAL_LOG_ID", "GEN_POWIAZANE_ID", "GEN_ROZLICZENIA_ID", "GEN_ZMIANY_KAS_ID"};
    for (const char *g : generators)
        EXPECT_EQ(count(QStringLiteral("RDB$GENERATORS"), QStringLiteral("RDB$GENERATOR_NAME = '%1'").arg(QLatin1StringView(g))), 1) << g;

    EXPECT_EQ(value(QStringLiteral("select max(VER) from DBVER")).toInt(), core::kRequiredSchemaVersion);
    // A new database holds no business rows: the program adds its own at connect time.
    for (const char *t : {"KASJERZY", "KLIENCI", "TERMINALE", "DNI", "STANY", "SRODKI", "TRANSAKCJE", "PARAMS"})
        EXPECT_EQ(count(QLatin1StringView(t)), 0) << t;
}

TEST_F(EngineTest, StockDayGivesTheWorkedFigures)
{
    // Each case gets a currency of its own, opened by the year's stocktaking.
    const QDate day(2024, 1, 2);
    const auto &cases = stockDayCases();
    for (size_t i = 0; i < cases.size(); ++i) {
        const QString code = QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
        office.addCurrency(code, int(10 + i));
        const StockFigures in = stockInput(cases[i]);
        office.setStocktaking(2024, code, in.bo, in.bow);
    }
    office.openDay(day);
    for (size_t i = 0; i < cases.size(); ++i) {
        const QString code = QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
        const StockFigures in = stockInput(cases[i]);
        const std::pair<int, std::pair<Money, Money>> movements[] = {
            {kPurchase, {in.zak, in.zakw}}, {kSupply, {in.prz, in.przw}}, {kSale, {in.spr, in.sprw}}, {kOutflow, {in.roz, in.rozw}}};
        for (const auto &[kind, figures] : movements)
            if (!figures.first.isZero())
                office.saveTransaction(day, 1, {{kind, code, figures.first, figures.second}});
    }
    const Books books = readBooks(attachment);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const QString code = QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
        const StockFigures got = books.stock.at(code).at(day);
        const StockFigures want = stockExpected(cases[i]);
        EXPECT_EQ(got.bz, want.bz);
        EXPECT_EQ(got.bzw, want.bzw);
        EXPECT_EQ(got.kosztSprzedaz, want.kosztSprzedaz);
        EXPECT_EQ(got.kosztInne, want.kosztInne);
        EXPECT_EQ(got.prowizjaSprzedaz, want.prowizjaSprzedaz);
        EXPECT_EQ(got.prowizjaInne, want.prowizjaInne);
        EXPECT_DOUBLE_EQ(got.kursSredni, want.kursSredni);
    }
    EXPECT_TRUE(booksMatchModel(books, model));
}

TEST_F(EngineTest, DeskRowDerivesClosingAndDifference)
{
    const auto &cases = deskRowCases();
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto &c = cases[i];
        runCommitted(attachment,
                     QStringLiteral("insert into STANY_KASY (NRKASY, DATA, WALUTA, BO, ZAK, SPR, KP, KW, TRP, TRW, STAN_FAKT)"
                                    " values (:K, :D, :W, :BO, :ZAK, :SPR, :KP, :KW, :TRP, :TRW, :F)"),
                     {{"K", int(i)}, {"D", kDay1}, {"W", c.local ? kPln : kUsd}, {"BO", mv(c.bo)}, {"ZAK", mv(c.zak)},
                      {"SPR", mv(c.spr)}, {"KP", mv(c.kp)}, {"KW", mv(c.kw)}, {"TRP", mv(c.trp)}, {"TRW", mv(c.trw)},
                      {"F", c.stanFakt ? mv(c.stanFakt) : QVariant()}});
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const std::vector<std::pair<QString, QVariant>> key = {{"K", int(i)}};
        EXPECT_EQ(value(QStringLiteral("select BZ from STANY_KASY where NRKASY = :K"), key).value<Money>(), M(cases[i].bz));
        EXPECT_EQ(value(QStringLiteral("select ROZNICA from STANY_KASY where NRKASY = :K"), key).value<Money>(),
                  M(cases[i].roznica));
    }
}

TEST_F(EngineTest, CancelRestoresTheStateBeforeTheTransaction)
{
    openDays({kDay1, kDay2});
    office.saveTransaction(kDay1, 1, {{kPurchase, kUsd, M("1000"), M("4000")}});
    office.saveCashDocument(kDay2, 2, 1, M("700"), kDay2);
    office.saveTransaction(kDay2, 2, {{kSale, kUsd, M("120"), M("492")}});

    struct Case { const char *name; QDate day; int desk; std::vector<LineInput> lines; };
    const Case cases[] = {
        {"purchase on the working day", kDay2, 1, {{kPurchase, kUsd, M("55.55"), M("230.53")}}},
        {"sale and purchase in one transaction", kDay2, 2,
         {{kSale, kUsd, M("100"), M("415")}, {kPurchase, kEur, M("20"), M("86.6")}}},
        {"back-dated purchase", kDay1, 1, {{kPurchase, kUsd, M("300"), M("1230")}}},
        {"supply", kDay2, 1, {{kSupply, kEur, M("500"), M("2150")}}},
        {"outflow", kDay1, 2, {{kOutflow, kUsd, M("40"), M("160")}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Books before = readBooks(attachment);
        const qint64 link = office.saveTransaction(c.day, c.desk, c.lines);
        EXPECT_FALSE(booksEqual(readBooks(attachment), before));
        EXPECT_EQ(office.cancel(link), int(c.lines.size()));
        EXPECT_TRUE(booksEqual(readBooks(attachment), before));
        EXPECT_EQ(count(QStringLiteral("TRANSAKCJA_KLIENT"), QStringLiteral("LINKID = %1 and STATUS = 0").arg(link)), 1);
        // a second cancel finds nothing left to cancel
        EXPECT_EQ(office.cancel(link), 0);
        EXPECT_TRUE(booksEqual(readBooks(attachment), before));
    }
    EXPECT_TRUE(booksMatchModel(readBooks(attachment), model));
}

TEST_F(EngineTest, BookingsActFromTheirDayOn)
{
    openDays({kDay1, kDay2, kDay3});
    office.saveTransaction(kDay3, 1, {{kSale, kUsd, M("10"), M("45")}});
    const Money before[] = {funds(kDay1), funds(kDay2), funds(kDay3)};

    // a KP dated two days back raises all three days' funds
    office.saveCashDocument(kDay1, 1, 1, M("500"), kDay3);
    EXPECT_EQ(funds(kDay1), before[0] + M("500"));
    EXPECT_EQ(funds(kDay2), before[1] + M("500"));
    EXPECT_EQ(funds(kDay3), before[2] + M("500"));

    // N_PRZYCHOD and N_ROZCHOD by themselves act the same way, and OK = 0 takes back
    runCommitted(attachment, QStringLiteral("execute procedure N_ROZCHOD(1, :D, 200)"), {{"D", kDay2}});
    EXPECT_EQ(funds(kDay1), before[0] + M("500"));
    EXPECT_EQ(funds(kDay3), before[2] + M("300"));
    runCommitted(attachment, QStringLiteral("execute procedure N_ROZCHOD(0, :D, 200)"), {{"D", kDay2}});
    EXPECT_EQ(funds(kDay3), before[2] + M("500"));

    // a back-dated purchase moves every later day's stock and costs the later sale anew
    office.saveTransaction(kDay1, 1, {{kPurchase, kUsd, M("100"), M("410")}});
    const Books books = readBooks(attachment);
    EXPECT_EQ(books.stock.at(kUsd).at(kDay3).bo, M("100"));
    EXPECT_EQ(books.stock.at(kUsd).at(kDay3).kosztSprzedaz, M("41"));
    EXPECT_EQ(books.stock.at(kUsd).at(kDay3).bzw, M("369"));
    EXPECT_TRUE(booksMatchModel(books, model));
}

TEST_F(EngineTest, RecalculationFromStoredRowsMatchesIncrementalBooking)
{
    openDays({kDay1, kDay2, kDay3});
    office.saveTransaction(kDay1, 1, {{kPurchase, kUsd, M("700"), M("2870")}, {kPurchase, kEur, M("90"), M("387")}});
    office.saveTransaction(kDay2, 2, {{kSale, kUsd, M("250.5"), M("1052.1")}});
    office.saveTransaction(kDay3, 1, {{kOutflow, kEur, M("40"), M("172")}});
    office.saveCashDocument(kDay2, 1, 2, M("99.99"), kDay3);
    const qint64 cancelled = office.saveTransaction(kDay2, 1, {{kPurchase, kUsd, M("5"), M("21")}});
    office.cancel(cancelled);
    const Books incremental = readBooks(attachment);

    // Spoil the kept figures, then let each recalculation rebuild them.
    struct Case { const char *name; const char *spoil; const char *recalc; };
    const Case cases[] = {
        {"whole period", "update STANY set ZAK = ZAK + 1, BO = BO - 3",
         "execute procedure N_AKTUALIZUJ_OKRES('2024-03-04', '2024-03-06', 'PLN')"},
        {"one currency", "update STANY set SPRW = 0 where WALUTA = 'USD'",
         "execute procedure N_AKTUALIZUJ_OKRES_WALUTY('2024-03-04', '2100-01-01', 'USD', 'PLN')"},
        {"funds", "update SRODKI set PRZ = PRZ + 10, BO = 7",
         "execute procedure N_AKTUALIZUJ_KASE_OKRES('2024-03-04', '2100-01-01', 'PLN')"},
        {"desk turnovers", "update STANY_KASY set ZAK = 1, SPR = 2, KP = 3, KW = 4, TRP = 5, TRW = 6",
         "execute procedure N_AKTUALIZUJ_OKRES('2024-03-04', '2024-03-06', 'PLN')"},
        {"period started mid-way carries on", "update STANY set ZAK = ZAK + 5 where DATA = '2024-03-05'",
         "execute procedure N_AKTUALIZUJ_OKRES('2024-03-05', '2024-03-05', 'PLN')"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QLatin1StringView(c.spoil));
        EXPECT_FALSE(booksEqual(readBooks(attachment), incremental));
        exec(QLatin1StringView(c.recalc));
        EXPECT_TRUE(booksEqual(readBooks(attachment), incremental));
    }
    EXPECT_TRUE(booksMatchModel(incremental, model));
}

TEST_F(EngineTest, NewDayBringsItsRowsAndOpeningTwiceAddsNothing)
{
    office.openDay(kDay1);
    exec(QStringLiteral("update KURSY set KURSZ = 4.05, KURSS = 4.15, NRKASJERAZ = 3 where WALUTA = 'USD'"));
    office.saveTransaction(kDay1, 1, {{kPurchase, kUsd, M("100"), M("405")}});
    office.openDay(kDay2);

    // every non-local currency gets a rate row carried from the day before, and a stock row
    EXPECT_EQ(count(QStringLiteral("KURSY"), QStringLiteral("DATA = '2024-03-05'")), 2);
    EXPECT_EQ(value(QStringLiteral("select KURSS from KURSY where DATA = :D and WALUTA = 'USD'"), {{"D", kDay2}}).toDouble(), 4.15);
    EXPECT_EQ(value(QStringLiteral("select NRKASJERAZ from KURSY where DATA = :D and WALUTA = 'USD'"), {{"D", kDay2}}).toInt(), 3);
    EXPECT_EQ(value(QStringLiteral("select KURSZ from KURSY where DATA = :D and WALUTA = 'EUR'"), {{"D", kDay2}}).toDouble(), 0.0);
    EXPECT_EQ(count(QStringLiteral("STANY"), QStringLiteral("DATA = '2024-03-05'")), 2);
    EXPECT_EQ(count(QStringLiteral("STANY"), QStringLiteral("WALUTA = 'PLN'")), 0);
    const Books books = readBooks(attachment);
    EXPECT_EQ(books.stock.at(kUsd).at(kDay2).bo, M("100"));
    EXPECT_EQ(books.stock.at(kUsd).at(kDay2).bow, M("405"));
    EXPECT_EQ(books.funds.at(kDay2).bo, M("-405"));

    office.openDeskDay(kDay2, 1);
    const Books opened = readBooks(attachment);
    const qint64 rows = count(QStringLiteral("KURSY")) + count(QStringLiteral("STANY")) + count(QStringLiteral("SRODKI"))
                        + count(QStringLiteral("STANY_KASY")) + count(QStringLiteral("DNI_KASY"));
    runCommitted(attachment, QStringLiteral("execute procedure N_UTWORZ_DZIEN(:D)"), {{"D", kDay2}});
    runCommitted(attachment, QStringLiteral("execute procedure UTWORZ_DZIEN_KASY(:D, 1, 1, 1, 0)"), {{"D", kDay2}});
    office.openDeskDay(kDay2, 1);
    EXPECT_EQ(count(QStringLiteral("KURSY")) + count(QStringLiteral("STANY")) + count(QStringLiteral("SRODKI"))
                  + count(QStringLiteral("STANY_KASY")) + count(QStringLiteral("DNI_KASY")),
              rows);
    EXPECT_TRUE(booksEqual(readBooks(attachment), opened));
    EXPECT_TRUE(booksMatchModel(opened, model));
}

TEST_F(EngineTest, DeskDayOpensFromThePreviousDeskDay)
{
    openDays({kDay1});
    office.saveCashDocument(kDay1, 1, 1, M("1000"), kDay1);
    office.saveTransaction(kDay1, 1, {{kPurchase, kUsd, M("100"), M("430")}});
    exec(QStringLiteral("update STANY_KASY set STAN_FAKT = 565 where NRKASY = 1 and WALUTA = 'PLN' and DATA = '2024-03-04'"));
    office.openDay(kDay2);
    runCommitted(attachment, QStringLiteral("execute procedure UTWORZ_DZIEN_KASY(:D, 1, 7, 1, 0)"), {{"D", kDay2}});

    auto deskValue = [&](const char *column, const QString &currency) {
        return value(QStringLiteral("select %1 from STANY_KASY where NRKASY = 1 and DATA = :D and WALUTA = :W")
                         .arg(QLatin1StringView(column)),
                     {{"D", kDay2}, {"W", currency}})
            .value<Money>();
    };
    // the counted PLN state is taken where there is one, the closing otherwise
    EXPECT_EQ(deskValue("BO", kPln), M("565"));
    EXPECT_EQ(deskValue("BO", kUsd), M("100"));
    EXPECT_EQ(value(QStringLiteral("select STAN from DNI_KASY where NRKASY = 1 and DATA = :D"), {{"D", kDay2}}).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select IDKASJERA from DNI_KASY where NRKASY = 1 and DATA = :D"), {{"D", kDay2}}).toInt(), 7);

    // a carried opening follows a new count of the day it came from; opening
    // the day again leaves it, AKTUALIZACJA = 1 takes the openings again
    exec(QStringLiteral("update STANY_KASY set STAN_FAKT = 600 where NRKASY = 1 and WALUTA = 'PLN' and DATA = '2024-03-04'"));
    EXPECT_EQ(deskValue("BO", kPln), M("600"));
    exec(QStringLiteral("update STANY_KASY set BO = 1 where NRKASY = 1 and WALUTA = 'PLN' and DATA = '2024-03-05'"));
    runCommitted(attachment, QStringLiteral("execute procedure UTWORZ_DZIEN_KASY(:D, 1, 7, 1, 0)"), {{"D", kDay2}});
    EXPECT_EQ(deskValue("BO", kPln), M("1"));
    runCommitted(attachment, QStringLiteral("execute procedure UTWORZ_DZIEN_KASY(:D, 1, 8, 1, 1)"), {{"D", kDay2}});
    EXPECT_EQ(deskValue("BO", kPln), M("600"));
    EXPECT_EQ(value(QStringLiteral("select IDKASJERA from DNI_KASY where NRKASY = 1 and DATA = :D"), {{"D", kDay2}}).toInt(), 8);
}

// A day booked on without a desk day may hold rows that disagree with its
// documents (a KP stored while the row was not kept). Made a desk day, the
// day takes its rows from what is stored, so what it hands on is the drawer's.
TEST_F(EngineTest, ADeskDayMadeOnADayWithRowsRebuildsThem)
{
    office.openDay(kDay1);
    office.saveTransaction(kDay1, 1, {{kPurchase, kUsd, M("100"), M("430")}});
    exec(QStringLiteral("insert into KASA (ID, DATA, NRKASY, NRTRANS, RODZAJ, KWOTA, STATUS, OPIS) "
                        "values (1, '2024-03-04', 1, 1, 1, 1000, 1, 'Wpłata')"));
    const auto kp = [&] {
        return value(QStringLiteral("select KP from STANY_KASY where NRKASY = 1 and DATA = :D and WALUTA = 'PLN'"),
                     {{"D", kDay1}})
            .value<Money>();
    };
    ASSERT_EQ(kp(), M("0"));
    runCommitted(attachment, QStringLiteral("execute procedure UTWORZ_DZIEN_KASY(:D, 1, 7, 1, 1)"), {{"D", kDay1}});
    EXPECT_EQ(kp(), M("1000"));
    EXPECT_EQ(value(QStringLiteral("select BZ from STANY_KASY where NRKASY = 1 and DATA = :D and WALUTA = 'PLN'"),
                    {{"D", kDay1}})
                  .value<Money>(),
              M("570"));
}

// A carried opening is what the desk's previous desk day hands on; where the
// desk has no earlier desk day there is nothing to take it from, and the
// recalculations, a booking and F4 leave it as it is instead of making it 0.
TEST_F(EngineTest, ACarriedOpeningWithoutAnEarlierDeskDayStaysAsItIs)
{
    openDays({kDay1});
    exec(QStringLiteral("update DNI_KASY set BO_PRZENIESIONY = 1 where NRKASY = 1 and DATA = '2024-03-04'"));
    exec(QStringLiteral("update STANY_KASY set BO = 500 where NRKASY = 1 and WALUTA = 'PLN' and DATA = '2024-03-04'"));
    auto opening = [&] {
        return value(QStringLiteral("select BO from STANY_KASY where NRKASY = 1 and DATA = :D and WALUTA = 'PLN'"),
                     {{"D", kDay1}})
            .value<Money>();
    };
    office.saveCashDocument(kDay1, 1, 1, M("100"), kDay1);
    EXPECT_EQ(opening(), M("500"));
    runCommitted(attachment, QStringLiteral("execute procedure N_AKTUALIZUJ_OKRES(:D, null, 'PLN')"), {{"D", kDay1}});
    EXPECT_EQ(opening(), M("500"));
    runCommitted(attachment, QStringLiteral("execute procedure UTWORZ_DZIEN_KASY(:D, 1, 7, 1, 1)"), {{"D", kDay1}});
    EXPECT_EQ(opening(), M("500"));
}

TEST_F(EngineTest, StocktakingOpensTheYearAndHoldsAgainstLaterChanges)
{
    const QDate dec(2023, 12, 29);
    const QDate jan(2024, 1, 2);
    office.openDay(dec);
    office.saveTransaction(dec, 1, {{kPurchase, kUsd, M("100"), M("400")}});

    // the year change writes the last day's stocks (and PLN) as the new year's stocktaking
    office.setStocktaking(2024, kUsd, M("100"), M("400"));
    office.setStocktaking(2024, kPln, M("-400"), M("-400"));
    office.openDay(jan);
    Books books = readBooks(attachment);
    EXPECT_EQ(books.stock.at(kUsd).at(jan).bo, M("100"));
    EXPECT_EQ(books.funds.at(jan).bo, M("-400"));

    // a late booking in the old year no longer reaches the counted new year
    office.saveTransaction(dec, 1, {{kPurchase, kUsd, M("50"), M("210")}});
    books = readBooks(attachment);
    EXPECT_EQ(books.stock.at(kUsd).at(dec).bz, M("150"));
    EXPECT_EQ(books.stock.at(kUsd).at(jan).bo, M("100"));
    EXPECT_EQ(books.funds.at(jan).bo, M("-400"));
    EXPECT_TRUE(booksMatchModel(books, model));

    // a changed stocktaking applies once the year is recalculated
    exec(QStringLiteral("update REMAN set ILOSC = 150, WARTOSC = 610 where ROK = 2024 and WALUTA = 'USD'"));
    model.setStocktaking(2024, kUsd, M("150"), M("610"));
    exec(QStringLiteral("execute procedure N_AKTUALIZUJ_OKRES('2024-01-01', '2100-01-01', 'PLN')"));
    books = readBooks(attachment);
    EXPECT_EQ(books.stock.at(kUsd).at(jan).bow, M("610"));
    EXPECT_TRUE(booksMatchModel(books, model));
}

TEST_F(EngineTest, YearWithoutStocktakingCarriesTheLastDayOver)
{
    const QDate dec(2023, 12, 29);
    const QDate jan(2024, 1, 2);
    openDays({dec, jan});
    office.saveTransaction(dec, 1, {{kPurchase, kEur, M("10"), M("43")}});
    const Books books = readBooks(attachment);
    EXPECT_EQ(books.stock.at(kEur).at(jan).bo, M("10"));
    EXPECT_EQ(books.stock.at(kEur).at(jan).bow, M("43"));
    EXPECT_EQ(books.funds.at(jan).bo, M("-43"));
    EXPECT_TRUE(booksMatchModel(books, model));
}

// What the last day holds when its removal is asked for.
enum class LastDayContent { Nothing, Transaction, CancelledTransaction, CashDocument, Transfer };

std::string lastDayName(const ::testing::TestParamInfo<LastDayContent> &info)
{
    static const char *const names[] = {"Empty", "WithTransaction", "WithCancelledTransaction", "WithCashDocument",
                                        "WithTransfer"};
    return names[int(info.param)];
}

class RemoveLastDayTest : public EngineTest, public ::testing::WithParamInterface<LastDayContent> {};

TEST_P(RemoveLastDayTest, TakesOnlyAnEmptyDay)
{
    openDays({kDay1, kDay2});
    switch (GetParam()) {
    case LastDayContent::Nothing: break;
    case LastDayContent::Transaction: office.saveTransaction(kDay2, 1, {{kPurchase, kUsd, M("1"), M("4")}}); break;
    case LastDayContent::CancelledTransaction:
        office.cancel(office.saveTransaction(kDay2, 1, {{kPurchase, kUsd, M("1"), M("4")}}));
        break;
    case LastDayContent::CashDocument: office.saveCashDocument(kDay2, 1, 1, M("10"), kDay2); break;
    case LastDayContent::Transfer: office.transfer(kDay2, 1, 2, kPln, M("10")); break;
    }
    const QString error = failure(QStringLiteral("execute procedure REMOVE_LASTDAY"));
    if (GetParam() == LastDayContent::Nothing) {
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        for (const char *table : {"DNI", "KURSY", "STANY", "SRODKI", "STANY_KASY", "DNI_KASY"}) {
            EXPECT_EQ(count(QLatin1StringView(table), QStringLiteral("DATA = '2024-03-05'")), 0) << table;
            EXPECT_GT(count(QLatin1StringView(table), QStringLiteral("DATA = '2024-03-04'")), 0) << table;
        }
    } else {
        EXPECT_TRUE(error.contains(QStringLiteral("DAY_NOT_EMPTY"))) << error.toStdString();
        EXPECT_EQ(count(QStringLiteral("DNI"), QStringLiteral("DATA = '2024-03-05'")), 1);
        EXPECT_GT(count(QStringLiteral("STANY"), QStringLiteral("DATA = '2024-03-05'")), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(EngineTest, RemoveLastDayTest,
                         ::testing::Values(LastDayContent::Nothing, LastDayContent::Transaction,
                                           LastDayContent::CancelledTransaction, LastDayContent::CashDocument,
                                           LastDayContent::Transfer),
                         lastDayName);

TEST_F(EngineTest, RemoveLastDayWithoutAnyDayIsRefused)
{
    EXPECT_TRUE(failure(QStringLiteral("execute procedure REMOVE_LASTDAY")).contains(QStringLiteral("NO_WORKING_DAY")));
}

TEST_F(EngineTest, RemoveTransactionTakesOnlyACancelledLink)
{
    openDays({kDay1});
    const qint64 link = office.saveTransaction(kDay1, 1, {{kPurchase, kUsd, M("10"), M("41")}, {kPurchase, kEur, M("1"), M("4.3")}});
    exec(QStringLiteral("insert into GIIF_REJESTR (ID, LINKID, EXPORT_DATE, STATUS) values (1, %1, current_timestamp, 0)").arg(link));

    const QString error = failure(QStringLiteral("execute procedure N_USUN_TRANS(:L)"), {{"L", qlonglong(link)}});
    EXPECT_TRUE(error.contains(QStringLiteral("LINK_ACTIVE"))) << error.toStdString();
    EXPECT_EQ(count(QStringLiteral("TRANSAKCJE")), 2);

    office.cancel(link);
    const Books cancelled = readBooks(attachment);
    office.remove(link);
    EXPECT_EQ(count(QStringLiteral("TRANSAKCJE")), 0);
    EXPECT_EQ(count(QStringLiteral("TRANSAKCJA_KLIENT")), 0);
    EXPECT_EQ(count(QStringLiteral("GIIF_REJESTR")), 0);
    EXPECT_TRUE(booksEqual(readBooks(attachment), cancelled));
}

TEST_F(EngineTest, CancelSwitchesOffTheCashDocumentThatPaidForTheLine)
{
    openDays({kDay1});
    const qint64 link = office.saveTransaction(kDay1, 1, {{kSupply, kEur, M("100"), M("430")}});
    const qint64 trid = office.tridsOf(link).front();
    const Money fundsBefore = funds(kDay1);
    // a supply paid from the desk's cash: a KW with the line's TRID
    exec(QStringLiteral("insert into KASA (ID, DATA, NRKASY, NRTRANS, RODZAJ, KWOTA, OPIS, STATUS, DEPOZYT, TRID)"
                        " values (900, '2024-03-04', 1, 1, 2, 430, 'ZAPŁATA ZA: euro', 1, 0, %1)").arg(trid));
    exec(QStringLiteral("execute procedure N_ROZCHOD(1, '2024-03-04', 430)"));
    EXPECT_EQ(funds(kDay1), fundsBefore - M("430"));

    // the price corrected afterwards: line and document change, then the currency is recalculated
    exec(QStringLiteral("update TRANSAKCJE set CENA1 = 4.4, WARTOSC = 440 where TRID = %1").arg(trid));
    exec(QStringLiteral("update KASA set KWOTA = 440 where TRID = %1").arg(trid));
    exec(QStringLiteral("execute procedure N_AKTUALIZUJ_OKRES_WALUTY('2024-03-04', '2100-01-01', 'EUR', 'PLN')"));
    EXPECT_EQ(readBooks(attachment).stock.at(kEur).at(kDay1).bzw, M("440"));
    EXPECT_EQ(funds(kDay1), fundsBefore - M("440"));

    office.cancel(link);
    EXPECT_EQ(value(QStringLiteral("select STATUS from KASA where ID = 900")).toInt(), 0);
    EXPECT_EQ(funds(kDay1), fundsBefore);
    EXPECT_EQ(readBooks(attachment).stock.at(kEur).at(kDay1).bz, Money());
    // removing the cancelled supply removes its switched-off document too
    office.remove(link);
    EXPECT_EQ(count(QStringLiteral("KASA")), 0);
}

TEST_F(EngineTest, TransfersMoveBothDesksAtOnce)
{
    openDays({kDay1});
    office.saveCashDocument(kDay1, 1, 1, M("1000"), kDay1);
    office.transfer(kDay1, 1, 2, kPln, M("250"));
    office.transfer(kDay1, 2, 1, kPln, M("50"));
    office.transfer(kDay1, 1, 3, kUsd, M("7")); // desk 3 has no day: its row is made
    Books books = readBooks(attachment);
    EXPECT_EQ(books.desks.at({1, kDay1, kPln}).bz, M("800"));
    EXPECT_EQ(books.desks.at({2, kDay1, kPln}).bz, M("200"));
    EXPECT_EQ(books.desks.at({3, kDay1, kUsd}).turnovers.trp, M("7"));
    EXPECT_TRUE(booksMatchModel(books, model));

    exec(QStringLiteral("update TRANSFERY set KWOTA = 300 where KWOTA = 250"));
    exec(QStringLiteral("delete from TRANSFERY where KWOTA = 50"));
    books = readBooks(attachment);
    EXPECT_EQ(books.desks.at({1, kDay1, kPln}).turnovers.trw, M("300"));
    EXPECT_EQ(books.desks.at({1, kDay1, kPln}).turnovers.trp, Money());
    EXPECT_EQ(books.desks.at({2, kDay1, kPln}).turnovers.trp, M("300"));
}

TEST_F(EngineTest, FiguresWithMoreDecimalsRoundHalfAwayFromZero)
{
    openDays({kDay1});
    runCommitted(attachment, QStringLiteral("execute procedure N_ZAKUP_DEWIZ(:D, 'USD', :I, :W, 1)"),
                 {{"D", kDay1}, {"I", QStringLiteral("10.00005")}, {"W", QStringLiteral("43.33335")}});
    runCommitted(attachment, QStringLiteral("execute procedure N_PRZYCHOD(1, :D, :K)"),
                 {{"D", kDay1}, {"K", QStringLiteral("0.00015")}});
    runCommitted(attachment, QStringLiteral("execute procedure TRANSAKCJA_KASJERA(1, :D, 1, 1, 'USD', :I, :W, 0)"),
                 {{"D", kDay1}, {"I", QStringLiteral("-0.00005")}, {"W", QStringLiteral("0.00004")}});
    const Books books = readBooks(attachment);
    EXPECT_EQ(books.stock.at(kUsd).at(kDay1).zak, M("10.0001"));
    EXPECT_EQ(books.stock.at(kUsd).at(kDay1).zakw, M("43.3334"));
    EXPECT_EQ(books.funds.at(kDay1).prz, M("0.0002"));
    EXPECT_EQ(books.desks.at({1, kDay1, kUsd}).turnovers.zak, M("-0.0001"));
    EXPECT_EQ(books.desks.at({1, kDay1, kPln}).turnovers.zak, M("0"));
}

TEST_F(EngineTest, AdministratorAccountCannotBeRemovedBlockedOrRenumbered)
{
    exec(QStringLiteral("insert into KASJERZY (IDKASJERA, LOGIN, NAZWA, HASLO, USUNIETY) values (0, 'ADMIN', 'Administrator', null, 0)"));
    exec(QStringLiteral("insert into KASJERZY (IDKASJERA, LOGIN, NAZWA, HASLO, USUNIETY) values (1, 'jan', 'Jan', null, 0)"));
    for (const char *sql : {"delete from KASJERZY where IDKASJERA = 0", "update KASJERZY set USUNIETY = 1 where IDKASJERA = 0",
                            "update KASJERZY set IDKASJERA = 5 where IDKASJERA = 0"}) {
        const QString error = failure(QLatin1StringView(sql));
        EXPECT_TRUE(error.contains(QStringLiteral("ADMIN_ACCOUNT"))) << sql << ": " << error.toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("KASJERZY"), QStringLiteral("IDKASJERA = 0 and USUNIETY = 0")), 1);
    // its name and password may change; other cashiers are not guarded
    EXPECT_TRUE(failure(QStringLiteral("update KASJERZY set NAZWA = 'Admin', HASLO = 'X' where IDKASJERA = 0")).isEmpty());
    EXPECT_TRUE(failure(QStringLiteral("update KASJERZY set USUNIETY = 1 where IDKASJERA = 1")).isEmpty());
    EXPECT_TRUE(failure(QStringLiteral("delete from KASJERZY where IDKASJERA = 1")).isEmpty());
}

TEST_F(EngineTest, NumbersTakenAsMaximumPlusOneCannotBeStoredTwice)
{
    struct Case { const char *name; const char *first; const char *second; };
    const Case cases[] = {
        {"cash document number", "insert into KASA (ID, DATA, NRKASY, NRTRANS, RODZAJ, KWOTA) values (1, '2024-03-04', 1, 1, 1, 5)",
         "insert into KASA (ID, DATA, NRKASY, NRTRANS, RODZAJ, KWOTA) values (2, '2024-03-04', 1, 1, 1, 6)"},
        {"bank operation id", "insert into KONTO_OPERACJE (IDKONTA, IDOPERACJI, RODZAJ, KWOTA, DATA) values (1, 7, 0, 5, '2024-03-04')",
         "insert into KONTO_OPERACJE (IDKONTA, IDOPERACJI, RODZAJ, KWOTA, DATA) values (2, 7, 0, 5, '2024-03-04')"},
        {"bank account id", "insert into KONTO (IDKONTA, WALUTA) values (3, 'PLN')", "insert into KONTO (IDKONTA, WALUTA) values (3, 'USD')"},
        {"transaction number", "insert into TRANSAKCJA_KLIENT (DATA, NRKASY, NRTRANS, LINKID) values ('2024-03-04', 1, 1, 10)",
         "insert into TRANSAKCJA_KLIENT (DATA, NRKASY, NRTRANS, LINKID) values ('2024-03-04', 1, 1, 11)"},
        {"transaction stored twice", "insert into TRANSAKCJA_KLIENT (DATA, NRKASY, NRTRANS, LINKID) values ('2024-03-04', 2, 1, 20)",
         "insert into TRANSAKCJA_KLIENT (DATA, NRKASY, NRTRANS, LINKID) values ('2024-03-04', 2, 2, 20)"},
        {"transaction line", "insert into TRANSAKCJE (DATA, NRKASY, NRTRANS, LP, RODZAJ, WALUTA, TRID) values ('2024-03-04', 1, 1, 1, 1, 'USD', 1)",
         "insert into TRANSAKCJE (DATA, NRKASY, NRTRANS, LP, RODZAJ, WALUTA, TRID) values ('2024-03-04', 1, 1, 1, 1, 'USD', 2)"},
        {"desk number", "insert into TERMINALE (NAZWA, NRKASY) values ('KASA-A', 1)", "insert into TERMINALE (NAZWA, NRKASY) values ('KASA-B', 1)"},
        {"computer name in any letter case", "insert into TERMINALE (NAZWA, NRKASY) values ('Kasa-C', 5)",
         "insert into TERMINALE (NAZWA, NRKASY) values ('KASA-C', 6)"},
        {"cashier login in any letter case", "insert into KASJERZY (IDKASJERA, LOGIN, NAZWA) values (1, 'jan', 'Jan')",
         "insert into KASJERZY (IDKASJERA, LOGIN, NAZWA) values (2, 'JAN', 'Jan II')"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(failure(QLatin1StringView(c.first)).isEmpty());
        EXPECT_FALSE(failure(QLatin1StringView(c.second)).isEmpty());
    }
}

TEST_F(EngineTest, NewTransactionHeaderIsActive)
{
    exec(QStringLiteral("insert into TRANSAKCJA_KLIENT (DATA, NRKASY, NRTRANS, NAZWA, LINKID) values ('2024-03-04', 1, 1, 'X', 1)"));
    EXPECT_EQ(value(QStringLiteral("select STATUS from TRANSAKCJA_KLIENT")).toInt(), 1);
}

TEST_F(EngineTest, StocktakingReportGivesPeriodFigures)
{
    office.addCurrency(QStringLiteral("XAU"), 9, true);
    openDays({kDay1, kDay2});
    office.saveTransaction(kDay1, 1, {{kPurchase, kUsd, M("100"), M("400")}, {kPurchase, QStringLiteral("XAU"), M("2"), M("500")}});
    office.saveTransaction(kDay2, 1, {{kSale, kUsd, M("40"), M("170")}});
    office.saveTransaction(kDay2, 2, {{kSupply, kUsd, M("60"), M("246")}});
    office.saveCashDocument(kDay2, 1, 1, M("1000"), kDay2);
    office.saveCashDocument(kDay2, 1, 2, M("30"), kDay2);
    exec(QStringLiteral("update TRANSAKCJE set BANK = 1 where RODZAJ = 5"));

    db::Transaction tx = attachment.startTransaction(db::TransactionOptions::forReading());
    db::ProcedureCall report = attachment.procedure(QStringLiteral("N_RAP_REMANENT"));
    const QList<db::Row> rows = report.set("DATA1", kDay1).set("DATA2", kDay2).open(tx).fetchAll();
    // every currency with stock rows in the period, PLN first, then by table position
    ASSERT_EQ(rows.size(), 4);
    const db::Row &pln = rows[0];
    EXPECT_EQ(pln["WALUTA"].toString(), kPln);
    EXPECT_EQ(pln["LOKALNA"].toInt(), 1);
    EXPECT_EQ(pln["BO"].value<Money>(), Money());
    EXPECT_EQ(pln["ZAK"].value<Money>(), M("900"));
    EXPECT_EQ(pln["SPR"].value<Money>(), M("170"));
    EXPECT_EQ(pln["PRZ"].value<Money>(), M("1000"));
    EXPECT_EQ(pln["ROZ"].value<Money>(), M("30"));
    EXPECT_EQ(pln["BZ"].value<Money>(), M("240"));
    const db::Row &usd = rows[1];
    EXPECT_EQ(usd["WALUTA"].toString(), kUsd);
    EXPECT_EQ(usd["LOKALNA"].toInt(), 0);
    EXPECT_EQ(usd["GOLD"].toString(), QStringLiteral("N"));
    EXPECT_EQ(usd["ZAK"].value<Money>(), M("100"));
    EXPECT_EQ(usd["SPR"].value<Money>(), M("40"));
    EXPECT_EQ(usd["SPRW"].value<Money>(), M("170"));
    EXPECT_EQ(usd["PRZ"].value<Money>(), M("60"));
    // the day's 160 available are worth 646 (4.0375): 40 sold cost 161.50
    EXPECT_EQ(usd["KOSZT_SPRZEDAZ"].value<Money>(), M("161.5"));
    EXPECT_EQ(usd["PROWIZJA_SPRZEDAZ"].value<Money>(), M("8.5"));
    EXPECT_EQ(usd["BO"].value<Money>(), Money());
    EXPECT_EQ(usd["BZ"].value<Money>(), M("120"));
    EXPECT_EQ(usd["BZW"].value<Money>(), M("484.5"));
    EXPECT_DOUBLE_EQ(usd["KSR"].toDouble(), 4.0375);
    EXPECT_EQ(rows[2]["WALUTA"].toString(), kEur);
    EXPECT_EQ(rows[3]["GOLD"].toString(), QStringLiteral("T"));

    db::ProcedureCall noGold = attachment.procedure(QStringLiteral("N_RAP_REMANENT"));
    EXPECT_EQ(noGold.set("DATA1", kDay1).set("DATA2", kDay2).set("NOGOLD", 1).open(tx).fetchAll().size(), 3);

    db::ProcedureCall cash = attachment.procedure(QStringLiteral("N_RAP_REMANENT_SRODKI"));
    const QList<db::Row> funds = cash.set("DATA1", kDay2).set("DATA2", kDay2).open(tx).fetchAll();
    ASSERT_EQ(funds.size(), 1);
    EXPECT_EQ(funds[0]["BO"].value<Money>(), M("-900"));
    EXPECT_EQ(funds[0]["BZ"].value<Money>(), M("240"));

    db::ProcedureCall banks = attachment.procedure(QStringLiteral("N_OPERACJE_BANKOWE"));
    const QList<db::Row> bankRows = banks.set("DATA1", kDay1).set("DATA2", kDay2).open(tx).fetchAll();
    ASSERT_EQ(bankRows.size(), 1);
    EXPECT_EQ(bankRows[0]["WPLATY"].value<Money>(), M("60"));
    EXPECT_EQ(bankRows[0]["WYPLATY"].value<Money>(), Money());
    tx.commit();
}

TEST_F(EngineTest, BankBalanceFollowsTheWeightedAveragePrice)
{
    exec(QStringLiteral("insert into KONTO (IDKONTA, WALUTA, NAZWA, SALDOP, CENAP, SALDO, CENA_SR) values (1, 'USD', 'USD', 100, 4, 100, 4)"));
    exec(QStringLiteral("insert into KONTO (IDKONTA, WALUTA, NAZWA, SALDOP, CENAP, SALDO, CENA_SR) values (2, 'PLN', 'PLN', 0, 0, 0, 0)"));
    auto apply = [&](int account, const char *amount, double price, const char *day, int kind, int id) {
        exec(QStringLiteral("insert into KONTO_OPERACJE (IDKONTA, IDOPERACJI, RODZAJ, KWOTA, STATUS, DATA, CENA1)"
                            " values (%1, %2, %3, %4, 1, '%5', %6)")
                 .arg(account).arg(id).arg(kind).arg(QString::fromLatin1(amount).remove('-')).arg(QLatin1StringView(day)).arg(price));
        runCommitted(attachment, QStringLiteral("execute procedure N_AKTUALIZACJA_SALDA(:K, :A, :C)"),
                     {{"K", account}, {"A", QString::fromLatin1(amount)}, {"C", price}});
    };
    auto balance = [&](int account) {
        return std::pair{value(QStringLiteral("select SALDO from KONTO where IDKONTA = :K"), {{"K", account}}).value<Money>(),
                         value(QStringLiteral("select CENA_SR from KONTO where IDKONTA = :K"), {{"K", account}}).toDouble()};
    };
    // 100 at 4.00, 100 more at 4.40, 50 withdrawn: 150 at 4.20
    apply(1, "100", 4.4, "2024-03-04", 0, 1);
    apply(1, "-50", 4.2, "2024-03-05", 1, 2);
    EXPECT_EQ(balance(1).first, M("150"));
    EXPECT_DOUBLE_EQ(balance(1).second, 4.2);
    // a PLN account is worth 1 per unit, or 0 when empty
    apply(2, "300", 1.0, "2024-03-04", 0, 3);
    EXPECT_DOUBLE_EQ(balance(2).second, 1.0);
    apply(2, "-300", 1.0, "2024-03-05", 1, 4);
    EXPECT_DOUBLE_EQ(balance(2).second, 0.0);
    // a deposit that brings a negative balance to 0 leaves price 0, not a division by zero
    exec(QStringLiteral("update KONTO set SALDO = -20, CENA_SR = 4 where IDKONTA = 1"));
    runCommitted(attachment, QStringLiteral("execute procedure N_AKTUALIZACJA_SALDA(1, 20, 4.1)"));
    EXPECT_EQ(balance(1).first, Money());
    EXPECT_DOUBLE_EQ(balance(1).second, 0.0);

    // the balance and value of a currency on the accounts at the end of a day
    auto onAccounts = [&](const QString &currency, const QDate &day) {
        db::Transaction tx = attachment.startTransaction(db::TransactionOptions::forReading());
        const db::Row row = attachment.procedure(QStringLiteral("N_WALUTY_NA_KONTACH")).set("WALUTA", currency).set("DATA", day).open(tx).fetchAll().value(0);
        tx.commit();
        return std::pair{row["SALDO"].value<Money>(), row["SALDO_WART"].value<Money>()};
    };
    EXPECT_EQ(onAccounts(kUsd, QDate(2024, 3, 1)), (std::pair{M("100"), M("400")}));
    EXPECT_EQ(onAccounts(kUsd, kDay1), (std::pair{M("200"), M("840")}));
    EXPECT_EQ(onAccounts(kUsd, kDay2), (std::pair{M("150"), M("630")}));
    EXPECT_EQ(onAccounts(kPln, kDay1), (std::pair{M("300"), M("300")}));
    EXPECT_EQ(onAccounts(kEur, kDay1), (std::pair{Money(), Money()}));
}

TEST_F(EngineTest, SettlementViewsFollowTheSettlements)
{
    openDays({kDay1});
    const qint64 open = office.saveTransaction(kDay1, 1, {{kOutflow, kUsd, M("1000"), M("4000")}});
    const qint64 settled = office.saveTransaction(kDay1, 1, {{kOutflow, kUsd, M("10"), M("40")}});
    const qint64 cancelled = office.saveTransaction(kDay1, 1, {{kOutflow, kUsd, M("5"), M("20")}});
    office.cancel(cancelled);
    const qint64 openTrid = office.tridsOf(open).front();
    const qint64 settledTrid = office.tridsOf(settled).front();
    exec(QStringLiteral("insert into ROZLICZENIA (ID, TRID, DATA, WALUTA, ILOSC, CENA1, WARTOSC) values (1, %1, '2024-03-04', 'USD', 600, 4.1, 2460)").arg(openTrid));
    exec(QStringLiteral("insert into ROZLICZENIA (ID, TRID, DATA, WALUTA, ILOSC, CENA1, WARTOSC) values (2, %1, '2024-03-05', 'USD', 100, 4.2, 420)").arg(openTrid));
    exec(QStringLiteral("insert into ROZLICZENIA (ID, TRID, DATA, WALUTA, ILOSC, CENA1, WARTOSC) values (3, %1, '2024-03-05', 'USD', 10, 4.2, 42)").arg(settledTrid));

    EXPECT_EQ(value(QStringLiteral("select WARTOSC from V_ROZLICZENIE3 where TRID = :T"), {{"T", qlonglong(openTrid)}}).value<Money>(), M("2880"));
    // only the outflow still open is offered, with what is settled of it
    EXPECT_EQ(count(QStringLiteral("V_SETTLED")), 1);
    EXPECT_EQ(value(QStringLiteral("select SETTLED from V_SETTLED")).value<Money>(), M("700"));
    EXPECT_EQ(value(QStringLiteral("select TRID from V_SETTLED")).toLongLong(), openTrid);
    EXPECT_EQ(value(QStringLiteral("select DOCNO from V_SETTLED")).toString(), QStringLiteral("D- 2024-03-04/1/1"));
}
