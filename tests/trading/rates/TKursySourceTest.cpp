/*
 * Tests the rate table's reads, the editable rate window and the sending of rates out, all on the
 * two-day database that RateTableTest builds. TKursyDb's reads come first. RateSourceTest then
 * opens the working day in a TKursySource with a fixed clock and checks editing, rounding to six
 * decimals, margins, the buy-above-sell check and the column range. RatesDistributionTest runs
 * RatesDistribution over the shown rows and checks the board files, the messages, the information
 * window and the order of the RecordingExports steps.
 */
#include "trading/rates/RateTableTest.h"

#include "src/core/settings/TAppParams.h"
#include "src/trading/rates/RatesDistribution.h"
#include "src/trading/rates/TKursyDb.h"
#include "src/trading/rates/TKursySource.h"

#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;
using wx::trading::RatesDistribution;
using wx::trading::TKursyDb;
using wx::trading::TKursySource;

namespace {

// ---- the shared reads ------------------------------------------------------

TEST_F(RateTableTest, TheDaysRatesLeaveOutTheLocalAndTheNoLongerValidCurrencies)
{
    // A stray local currency row must not reach the printout either.
    exec("insert into KURSY (DATA, WALUTA, NRKASY, KURSZ, KURSS) values ('2024-03-05', 'PLN', 0, 1, 1)");
    // The stray PLN row does exist on the working day, so only the local-currency filter can keep
    // it out of the list.
    TKursyDb rates(service);
    db::RowSet day;
    rates.LoadRatesOfDay(day, kRatesWorkDay);
    // The currencies follow table order 1, 2 and 3. XAU comes last although its table order is
    // also 1, because gold follows the currencies.
    EXPECT_EQ(codes(day), (QStringList{"USD", "EUR", "HUF", "XAU"})) << "currencies by table order, then gold";
    // The same RowSet is loaded again. The five codes expected next show that the load replaces
    // the earlier rows rather than appending to them.
    rates.LoadRatesOfDay(day, kRatesPreviousDay);
    EXPECT_EQ(codes(day), (QStringList{"USD", "EUR", "HUF", "GBP", "XAU"})) << "GBP was still valid";
    // Row 1 is EUR. Its previous-day buy rate is 4.25, so reading the working day's 4.3 here would
    // mean the wrong day was loaded.
    EXPECT_EQ(day.value(1, QStringLiteral("KURSZ")).toDouble(), 4.25);
    // Row 2 is HUF, the only currency inserted with a Null DPE.
    EXPECT_EQ(day.value(2, QStringLiteral("DPE")).toInt(), 0) << "a Null DPE reads as 0";
}

TEST_F(RateTableTest, TheCurrentRatesAreTheNewestDaysBoardCurrencies)
{
    db::RowSet current;
    TKursyDb(service).LoadCurrentRates(current);
    // The newest day in DNI is the working day, so GBP is dropped and HUF, at board position 0,
    // never appears. EUR (position 1) and USD (2) come before XAU, the gold item, although XAU
    // also has position 1.
    EXPECT_EQ(codes(current), (QStringList{"EUR", "USD", "XAU"})) << "GBP is no longer valid on the newest day";
    // Row 0 is EUR, and 4.3 is the buy rate changed on the working day, not the 4.25 carried over
    // from the day before.
    EXPECT_EQ(current.value(0, QStringLiteral("KURSZ")).toDouble(), 4.3);
}

TEST_F(RateTableTest, EachRateOfADayComesInBoardOrder)
{
    QStringList seen;
    // The two int arguments are ignored; only the row's code and sell rate are collected.
    TKursyDb(service).ForEachRateOfDay(kRatesWorkDay, [&](int, int, const db::Row &row) {
        seen << row.value(QStringLiteral("WALUTA")).toString() + QLatin1Char('=')
                    + QString::number(row.value(QStringLiteral("KURSS")).toDouble());
    });
    // The rows come by TABLICA: HUF 0, EUR and XAU 1, USD 2, GBP 3. Unlike LoadRatesOfDay, this
    // read still gives GBP on the working day. HUF's 0 is the sell rate the fixture set.
    EXPECT_EQ(seen, (QStringList{"HUF=0", "EUR=4.35", "XAU=9100", "USD=4.05", "GBP=5.11"}));
}

// ---- the edited rate table -------------------------------------------------

class RateSourceTest : public RateTableTest {
protected:
    void SetUp() override
    {
        RateTableTest::SetUp();
        // A fixed clock makes the change time written with each edit equal kRatesNow, so DATAZM
        // can be compared exactly.
        source.SetClock([] { return kRatesNow; });
        // Opening the working day here means every test starts from its four valid rows.
        source.OpenRates(kRatesWorkDay);
    }
    // Tests look rows up by code each time they need one rather than keeping an index, because
    // OpenRates reloads the rows.
    int rowOf(const char *code) const { return source.Kursy().locate(QStringLiteral("WALUTA"), QString::fromLatin1(code)); }
    QVariant shown(const char *code, const char *field) const
    {
        return source.Kursy().value(rowOf(code), QString::fromLatin1(field));
    }

