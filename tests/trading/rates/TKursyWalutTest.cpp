/*
 * Checks TKursyWalut, the printed table of a day's rates. The tests cover its fixed 75-column
 * lines with the office header, print time, cashier and version, and its raw delivery to a CUPS
 * queue in the report code page. They also cover the marking of numbers too wide for their column
 * and the refusal of parameters that are not a valid date. The fixture sets the cashier, report
 * printer and encoding. It installs the office identification and saves the printer code page,
 * both set through free functions, and TearDown restores them.
 */
#include "trading/rates/RateTableTest.h"

#include "printing/CupsTestQueue.h"
#include "printing/ScopedPrinterList.h"
#include "lib/base/AppDefaults.h"
#include "lib/base/PolishLetters.h"
#include "src/core/office/OfficeHeaderLines.h"
#include "src/printing/TextPrinting.h"
#include "src/trading/rates/TKursyWalut.h"
#include "support/ScopedRegionalSettings.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::test;
using wx::trading::TKursyWalut;

namespace {

class RatePrintoutTest : public RateTableTest {
protected:
    void SetUp() override
    {
        RateTableTest::SetUp();
        params.Login().SetCashierName(QStringLiteral("Anna Nowak"));
        params.Param(core::param::kReportPrinter).SetAsString(QStringLiteral("Kasa-Epson"));
        params.Param(core::param::kReportEncoding).SetAsInteger(kCodePage852);
        // setOfficeIdentification returns the one it replaces; TearDown puts that back before the
        // office member it points to is destroyed.
        m_previousOffice = core::setOfficeIdentification(&office);
        // Saved so that a code page left behind by a print does not carry into later tests.
        m_savedCodePage = currentPrinterCodePage();
    }
    void TearDown() override
    {
        setCurrentPrinterCodePage(m_savedCodePage);
        core::setOfficeIdentification(m_previousOffice);
    }

    // Built as the print routine builds it; the preview shows nothing here.
    void print(TKursyWalut &report, const QDate &day)
    {
        // A fixed clock keeps the print-time text in the header constant.
        report.SetClock([] { return kRatesNow; });
        core::PrintTextReport(params, report, QStringLiteral("Tabela kursów z dnia 2024-03-05"), QVariant(day), false,
                              false, true);
    }

