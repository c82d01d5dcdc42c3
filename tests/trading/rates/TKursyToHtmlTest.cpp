/*
 * Checks TKursyToHtml, which fills an HTML page template with rows built from one row template per
 * currency and a second row template for gold items. It writes the result as kursy.html in the
 * resource folder and hands the same rates to the export handler's ExportRatesJson. The fixture
 * seeds the currency table and two working days of rates and writes templates into the HTML
 * folder. generate() runs a fresh generator against a fixed clock, and the tests then read the
 * page back. Further cases cover template encodings, missing and refused template names, replacing
 * an old page, rate formatting and ReplaceText's flags.
 */
#include "src/trading/rates/TKursyToHtml.h"

#include "lib/base/CodePage1250.h"
#include "lib/base/TPackedLog.h"
#include "platform/db/RowSet.h"
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/hub/IExportHandler.h"
#include "src/core/settings/TAppParams.h"
#include "src/trading/rates/RegenerateRatesHtml.h"
#include "support/DatabaseTest.h"
#include "support/QtPrinters.h"
#include "support/ScopedRegionalSettings.h"
#include "support/TemporaryAppLog.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;
using wx::trading::TKursyToHtml;

namespace {

// Fixed clock value for the page's stamp; it has a time of day, so the stamp carries both date and
// time, unlike the midnight case.
const QDateTime kNow(QDate(2024, 3, 5), QTime(10, 15, 30));

// Records the rates handed on for "kursy.json".
class RecordingExportHandler : public IExportHandler {
public:
    // Each call replaces codes with the WALUTA value of every row in order, so codes always hold
    // the rows of the last call while calls counts them all.
    void ExportRatesJson(const db::RowSet &rates) override
    {
        ++calls;
        codes.clear();
        for (int row = 0; row < rates.rowCount(); ++row)
            codes << rates.value(row, QStringLiteral("WALUTA")).toString();
    }
    void ExportDayTransactions(const QDate &) override {}
    void WriteChangeFlag(const QString &) override {}

    int calls = 0;
    QStringList codes;
};

// Returns an empty array when the file cannot be opened, so a missing file and an empty one read
// alike.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An office with rates on two working days: the page shows the newer one's.
class RatesHtmlTest : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Templates are written into this folder and writeTemplate fails if it does not exist, so
        // it is made first.
        ASSERT_TRUE(QDir().mkpath(params.Folders().HtmlFolder()));
        // code, name, country, units, board position, local, kind, board decimals
        exec("insert into WALUTY (WALUTA, NAZWA, PANSTWO, MNOZNIK, TABLICA, LOKALNA, GOLD, DPT) "
             "values ('PLN', 'Złoty', 'Polska', 1, 0, 1, 'N', 2)");
        // Board positions decide membership and order: PLN and GBP sit at position 0 and never
        // reach the page, while EUR (1), USD (2) and HUF (3) become the plain rows in that order.
        exec("insert into WALUTY (WALUTA, NAZWA, PANSTWO, MNOZNIK, TABLICA, LOKALNA, GOLD, DPT) "
             "values ('USD', 'Dolar amerykański', 'USA', 1, 2, 0, 'N', 0)");
        // EUR's 4 board decimals give 4,3000 on the page; USD (0 decimals) and HUF (no decimals)
        // show 3,95 and 1,0875 instead.
        exec("insert into WALUTY (WALUTA, NAZWA, PANSTWO, MNOZNIK, TABLICA, LOKALNA, GOLD, DPT) "
             "values ('EUR', 'Euro', 'Unia Europejska', 1, 1, 0, 'N', 4)");
        // HUF's multiplier of 100 is what {mult} shows in its row.
        exec("insert into WALUTY (WALUTA, NAZWA, PANSTWO, MNOZNIK, TABLICA, LOKALNA, GOLD, DPT) "
             "values ('HUF', 'Forint', 'Węgry', 100, 3, 0, 'N', null)");
        exec("insert into WALUTY (WALUTA, NAZWA, PANSTWO, MNOZNIK, TABLICA, LOKALNA, GOLD, DPT) "
             "values ('GBP', 'Funt szterling', 'Wielka Brytania', 1, 0, 0, 'N', 2)");
        // The silver item's name holds <, > and &, which the gold row must show as &lt;, &gt; and
        // &amp;; the two 'T' items fill {@data-gold} by board position, XAU first.
        exec("insert into WALUTY (WALUTA, NAZWA, PANSTWO, MNOZNIK, TABLICA, LOKALNA, GOLD, DPT) "
             "values ('XAG', 'Srebro <999> & Co', 'Austria', 1, 2, 0, 'T', 2)");
        exec("insert into WALUTY (WALUTA, NAZWA, PANSTWO, MNOZNIK, TABLICA, LOKALNA, GOLD, DPT) "
             "values ('XAU', 'Krugerrand 1 oz', 'RPA', 1, 1, 0, 'T', 2)");