    // The base-class members service and params are built before this member, so the source can
    // take both at construction.
    TKursySource source{service, params};
};

TEST_F(RateSourceTest, TheDaysRowsCarryTheirMarginsAndOnlyValidCurrencies)
{
    EXPECT_EQ(codes(source.Kursy()), (QStringList{"USD", "EUR", "HUF", "XAU"}));
    // The margin is (sell − buy) × 100 / sell: (4.35 − 4.3) × 100 / 4.35 ≈ 1.149.
    EXPECT_DOUBLE_EQ(shown("EUR", "MARZA_BAN").toDouble(), (4.35 - 4.3) * 100 / 4.35);
    EXPECT_TRUE(shown("HUF", "MARZA_BAN").isNull()) << "a sell rate of 0 has no margin";
    EXPECT_TRUE(shown("USD", "MARZA_BIL").isNull());
    // NAZWA comes from WALUTY, so the window's rows carry currency data alongside the day's rates.
    EXPECT_EQ(shown("USD", "NAZWA").toString(), QStringLiteral("Dolar amerykański"));

    // Reopening switches the shown day. The previous day lists GBP again, because it was still
    // valid then.
    source.OpenRates(kRatesPreviousDay);
    EXPECT_EQ(source.RatesDate(), kRatesPreviousDay);
    EXPECT_EQ(codes(source.Kursy()), (QStringList{"USD", "EUR", "HUF", "GBP", "XAU"}));
}

TEST_F(RateSourceTest, AChangedRateIsStoredAtSixDecimalsWithTheCashierAndTime)
{
    struct Case {
        const char *field;
        double typed;
        const char *stored;
    };
    // Every typed value is rounded to six decimals before it is stored: 4.2999999999 becomes
    // 4.300000, 0.1 + 0.2 becomes 0.300000 and 1.0000005 becomes 1.000001.
    const Case cases[] = {
        {"KURSZ", 4.3, "4.300000"},
        {"KURSS", 4.2999999999, "4.300000"},
        {"KURSZB", 0.1 + 0.2, "0.300000"},
        {"KURSSB", 1.0000005, "1.000001"},
        {"KURSZ_HURT", 4.1234564, "4.123456"},
        {"KURSS_HURT", 12345.6789, "12345.678900"},
    };
    for (const Case &c : cases) {
        source.SetRate(rowOf("USD"), QString::fromLatin1(c.field), c.typed);
        EXPECT_EQ(stored(c.field, kRatesWorkDay, "USD"), QString::fromLatin1(c.stored)) << c.field;
        // The row shows the same rounded value, so its text is the stored text with trailing zeros
        // and any bare decimal point removed: 4.300000 shows as 4.3, and 12345.678900 as
        // 12345.6789.
        EXPECT_EQ(shown("USD", c.field).toString(), QString::fromLatin1(c.stored).remove(QRegularExpression("\\.?0+$")))
            << c.field;
    }
    // Each write records the cashier id from the fixture's login. The row's KASJER shows that
    // cashier's name, taken from KASJERZY.
    EXPECT_EQ(stored("NRKASJERAZ", kRatesWorkDay, "USD"), QStringLiteral("3"));
    // Only the prefix is compared, because the stored text may carry a fractional second after the
    // time.
    EXPECT_TRUE(stored("DATAZM", kRatesWorkDay, "USD").startsWith(QStringLiteral("2024-03-05 10:15:30")));
    EXPECT_EQ(shown("USD", "KASJER").toString(), QStringLiteral("Anna Nowak"));
    EXPECT_EQ(shown("USD", "DATAZM").toDateTime(), kRatesNow);
    // The rates set before stay as they were; the other rows and days are untouched.
    EXPECT_EQ(stored("KURSZ", kRatesWorkDay, "USD"), QStringLiteral("4.300000"));
    EXPECT_EQ(stored("KURSZ", kRatesPreviousDay, "USD"), QStringLiteral("3.950000"));
    EXPECT_EQ(stored("KURSZ", kRatesWorkDay, "EUR"), QStringLiteral("4.300000"));
    // EUR was never edited here, so its cashier column is still Null and reads as an empty string.
    EXPECT_EQ(stored("NRKASJERAZ", kRatesWorkDay, "EUR"), QString());
}

TEST_F(RateSourceTest, TheMarginsFollowAnEdit)
{
    // With HUF's buy rate at 1.0875, a sell rate of 1.25 gives (1.25 − 1.0875) × 100 / 1.25 = 13.
    source.SetRate(rowOf("HUF"), QStringLiteral("KURSS"), 1.25);
    EXPECT_DOUBLE_EQ(shown("HUF", "MARZA_BAN").toDouble(), (1.25 - 1.0875) * 100 / 1.25);
    // Setting the sell rate back to 0 makes the margin Null again, so nothing is divided by zero.
    source.SetRate(rowOf("HUF"), QStringLiteral("KURSS"), 0);
    EXPECT_TRUE(shown("HUF", "MARZA_BAN").isNull());
    // HUF's wholesale buy rate is Null, so a wholesale sell rate of 2 gives (2 − 0) × 100 / 2 =
    // 100: the Null buy rate counts as 0.
    source.SetRate(rowOf("HUF"), QStringLiteral("KURSS_HURT"), 2);
    EXPECT_DOUBLE_EQ(shown("HUF", "MARZA_HURT").toDouble(), 100);
}

TEST_F(RateSourceTest, OnlyTheEditedRateIsWrittenSoAnotherDesksChangeStays)
{
    // Another desk changes the sell rate after this window loaded the row.
    exec("update KURSY set KURSS = 4.11, KURSSB = 3.5 where DATA = '2024-03-05' and WALUTA = 'USD'");
    // SetRate returns true when it wrote a value. Only KURSZ is posted, so the other desk's KURSS
    // and KURSSB remain in the database.
    EXPECT_TRUE(source.SetRate(rowOf("USD"), QStringLiteral("KURSZ"), 4.01));
    EXPECT_EQ(stored("KURSZ", kRatesWorkDay, "USD"), QStringLiteral("4.010000"));
    EXPECT_EQ(stored("KURSS", kRatesWorkDay, "USD"), QStringLiteral("4.110000"));
    EXPECT_EQ(stored("KURSSB", kRatesWorkDay, "USD"), QStringLiteral("3.500000"));
    // The row shows what is stored now, its margin with it.
    EXPECT_EQ(shown("USD", "KURSS").toDouble(), 4.11);
    EXPECT_DOUBLE_EQ(shown("USD", "MARZA_BAN").toDouble(), (4.11 - 4.01) * 100 / 4.11);
}

TEST_F(RateSourceTest, TheRateShownAlreadyIsNotPostedAgain)
{
    // 3.95 is the shown rate, and 3.9500004 rounds to it at six decimals. Both therefore return
    // false and write no cashier and no time.
    for (const double typed : {3.95, 3.9500004}) {
        EXPECT_FALSE(source.SetRate(rowOf("USD"), QStringLiteral("KURSZ"), typed)) << typed;
        EXPECT_EQ(stored("NRKASJERAZ", kRatesWorkDay, "USD"), QString()) << typed;
        EXPECT_EQ(stored("DATAZM", kRatesWorkDay, "USD"), QString()) << typed;
    }
    // 3.9500005 rounds up to 3.950001, which differs from the shown rate, so it is written.
    EXPECT_TRUE(source.SetRate(rowOf("USD"), QStringLiteral("KURSZ"), 3.9500005)) << "rounds to another rate";
    EXPECT_EQ(stored("KURSZ", kRatesWorkDay, "USD"), QStringLiteral("3.950001"));
}

TEST_F(RateSourceTest, ABuyRateAboveTheSellRateOfItsPairIsTold)
{
    // USD: banknotes 3.95 / 4.05, no coin or wholesale sell rate; HUF sells at 0.
    struct Case {
        const char *code;
        const char *field;
        double typed;
        bool buyAboveSell;
    };
    const Case cases[] = {
        {"USD", "KURSZ", 3950, true},    // 3,950 typed without its comma
        {"USD", "KURSZ", 4.0500001, false}, // rounds to the sell rate: no negative margin
        {"USD", "KURSZ", 4.06, true},
        {"USD", "KURSZ", 3.96, false},
        {"USD", "KURSS", 3.94, true},    // the sell rate typed below the buy rate
        {"USD", "KURSS", 395, false},
        {"USD", "KURSZB", 9, false},     // no coin sell rate quoted
        {"USD", "KURSZ_HURT", 9, false},
        {"HUF", "KURSZ", 5, false},      // no sell rate quoted
        {"USD", "KURSZ", 1e13, false},   // refused by its column anyway
    };
    // A typed buy rate is checked against its pair's sell rate, and a typed KURSS against the
    // pair's buy rate, after rounding. The answer is false when the other rate is 0 or unset, or
    // when the column would refuse the value.
    for (const Case &c : cases)
        EXPECT_EQ(source.BuyAboveSell(rowOf(c.code), QString::fromLatin1(c.field), c.typed), c.buyAboveSell)
            << c.code << " " << c.field << " " << c.typed;

    // A pair already stored upside down: retyping the shown rate asks nothing, changing it does.
    exec("update KURSY set KURSZ = 4.5 where DATA = '2024-03-05' and WALUTA = 'USD'");
    // The window must be reopened to see the value changed behind its back.
    source.OpenRates(kRatesWorkDay);
    EXPECT_FALSE(source.BuyAboveSell(rowOf("USD"), QStringLiteral("KURSZ"), 4.5));
    EXPECT_TRUE(source.BuyAboveSell(rowOf("USD"), QStringLiteral("KURSZ"), 4.4));
    // 4.0 is below the sell rate of 4.05, so it puts the reversed pair right without any warning.
    EXPECT_FALSE(source.BuyAboveSell(rowOf("USD"), QStringLiteral("KURSZ"), 4.0));
}

TEST_F(RateSourceTest, ARateTheColumnCannotHoldIsRefusedWhole)
{
    struct Case {
        const char *field;
        double typed;
        const char *stored; // nullptr: refused, the stored rate stays
    };
    // Retail rates must be below 10^12 and wholesale rates below 10^9, checked after rounding.
    // 999999999999.9999996 rounds to 10^12 and is refused, while 999999999999.5 stays below and is
    // stored; negative values are refused too.
    const Case cases[] = {
        {"KURSZ", 99999999999999.0, nullptr},
        {"KURSZ", 1e12, nullptr},
        {"KURSZ", 999999999999.9999996, nullptr},
        {"KURSS", -0.01, nullptr},
        {"KURSZ", 999999999999.5, "999999999999.500000"},
        {"KURSZ_HURT", 1e9, nullptr},
        {"KURSS_HURT", 99999999.25, "99999999.250000"},
    };
    for (const Case &c : cases) {
        const QString field = QString::fromLatin1(c.field);
        const QString before = stored(c.field, kRatesWorkDay, "USD");
        if (c.stored) {
            EXPECT_TRUE(source.SetRate(rowOf("USD"), field, c.typed)) << c.field << " " << c.typed;
            EXPECT_EQ(stored(c.field, kRatesWorkDay, "USD"), QString::fromLatin1(c.stored)) << c.field;
            continue;
        }
        // A refused value throws std::out_of_range with a message naming the column's limit. After
        // the refusal, the stored rate must equal the value read before the attempt.
        try {
            source.SetRate(rowOf("USD"), field, c.typed);
            ADD_FAILURE() << c.field << " " << c.typed << " was accepted";
        } catch (const std::out_of_range &e) {
            const QString limit = field.endsWith(QStringLiteral("_HURT")) ? "1 000 000 000" : "1 000 000 000 000";
            EXPECT_EQ(QString::fromUtf8(e.what()), "Kurs musi być liczbą nieujemną mniejszą niż " + limit + ".");
        }
        EXPECT_EQ(stored(c.field, kRatesWorkDay, "USD"), before) << c.field << " " << c.typed;
    }
}

TEST_F(RateSourceTest, OnlyRatesCanBeChangedAndNotInAReadOnlyDatabase)
{
    // MNOZNIK is not a rate column, so SetRate throws std::logic_error instead of writing it.
    EXPECT_THROW(source.SetRate(0, QStringLiteral("MNOZNIK"), 10), std::logic_error);
    // The true argument attaches the same database read-only. The source reports this and refuses
    // every edit, so the stored 3.950000 stays.
    core::AttachedDatabase readOnly(database.attach(), true);
    TKursySource readOnlySource(readOnly, params);
    readOnlySource.OpenRates(kRatesWorkDay);
    EXPECT_TRUE(readOnlySource.IsReadOnly());
    EXPECT_THROW(readOnlySource.SetRate(0, QStringLiteral("KURSZ"), 1), std::logic_error);
    EXPECT_EQ(stored("KURSZ", kRatesWorkDay, "USD"), QStringLiteral("3.950000"));
}

TEST_F(RateSourceTest, BoardRowsAreTheWorkingDaysWhateverDayIsShown)
{
    // The previous day is shown, but the board reads the working day. The EUR sell rate changed
    // only on the working day (4.4) proves which day was read.
    source.OpenRates(kRatesPreviousDay);
    exec("update KURSY set KURSS = 4.4 where DATA = '2024-03-05' and WALUTA = 'EUR'");
    QStringList infos;
    QStringList rows;
    // The first callback gets each board row and the second an information text; here each text is
    // the row's currency code, in the same order.
    source.ForEachBoardRow(
        [&](const db::Row &row) {
            rows << row.value(QStringLiteral("WALUTA")).toString() + QLatin1Char('=')
                        + QString::number(row.value(QStringLiteral("KURSS")).toDouble());
        },
        [&](const QString &text) { infos << text; });
    // GBP has a row and a board position but is no longer valid on the working day.
    EXPECT_EQ(rows, (QStringList{"EUR=4.4", "XAU=9100", "USD=4.05"}));
    EXPECT_EQ(infos, (QStringList{"EUR", "XAU", "USD"}));
}

// ---- F8: sending the rates out --------------------------------------------

TEST(RatesDistributionKinds, TheBoardKindIsChosenByItsExactText)
{
    using Output = RatesDistribution::BoardOutput;
    // Only exact texts select a board kind. Lower-case "tablica hades", unknown names and the
    // empty text all fall back to TextFile.
    const std::pair<const char *, Output> cases[] = {
        {"Monitor (HTML)", Output::Html},   {"Tablica Hades", Output::Hades},    {"Tablica PeZeT", Output::PeZeT},
        {"Tablica ELAND", Output::Eland},   {"Tablica Nautica", Output::Nautica}, {"", Output::TextFile},
        {"brak tablicy", Output::TextFile}, {"Tablica NESTEC", Output::TextFile}, {"tablica hades", Output::TextFile},
    };
    for (const auto &[kind, output] : cases)
        EXPECT_EQ(RatesDistribution::OutputOf(QString::fromUtf8(kind)), output) << kind;
}

class RatesDistributionTest : public RateSourceTest {
protected:
    void set(int code, const QString &text) { params.Param(code).SetAsString(text); }
    void set(int code, bool on) { params.Param(code).SetAsBoolean(on); }