    // The two office lines form the header's left side; the print time and cashier stand beside
    // them on the right, as the expected lines show.
    core::OfficeHeaderLines office{{}, {QStringLiteral("Kantor Pod Zegarem s.c."), QStringLiteral("Warszawa, ul. Długa 5")}};
    // Makes the report printer named in SetUp an available printer.
    ScopedPrinterList printers{{QStringLiteral("Kasa-Epson")}, QStringLiteral("Kasa-Epson")};
    ScopedRegionalSettings regional;

private:
    const core::OfficeHeaderLines *m_previousOffice = nullptr;
    int m_savedCodePage = 0;
};

TEST_F(RatePrintoutTest, TheDaysTableIsPrintedInFixedColumns)
{
    // Large XAU rates and a HUF multiplier of 1000 show thousands grouped with commas and up to
    // six decimals kept, as in 1,300.123456; this table uses a decimal point, unlike the HTML
    // page.
    exec("update KURSY set KURSZ = 1234.5, KURSS = 1300.123456 where DATA = '2024-03-05' and WALUTA = 'XAU'");
    exec("update WALUTY set MNOZNIK = 1000 where WALUTA = 'HUF'");
    TKursyWalut report(service, params);
    print(report, kRatesWorkDay);
    // Every line, blank ones included, is filled to 75 characters, the width of this rule.
    const QString rule(75, QLatin1Char('-'));
    const QStringList expected = {
        "Kantor Pod Zegarem s.c.                      Czas wydruku: 2024-03-05 10:15",
        "Warszawa, ul. Długa 5                                Wydrukował: Anna Nowak",
        QString(75, QLatin1Char(' ')),
        "                      Tabela kursów z dnia 2024-03-05                      ",
        rule,
        " waluta Nazwa waluty               Kurs za X    Kurs zakupu Kurs sprzedaży ",
        "                                                                           ",
        rule,
        "  USD   Dolar amerykański                  1           3.95           4.05 ",
        "  EUR   Euro                               1            4.3           4.35 ",
        "  HUF   Forint                         1,000         1.0875              0 ",
        "  XAU   Krugerrand 1 oz                    1        1,234.5   1,300.123456 ",
        rule,
        "",
        "Wersja: " + GetAppFileVersion(),
    };
    EXPECT_EQ(report.Lines(), expected);
}

// The report printer is the test run's CUPS queue (skipped without it): the
// table arrives raw, in the report's code page, after the pitch codes of a
// line of 75 characters.
TEST_F(RatePrintoutTest, TheTableReachesTheReportPrintersQueueRaw)
{
    CupsTestQueue cups;
    // Without the queue the test is skipped, not failed.
    if (!cups.available())
        GTEST_SKIP() << "no private CUPS scheduler (WX_CUPS_SERVER) in this run";
    ScopedPrinterList queues{{cups.queue}, cups.queue};
    params.Param(core::param::kReportPrinter).SetAsString(cups.queue);
    params.Param(core::param::kPrinterEscapeModel).SetAsInteger(2); // Epson
    // No feed lines either way, so the job ends with the table's last line.
    params.Param(core::param::kReportFeedLines).SetAsInteger(0);
    params.Param(core::param::kReportReverseFeed).SetAsInteger(0);
    TKursyWalut report(service, params);
    report.SetClock([] { return kRatesNow; });
    core::PrintTextReport(params, report, QStringLiteral("Tabela kursów z dnia 2024-03-05"), QVariant(kRatesWorkDay),
                          false, false, false);

    QByteArray expected("\x1bP\x12");
    // Each line goes out with its trailing blanks cut, converted to code page 852 and ended by CR
    // LF.
    for (QString line : report.Lines()) {
        while (line.endsWith(u' '))
            line.chop(1);
        expected += ConvertPolishLetters(line, kCodePage852) + "\r\n";
    }
    // Confirms that the conversion took effect before the whole job is compared.
    ASSERT_TRUE(expected.contains("Dolar ameryka\xe4ski")) << "852: n with acute is 0xE4";
    // waitForOutput returns what the queue received, compared as raw bytes.
    EXPECT_EQ(cups.waitForOutput(expected), expected);
}

TEST_F(RatePrintoutTest, ANumberWiderThanItsColumnIsMarkedNeverShortened)
{
    struct Case {
        const char *rate;
        const char *printed; // right-aligned in 14 characters
    };
    // The column holds 14 characters: 1,234,567.1234 fits exactly, while one more decimal or a
    // larger whole part fills the column with # instead of dropping digits.
    const Case cases[] = {
        {"1234567.1234", "1,234,567.1234"},
        {"1234567.12345", "##############"},
        {"123456789012.5", "##############"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rate);
        exec(QStringLiteral("update KURSY set KURSZ = %1, KURSS = 4.05 where DATA = '2024-03-05' and WALUTA = 'USD'")
                 .arg(QLatin1StringView(c.rate)));
        TKursyWalut report(service, params);
        // Builds the lines without printing.
        report.SetParams(QVariant(kRatesWorkDay));
        report.BuildReport();
        // value(0) gives an empty string when no USD line is found, so the comparison fails
        // instead of crashing.
        const QString line = report.Lines().filter(QStringLiteral("  USD   ")).value(0);
        EXPECT_EQ(line, QStringLiteral("  USD   Dolar amerykański                  1 ") + QString::fromLatin1(c.printed)
                            + QStringLiteral("           4.05 "));
    }
}

TEST_F(RatePrintoutTest, WithoutPrintTimeAndCashierTheHeaderHasTheOfficeAloneAndEndedCurrenciesAreLeftOut)
{
    params.Param(core::param::kShowReportPrintTime).SetAsBoolean(false);
    params.Param(core::param::kShowReportPrintedBy).SetAsBoolean(false);
    TKursyWalut report(service, params);
    report.SetClock([] { return kRatesNow; });
    report.SetTitle(QStringLiteral("T"));
    report.SetParams(QVariant(kRatesPreviousDay));
    report.BuildReport();
    // Guards the index reads below.
    ASSERT_GE(report.Lines().size(), 2);
    // The office lines stand alone, filled to the line's width.
    EXPECT_EQ(report.Lines().at(0), QStringLiteral("Kantor Pod Zegarem s.c.").leftJustified(75));
    EXPECT_EQ(report.Lines().at(1), QStringLiteral("Warszawa, ul. Długa 5").leftJustified(75));
    // Index 3 is the title line, after the two office lines and a blank one.
    EXPECT_EQ(report.Lines().at(3).trimmed(), QStringLiteral("T"));
    EXPECT_TRUE(report.Lines().join('\n').contains(QStringLiteral("  GBP   Funt szterling")))
        << "GBP was valid on the previous day";
    // Rebuilding for the other day replaces the lines, so GBP is gone rather than kept from the
    // earlier build.
    report.SetParams(QVariant(kRatesWorkDay));
    report.BuildReport();
    EXPECT_FALSE(report.Lines().join('\n').contains(QStringLiteral("GBP")));
}

TEST_F(RatePrintoutTest, AParameterThatIsNotADayIsRefused)
{
    TKursyWalut report(service, params);
    // A null value, a date written as text and an invalid date are each refused.
    for (const QVariant &wrong : {QVariant(), QVariant(QStringLiteral("2024-03-05")), QVariant(QDate())}) {
        try {
            report.SetParams(wrong);
            ADD_FAILURE() << "accepted " << wrong.toString().toStdString();
        } catch (const std::invalid_argument &e) {
            // Any other exception type would escape and fail the test.
            EXPECT_STREQ(e.what(), "TKursyWalut - niepoprawne parametry");
        }
    }
}

} // namespace