        // The older day's rates; setRates only updates, so each call changes just a KURSY row that
        // already exists for that day and currency.
        exec("insert into DNI (DATA, NRKASY, STAN) values ('2024-03-04', 1, 2)");
        setRates("2024-03-04", "EUR", "4.25", "4.29", "4.26", "4.28");
        setRates("2024-03-04", "USD", "3.95", "4.05", "3.96", "4.04");
        setRates("2024-03-04", "HUF", "1.0875", "1.1525", "1.09", "1.15");
        setRates("2024-03-04", "GBP", "5.01", "5.11", "5.02", "5.1");
        setRates("2024-03-04", "XAU", "8500", "9100", "8550", "9050");
        setRates("2024-03-04", "XAG", "120.5", "130", "121", "129");
        // The new day carries the rates over; EUR changes on it.
        exec("insert into DNI (DATA, NRKASY, STAN) values ('2024-03-05', 1, 1)");
        // Only EUR differs on the newer day, so a page showing 4,3000 for EUR but 3,95 for USD
        // proves that the newest day's rates are used.
        setRates("2024-03-05", "EUR", "4.3", "4.35", "4.31", "4.34");
    }

    // Splices the rate texts straight into the SQL as numeric literals in the order buy, sell,
    // wholesale buy, wholesale sell, which the rows show as {buy}, {sale}, {wbuy} and {wsale}.
    void setRates(const char *day, const char *code, const char *buy, const char *sell, const char *wholesaleBuy,
                  const char *wholesaleSell)
    {
        exec(QStringLiteral("update KURSY set KURSZ = %3, KURSS = %4, KURSZ_HURT = %5, KURSS_HURT = %6 "
                            "where DATA = '%1' and WALUTA = '%2'")
                 .arg(QLatin1StringView(day), QLatin1StringView(code), QLatin1StringView(buy), QLatin1StringView(sell),
                      QLatin1StringView(wholesaleBuy), QLatin1StringView(wholesaleSell)));
    }

    // Opening WriteOnly truncates, so writing a template again inside a loop replaces the earlier
    // one; a failed ASSERT here ends only this helper, not the calling test.
    void writeTemplate(const QString &name, const QByteArray &bytes)
    {
        QFile file(params.Folders().HtmlFolder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The three templates under their default names.
    void writeTemplates(const QByteArray &page, const QByteArray &row, const QByteArray &goldRow)
    {
        // These names match the settings' defaults; the missing-template test points a setting
        // elsewhere and then puts the default back.
        writeTemplate("index.html", page);
        writeTemplate("data_template.txt", row);
        writeTemplate("data_template_gold.txt", goldRow);
    }

    // A fresh generator on each call reads the current database, parameters and templates.
    void generate()
    {
        TKursyToHtml html(service, params, exports);
        // The lambda reads the member now when Generate asks for the time, so a test may change
        // now before calling generate.
        html.SetClock([this] { return now; });
        html.Generate();
    }
    // The page goes to the resource folder, apart from the HTML folder that holds the templates.
    QString outputPath() const { return params.Folders().ResourceFolder() + "kursy.html"; }
    QString page() const { return QString::fromUtf8(readFile(outputPath())); }

    AttachedDatabase service{database.attach()};
    QTemporaryDir appDir;
    // Members are built in declaration order, so appDir exists before params takes its path.
    TAppParams params{appDir.path()};
    RecordingExportHandler exports;
    QDateTime now = kNow;
    ScopedRegionalSettings regional;
    // Captures the log lines that the tests search through texts().
    TemporaryAppLog log;
};

TEST_F(RatesHtmlTest, TheShippedTemplatesGiveTheExpectedPage)
{
    // Copies the templates shipped in the source tree, so the golden page checks them exactly as
    // they stand.
    for (const QString &name : QStringList{"index.html", "data_template.txt", "data_template_gold.txt"})
        writeTemplate(name, readFile(QStringLiteral(WX_SOURCE_DIR "/resources/html/") + name));
    log.log().SetLogLevel(2);

    generate();

    const QByteArray expected = readFile(QStringLiteral(WX_SOURCE_DIR "/tests/trading/rates/expected/kursy.html"));
    // Without this, a missing golden file and a missing page would both read as empty and compare
    // equal.
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(readFile(outputPath()), expected);
    // The same rates, in the page's order, went to "kursy.json".
    EXPECT_EQ(exports.calls, 1);
    // Plain rows come first, then gold ones, each in board-position order; PLN and GBP, at
    // position 0, are absent.
    EXPECT_EQ(exports.codes, (QStringList{"EUR", "USD", "HUF", "XAU", "XAG"}));
    EXPECT_TRUE(log.texts().contains(QStringLiteral("plik: ") + outputPath()));
}

TEST_F(RatesHtmlTest, TheEntryPointWritesThePageFromTheNewestDay)
{
    writeTemplates("{@data}", "{waluta}={buy};", "");
    // The entry point builds its own generator with no clock set; the page has no {now}, so its
    // text stays fixed.
    trading::RegenerateRatesHtml(service, params, exports);
    EXPECT_EQ(page(), QStringLiteral("EUR=4,3000;USD=3,95;HUF=1,0875;"));
    EXPECT_EQ(exports.calls, 1);
}

TEST_F(RatesHtmlTest, RowsFollowTheirTemplatesAndOnlyTheirPlaceholdersAreReplaced)
{
    // The page uses both {NOW} and {now} to show that the stamp ignores case, and {@DATA} to show
    // that the data marker does not; {Waluta} shows that row placeholders match in any case.
    writeTemplates("<p>{NOW}|{now}</p>\r\n<t>{@data}</t>\n<g>{@data-gold}</g>\r\n{@DATA}\r\n",
                   "<tr class=\"{rowclass}\" id=\"{cellclass}\">\r\n"
                   "<td>{Waluta}|{kraj}|{nazwa}|{mult}|{buy}|{sale}|{wbuy}|{wsale}</td>\r\n",
                   "[{rowclass} {nazwa} {buy}]");

    generate();

    // Each template loses only its final line end: the row's trailing CR LF and the page's last
    // one vanish, while inner line ends stay. Row classes alternate starting from roweven and
    // count afresh in the gold rows; {cellclass} is the code in lower case.
    EXPECT_EQ(page(), QStringLiteral(
                          "<p>2024-03-05 10:15:30|2024-03-05 10:15:30</p>\r\n"
                          "<t><tr class=\"roweven\" id=\"eur\">\r\n"
                          "<td>EUR|Unia Europejska|Euro|1|4,3000|4,3500|4,3100|4,3400</td>"
                          "<tr class=\"rowodd\" id=\"usd\">\r\n"
                          "<td>USD|USA|Dolar amerykański|1|3,95|4,05|3,96|4,04</td>"
                          "<tr class=\"roweven\" id=\"huf\">\r\n"
                          "<td>HUF|Węgry|Forint|100|1,0875|1,1525|1,09|1,15</td></t>\r\n"
                          "<g>[roweven Krugerrand 1 oz 8500,00][rowodd Srebro &lt;999&gt; &amp; Co 120,50]</g>\r\n"
                          "{@DATA}"));
}

TEST_F(RatesHtmlTest, WithoutGoldItemsOnTheBoardTheGoldRowsAreEmpty)
{
    // Position 0 takes items off the board, so no gold row is built and {@data-gold} becomes
    // empty.
    exec("update WALUTY set TABLICA = 0 where GOLD = 'T'");
    writeTemplates("{@data-gold}|{@data}", "{waluta}", "{waluta}");
    generate();
    EXPECT_EQ(page(), QStringLiteral("|EURUSDHUF"));
}

TEST_F(RatesHtmlTest, AtMidnightTheStampIsTheDateAlone)
{
    // A stamp at exactly midnight drops the time part.
    now = QDateTime(QDate(2024, 3, 6), QTime(0, 0));
    writeTemplates("{now}", "", "");
    generate();
    EXPECT_EQ(page(), QStringLiteral("2024-03-06"));
}

TEST_F(RatesHtmlTest, TemplatesAreReadInTheirOwnEncodingAndThePageIsUtf8WithoutAMark)
{
    const QString text = QStringLiteral("Sprzedaż {@data}\r\nŁódź");
    // WriteBom puts the encoding's byte-order mark in front; the code page 1250 case has none and
    // must still be read correctly.
    const auto withMark = [&](QStringConverter::Encoding encoding) {
        QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
        return QByteArray(encoder.encode(text));
    };
    struct Case {
        const char *name;
        QByteArray page;
    };
    const Case cases[] = {
        {"UTF-8", withMark(QStringConverter::Utf8)},
        {"UTF-16 LE", withMark(QStringConverter::Utf16LE)},
        {"UTF-16 BE", withMark(QStringConverter::Utf16BE)},
        {"code page 1250", toCp1250(text)},
    };
    for (const Case &c : cases) {
        writeTemplates(c.page, "{waluta}", "");
        generate();
        // The expected bytes begin straight with the text, with no mark, whatever the template's
        // encoding; the inner CR LF stays because only a final line end is cut.
        EXPECT_EQ(readFile(outputPath()), QByteArray("Sprzeda\xc5\xbc EURUSDHUF\r\n\xc5\x81\xc3\xb3" "d\xc5\xba")) << c.name;
    }
}

TEST_F(RatesHtmlTest, AMissingTemplateIsLoggedAndNothingIsWritten)
{
    // Each template setting in turn names a file that does not exist, while the other two keep
    // their defaults.
    const int settings[] = {param::kHtmlPageTemplate, param::kHtmlRowTemplate, param::kHtmlGoldRowTemplate};
    writeTemplates("{@data}", "{waluta}", "{waluta}");
    for (const int code : settings) {
        params.Param(code).SetAsString(QStringLiteral("brak.txt"));

        generate();

        EXPECT_FALSE(QFile::exists(outputPath())) << code;
        // Checked as a running total: no iteration may reach the export, so nothing is exported
        // whenever any template is missing.
        EXPECT_EQ(exports.calls, 0) << code;
        // The log names the full path in the HTML folder, built from the configured name.
        EXPECT_EQ(log.texts().constLast(), QStringLiteral("Brak pliku=") + params.Folders().HtmlFolder() + "brak.txt") << code;
        // Restores the default so that the next iteration has only its own template missing.
        params.Param(code).SetAsString(params.Param(code).Default().toString());
    }
}

TEST_F(RatesHtmlTest, TemplateNamesWithFolderPartsAreRefused)
{
    writeTemplates("{@data}", "{waluta}", "{waluta}");
    // Files that a name leading out of the template folder would reach.
    QFile outside(params.Folders().ResourceFolder() + "obcy.html");
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.write("obcy {@data}");
    outside.close();
    // Real files sit where the names would lead, so a refusal cannot come from the file simply
    // being absent; the refusal text, not the missing-file text, is checked.
    ASSERT_TRUE(QDir().mkpath(params.Folders().HtmlFolder() + "sub"));
    QFile nested(params.Folders().HtmlFolder() + "sub/index.html");
    ASSERT_TRUE(nested.open(QIODevice::WriteOnly));
    nested.write("nested {@data}");
    nested.close();

    // Parent steps with either slash, a subfolder, an absolute path and the bare '..' and '.' are
    // each refused.
    const QStringList names = {"../obcy.html", "..\\obcy.html", "sub/index.html", params.Folders().ResourceFolder() + "obcy.html",
                               "..", "."};
    for (const QString &name : names) {
        params.Param(param::kHtmlPageTemplate).SetAsString(name);
        generate();
        EXPECT_FALSE(QFile::exists(outputPath())) << name.toStdString();
        EXPECT_TRUE(log.texts().contains(QStringLiteral("Niedozwolona nazwa szablonu=") + name)) << name.toStdString();
    }
    // None of the refused runs reached the export.
    EXPECT_EQ(exports.calls, 0);
}

TEST_F(RatesHtmlTest, ThePageReplacesTheOldOneLeavingNoOtherFile)
{
    // The old page is longer than the new one, so a page written over it in place would keep its
    // tail.
    QFile old(outputPath());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("stara strona, dłuższa niż nowa");
    old.close();
    writeTemplates("{@data}", "{waluta}", "");

    generate();

    EXPECT_EQ(page(), QStringLiteral("EURUSDHUF"));
    // Hidden files are listed too, so no temporary or backup file may remain beside the page.
    EXPECT_EQ(QDir(params.Folders().ResourceFolder()).entryList(QDir::Files | QDir::Hidden), QStringList{"kursy.html"});
}

TEST_F(RatesHtmlTest, RatesAreWrittenWithTheirBoardDecimalsOrTheNumberFormat)
{
    struct Case {
        const char *format;
        double rate;
        int decimals;
        const char *text;
    };
    // Board decimals from 1 to 6 fix the digit count, rounding as needed (4.1234567 with 6 gives
    // 4,123457). 0 defers to the number format, where #0.00## keeps two to four decimals (4.123456
    // gives 4,1235) and 0.000 gives exactly three. 7, -1 or an empty format give the shortest
    // text, 4,5.
    const Case cases[] = {
        {"#0.00##", 4.5, 2, "4,50"},
        {"#0.00##", 4.5, 0, "4,50"},
        {"#0.00##", 4.123456, 0, "4,1235"},
        {"#0.00##", 4.0, 3, "4,000"},
        {"#0.00##", 4.1234567, 6, "4,123457"},
        {"#0.00##", 4.5, 7, "4,5"},
        {"#0.00##", 4.5, -1, "4,5"},
        {"", 4.5, 0, "4,5"},
        {"0.000", 4.5, 0, "4,500"},
        {"0.000", 4.5, 1, "4,5"},
    };
    for (const Case &c : cases) {
        params.Param(param::kNumberDisplayFormat).SetAsString(QString::fromUtf8(c.format));
        // Built once per case after the format is set, so each case sees its own format.
        const TKursyToHtml html(service, params, exports);
        EXPECT_EQ(html.FormatRate(c.rate, c.decimals), QString::fromUtf8(c.text))
            << c.format << " " << c.rate << " " << c.decimals;
    }
}

TEST(ReplaceText, ReplacesOnceOrEverywhereInTheGivenCase)
{
    struct Case {
        int flags;
        const char *result;
    };
    // Without kIgnoreCase only the lower-case {a} matches, and without kReplaceAll only the first
    // match changes, so all three become x only with both flags.
    const Case cases[] = {
        {0, "x {A} {a}"},
        {TKursyToHtml::kReplaceAll, "x {A} x"},
        {TKursyToHtml::kIgnoreCase, "x {A} {a}"},
        {TKursyToHtml::kReplaceAll | TKursyToHtml::kIgnoreCase, "x x x"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TKursyToHtml::ReplaceText("{a} {A} {a}", "{a}", "x", c.flags), QString::fromUtf8(c.result)) << c.flags;
    // Ignoring case, the first match is {A} at the start, so the later {a} stays.
    EXPECT_EQ(TKursyToHtml::ReplaceText("{A} {a}", "{a}", "x", TKursyToHtml::kIgnoreCase), QStringLiteral("x {a}"));
    // The replacement is not searched again.
    EXPECT_EQ(TKursyToHtml::ReplaceText("{a}", "{a}", "{a}{a}", TKursyToHtml::kReplaceAll), QStringLiteral("{a}{a}"));
    // An empty pattern leaves the text unchanged rather than matching between every character.
    EXPECT_EQ(TKursyToHtml::ReplaceText("abc", "", "x", TKursyToHtml::kReplaceAll), QStringLiteral("abc"));
}

} // namespace