    void run()
    {
        RatesDistribution distribution(service, params, exports);
        distribution.SetInfoWindow({[this](const QString &text) { info << QStringLiteral("show ") + text; },
                                    [this] { info << QStringLiteral("hide"); }});
        // The rate link logs a step and returns 3; the monitor test then looks for that result in
        // the log.
        distribution.SetRateLink([this] {
            info << QStringLiteral("rate link");
            return 3;
        });
        distribution.Run(source.Kursy());
    }
    bool logged(const QString &text) const { return log.texts().contains(text); }

    QStringList info;
};

TEST_F(RatesDistributionTest, EveryBoardKindGetsTheWorkingDaysValidRowsAndTheJsonGetsTheShownDay)
{
    ScriptedMessages messages;
    QTemporaryDir boards;
    // The first two places are folders under the temporary one, the third is the text board file
    // and the fourth a library path. Keeping all of them inside one folder lets each case wipe it.
    trading::BoardPlaces places{boards.path() + "/", boards.path() + "/support/", boards.filePath("dane/kursy.txt"),
                                boards.filePath("libeland.so")};
    set(core::param::kPezetBoardPort, QStringLiteral("ttyNieMaTakiego9"));
    // Showing the previous day separates the board, which gets the working day, from the JSON,
    // which gets the shown day; only the JSON lists GBP.
    source.OpenRates(kRatesPreviousDay);
    // The text board gives code, buy and sell at six decimals, with CRLF, in board order. Its EUR
    // buy rate of 4.300000 is the working day's value.
    const QByteArray textBoard("EUR,4.300000,4.350000\r\nXAU,8500.000000,9100.000000\r\nUSD,3.950000,4.050000\r\n");
    const struct {
        const char *kind;
        const char *message; // what the cashier is told, if anything
        const char *file;    // what the board output wrote, if anything
    } cases[] = {
        {"", nullptr, "dane/kursy.txt"},
        {"brak tablicy", nullptr, "dane/kursy.txt"},
        {"Tablica NESTEC", nullptr, "dane/kursy.txt"},
        {"Tablica Wymyślona", nullptr, "dane/kursy.txt"},
        {"Tablica Hades", nullptr, nullptr}, // no hades.ini: no program to deliver to
        {"Tablica PeZeT", "Nie mogę otworzyć portu ttyNieMaTakiego9", nullptr},
        {"Tablica ELAND", "Nie załadowano ELAND.DLL !", nullptr},
        {"Tablica Nautica", nullptr, "support/nautica.txt"},
    };
    for (const auto &c : cases) {
        const QString kind = QString::fromUtf8(c.kind);
        SCOPED_TRACE(c.kind);
        set(core::param::kRateBoardKind, kind);
        info.clear();
        exports.steps.clear();
        // The folder is wiped before each case, so the file checks see only that case's output.
        QDir(boards.path()).removeRecursively();
        const int before = messages.count();
        RatesDistribution distribution(service, params, exports);
        distribution.SetBoardPlaces(places);
        distribution.SetInfoWindow({[this](const QString &text) { info << QStringLiteral("show ") + text; },
                                    [this] { info << QStringLiteral("hide"); }});
        const QString told = distribution.Run(source.Kursy());
        // Every kind shows its own text, then each board currency, then hides the window, whether
        // or not its output succeeded.
        EXPECT_EQ(info, (QStringList{"show Ustawianie tablicy ... " + kind, "show EUR", "show XAU", "show USD", "hide"}));
        EXPECT_EQ(messages.count(), before + (c.message ? 1 : 0));
        if (c.message) {
            EXPECT_EQ(messages.last().text, QString::fromUtf8(c.message));
        }
        const bool textFile = c.file && c.file == std::string("dane/kursy.txt");
        if (textFile) {
            QFile file(boards.filePath(c.file));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), textBoard);
            EXPECT_EQ(told, "Kursy walut (EUR, XAU, USD) zapisano w pliku tablicy:\n" + boards.filePath(c.file));
        } else {
            EXPECT_EQ(told, QString()) << "the other boards say what fails, not what went";
            if (c.file)
                EXPECT_TRUE(QFile::exists(boards.filePath(c.file)));
            else
                EXPECT_FALSE(QFile::exists(boards.filePath("dane/kursy.txt")));
        }
        // kNotifyRateChange is left off here, so no flag is written. The JSON always gets the
        // shown day's five rows, GBP included.
        EXPECT_EQ(exports.steps, QStringList{"json"}) << "no flag while setting 149 is off";
        EXPECT_EQ(exports.codes, (QStringList{"USD", "EUR", "HUF", "GBP", "XAU"}));
    }
    // None of these kinds is the monitor, so no rate page may appear.
    EXPECT_FALSE(QFile::exists(params.Folders().ResourceFolder() + "kursy.html"));
}

TEST_F(RatesDistributionTest, TheTextBoardFileSaysWhereItWentAndWhenNothingCouldBeWritten)
{
    ScriptedMessages messages;
    QTemporaryDir boards;
    set(core::param::kRateBoardKind, QStringLiteral("brak tablicy"));
    const auto runInto = [&](const QString &textBoardFile) {
        RatesDistribution distribution(service, params, exports);
        distribution.SetBoardPlaces({boards.path() + "/", boards.path() + "/support/", textBoardFile, QString()});
        return distribution.Run(source.Kursy());
    };

    // No currency has a board position: the file is written empty, and said so.
    exec("update WALUTY set TABLICA = 0");
    const QString empty = boards.filePath("kursy.txt");
    // With TABLICA at 0 for every currency, no row reaches the board. The file is still created,
    // and is 0 bytes long.
    EXPECT_EQ(runInto(empty), "Żadna waluta nie ma miejsca na tablicy: zapisano pusty plik tablicy:\n" + empty);
    EXPECT_EQ(QFileInfo(empty).size(), 0);

    // A folder stands where the file must go: a warning, and no word of success.
    ASSERT_TRUE(QDir(boards.path()).mkdir("kursy-folder.txt"));
    // A folder stands at the file's path, so the write fails. Run then returns an empty text, and
    // exactly one warning names the path.
    EXPECT_EQ(runInto(boards.filePath("kursy-folder.txt")), QString());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().type, MsgDlgType::Warning);
    EXPECT_TRUE(messages.last().text.contains("kursy-folder.txt")) << qPrintable(messages.last().text);
}

TEST_F(RatesDistributionTest, TheMonitorGetsTheRatePageThenTheFlagAndTheJsonFollow)
{
    ASSERT_TRUE(QDir().mkpath(params.Folders().HtmlFolder()));
    // index.html holds the {@data} placeholder and both data templates hold "{waluta};", so the
    // page's content is built only from the monitor rows' codes.
    for (const char *name : {"index.html", "data_template.txt", "data_template_gold.txt"}) {
        QFile file(params.Folders().HtmlFolder() + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name == std::string("index.html") ? "{@data}" : "{waluta};");
    }
    set(core::param::kRateBoardKind, QStringLiteral("Monitor (HTML)"));
    set(core::param::kNotifyRateChange, true);
    set(core::param::kNotifyFlagPath, QStringLiteral("/srv/kursy/"));
    set(core::param::kPublishRatesToServer, true);
    run();
    QFile page(params.Folders().ResourceFolder() + "kursy.html");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_EQ(page.readAll(), QByteArray("EUR;USD;")) << "GBP is no longer valid";
    // The page's own JSON (the newest day's board currencies), then the flag, then the shown day's JSON.
    EXPECT_EQ(exports.steps, (QStringList{"json", "flag /srv/kursy/", "json"}));
    // exports.codes keeps only the last ExportRatesJson call, which holds the shown working day's
    // four valid rows.
    EXPECT_EQ(exports.codes, (QStringList{"USD", "EUR", "HUF", "XAU"}));
    // The rates client runs last, before the information window goes.
    EXPECT_TRUE(logged(QStringLiteral("MainForm.RateLink.SendRatesToServer result = 3")));
    EXPECT_EQ(info.mid(info.size() - 2), (QStringList{"rate link", "hide"}));
}

TEST_F(RatesDistributionTest, AFailedBoardOutputEndsTheRunAndStillHidesTheInformation)
{
    ASSERT_TRUE(QDir().mkpath(params.Folders().HtmlFolder()));
    for (const char *name : {"index.html", "data_template.txt", "data_template_gold.txt"}) {
        QFile file(params.Folders().HtmlFolder() + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    set(core::param::kRateBoardKind, QStringLiteral("Monitor (HTML)"));
    set(core::param::kNotifyRateChange, true);
    // failJson makes the first ExportRatesJson throw. That call is the monitor's own JSON step,
    // which runs before the flag.
    exports.failJson = true;
    EXPECT_THROW(run(), std::runtime_error);
    EXPECT_EQ(exports.steps, QStringList{"json"}) << "neither the flag nor the shown day's JSON";
    // Even when the exception leaves Run, the information window is hidden as the last step.
    EXPECT_EQ(info.last(), QStringLiteral("hide"));
}

} // namespace
