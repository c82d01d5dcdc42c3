// The PZ-KAN report on a small office of the second quarter of 2024: purchases
// and sales with customers, supplies and outflows with and without a bank, a
// settled and an unsettled outflow of one currency, a cancelled line, a
// currency outside the list (NOK) and an NBP fixing table.

#include "CashReportsTest.h"

#include "src/core/hub/commoninft.h"
#include "src/datamod/PzkanTable.h"
#include "src/reports/PZKANHelper.h"
#include "src/reports/PzkanPrintout.h"
#include "src/reports/PzkanReport.h"
#include "src/reports/PzkanReportData.h"
#include "src/reports/PzkanXml.h"
#include "src/reports/ReportLaunchers.h"
#include "support/ScriptedMessages.h"

#include "lib/base/IniFile.h"

#include <QDir>
#include <QTemporaryDir>

#include <stdexcept>

namespace wx::test {
namespace {

// One working day in each month of the second quarter; the fixing falls on the June day, and today
// is after the quarter ends.
const QDate kApril(2024, 4, 2);
const QDate kMay(2024, 5, 20);
const QDate kJune(2024, 6, 28);
const QDate kFixing(2024, 6, 28);
const QDate kToday(2024, 7, 5);

// The stored NBP tables as a list of fixing dates.
class FixingDates : public core::INBPImport {
public:
    // Fixing dates that the fake reports as stored. Tests replace or extend this list to simulate
    // a missing or downloaded table.
    QList<QDate> dates;
    // Returns an empty list; only the dates are used through this fake.
    QList<core::TNBPData> GetTable(const QDate &) override { return {}; }
    // Returns the newest date that is not after date, or an invalid QDate if none is. For example,
    // with only 2024-03-28 stored, any date in the quarter gets 2024-03-28.
    QDate GetLastFixingDate(const QDate &date) override
    {
        QDate newest;
        for (const QDate &fixing : dates)
            if (fixing <= date && (!newest.isValid() || fixing > newest))
                newest = fixing;
        return newest;
    }
};

// A missing currency row returns -999999 units, so the test fails with an obviously wrong amount
// instead of a plausible zero.
Money cell(const db::RowSet &table, const QString &code, const char *field)
{
    const int row = table.locate(QStringLiteral("WALUTA"), code);
    return row < 0 ? Money::fromUnits(-999999) : table.value(row, QString::fromLatin1(field)).value<Money>();
}

class PzkanReportTest : public CashDataTest {
protected:
    void SetUp() override
    {
        CashDataTest::SetUp();
        // NOK is added but left out of the PZ-KAN list below, so its trade and stock go into the
        // PLN row.
        office.addCurrency(QStringLiteral("NOK"), 3);
        office.setStocktaking(2024, QStringLiteral("PLN"), money("50000"), money("50000"));
        office.setStocktaking(2024, QStringLiteral("USD"), money("1000"), money("4000"));
        office.setStocktaking(2024, QStringLiteral("EUR"), money("1000"), money("4300"));
        office.setStocktaking(2024, QStringLiteral("NOK"), money("1000"), money("4100"));
        params.Param(core::param::kPzkanCurrencyList).SetAsString(QStringLiteral("EUR;USD"));
        params.Param(core::param::kCurrencyListWithPln).SetAsString(QStringLiteral("USD;EUR;PLN"));

        openDay(kApril);
        office.saveTransaction(kApril, 1, {{kPurchase, QStringLiteral("USD"), money("10"), money("40")}});
        openDay(kMay);
        office.saveTransaction(kMay, 1, {{kPurchase, QStringLiteral("USD"), money("100"), money("400.40")}});
        office.saveTransaction(kMay, 2, {{kSale, QStringLiteral("EUR"), money("50"), money("225.50")}});
        // 200 NOK bought for 80; the first test expects this in the PLN row as ZAK 200 and ZAKW
        // 80.
        office.saveTransaction(kMay, 1, {{kPurchase, QStringLiteral("NOK"), money("200"), money("80")}});
        // Cancelled, so the USD purchases total 10 + 100 = 110 and not 117.
        const qint64 cancelled =
            office.saveTransaction(kMay, 1, {{kPurchase, QStringLiteral("USD"), money("7"), money("28")}});
        office.cancel(cancelled);
        // Only this supply is marked with a bank below. The EUR supply is not marked, so EUR keeps
        // ZAKB at 0.
        const qint64 bankSupply =
            office.saveTransaction(kMay, 1, {{kSupply, QStringLiteral("USD"), money("500"), money("2000")}});
        office.saveTransaction(kMay, 1, {{kSupply, QStringLiteral("EUR"), money("30"), money("129")}});
        openDay(kJune);
        const qint64 settled =
            office.saveTransaction(kJune, 1, {{kOutflow, QStringLiteral("USD"), money("300"), money("1200")}});
        const qint64 unsettled =
            office.saveTransaction(kJune, 2, {{kOutflow, QStringLiteral("USD"), money("100"), money("400")}});
        // BANK = 1 marks the USD supply and both USD outflows as bank dealings.
        for (const qint64 link : {bankSupply, settled, unsettled})
            runCommitted(attachment, QStringLiteral("update TRANSAKCJE set BANK = 1 where LINKID = :L"), {{"L", link}});
        // Settles the 300 USD outflow at 1250. The 100 USD outflow stays unsettled at its book
        // value of 400, so the test expects SPRB 300 + 100 = 400 and SPRWB 1250 + 400 = 1650.
        runCommitted(attachment,
                     QStringLiteral("insert into ROZLICZENIA (ID, TRID, DATA, WALUTA, ILOSC, CENA1, WARTOSC)"
                                    " values (1, :T, :D, 'USD', 300, 4.1667, 1250)"),
                     {{"T", office.tridsOf(settled).front()}, {"D", kJune}});

        // The NBP source, with id 1, that the fixing rows below refer to.
        runCommitted(attachment, QStringLiteral("insert into FIXINGSOURCE (IDSOURCE, SOURCENAME) values (1, 'NBP')"));
        // NOK is quoted per one unit: the June stock of 1200 NOK × 0.3912 = 469.44, the STANNBP
        // value the tests expect. HUF is quoted per 100 units.
        addFixing(kFixing, QStringLiteral("NOK"), 1, 0.3912);
        addFixing(kFixing, QStringLiteral("USD"), 1, 3.9);
        addFixing(kFixing, QStringLiteral("HUF"), 100, 1.0931);
        // The fake reports the fixing day as stored, so no download is offered unless a test
        // replaces this list.
        nbp.dates << kFixing;
    }

    // The fixing date is stored as a timestamp at midnight; units goes into PRICEDIV.
    void addFixing(const QDate &date, const QString &code, int units, double rate)
    {
        runCommitted(attachment,
                     QStringLiteral("insert into CURRENCYFIXING (IDSOURCE, CURRENCY, FIXINGDATE, PRICEDIV, RATEA)"
                                    " values (1, :C, :D, :U, :R)"),
                     {{"C", code}, {"D", QDateTime(date, QTime(0, 0))}, {"U", units}, {"R", rate}});
    }

    // The column name is put into the SQL text, not bound as a parameter, so only fixed names from
    // the tests are passed.
    Money stockOf(const QString &code, const QDate &day, const char *column)
    {
        return queryValue(attachment,
                          QStringLiteral("select %1 from STANY where WALUTA = :W and DATA = :D").arg(QLatin1String(column)),
                          {{"W", code}, {"D", day}})
            .value<Money>();
    }

    // Connects the report to the fakes: a fixed today, a config file in the temporary folder, and
    // a download hook that records each requested range as two ISO dates.
    reports::PzkanServices services()
    {
        reports::PzkanServices s;
        s.nbpImport = &nbp;
        s.table = &table;
        s.configFile = configDir.filePath(QStringLiteral("pzkan.cfg"));
        s.today = [] { return kToday; };
        // Returns the failure text; an empty text means success, and only then is downloadedFixing
        // added to the stored dates.
        s.downloadNbpTables = [this](const QDate &from, const QDate &to) {
            downloads << from.toString(Qt::ISODate) + u' ' + to.toString(Qt::ISODate);
            if (downloadFailure.isEmpty())
                nbp.dates << downloadedFixing;
            return downloadFailure;
        };
        return s;
    }

    // Writes the XML file for the second quarter of 2024 and returns whether it succeeded. start
    // is passed on unchanged and defaults to an invalid QDate.
    bool writeXml(const QString &path, const QDate &start = {})
    {
        return reports::PzkanReport(service, params, services()).MakePzkanReport(2024, 2, path, true, false, start);
    }

    // Returns an empty string when the file can't be opened, so a following contains or equality
    // check fails.
    static QString readFile(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    PinnedRegionalSettings polish;
    FixingDates nbp;
    QStringList downloads;
    QString downloadFailure;
    QDate downloadedFixing = kFixing;
    // A temporary folder for pzkan.cfg and the output files, so tests never share files.
    QTemporaryDir configDir;
    db::RowSet table = datamod::NewPzkanTable();
};

TEST_F(PzkanReportTest, PurchasesAndSalesCountLinesInForceWithCustomersAndWithBanksOnly)
{
    // The expected result has a row for each listed currency plus a PLN row, numbered EUR 0, USD
    // 1, PLN 2 by LP.
    reports::TPZKANHelper helper(QStringLiteral("EUR;USD"));
    helper.Calculate(service, QDate(2024, 4, 1), QDate(2024, 6, 30));
    helper.FillDataSet(table);

    ASSERT_EQ(table.rowCount(), 3);
    const QStringList order{QStringLiteral("EUR"), QStringLiteral("USD"), QStringLiteral("PLN")};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(table.value(row, QStringLiteral("WALUTA")).toString(), order.at(row));
        EXPECT_EQ(table.value(row, QStringLiteral("LP")).toInt(), row);
    }
    // The cancelled purchase and the supply without a bank do not count.
    EXPECT_EQ(cell(table, QStringLiteral("USD"), "ZAK"), money("110"));
    // 40 + 400.40 = 440.40; the cancelled 28 is left out.
    EXPECT_EQ(cell(table, QStringLiteral("USD"), "ZAKW"), money("440.40"));
    EXPECT_EQ(cell(table, QStringLiteral("USD"), "ZAKB"), money("500"));
    EXPECT_EQ(cell(table, QStringLiteral("USD"), "ZAKWB"), money("2000"));
    EXPECT_EQ(cell(table, QStringLiteral("EUR"), "SPR"), money("50"));
    EXPECT_EQ(cell(table, QStringLiteral("EUR"), "SPRW"), money("225.50"));
    EXPECT_EQ(cell(table, QStringLiteral("EUR"), "ZAKB"), money("0"));
    // Sold to banks: the settled line at its settled value, the other at its book value.
    EXPECT_EQ(cell(table, QStringLiteral("USD"), "SPRB"), money("400"));
    // The settled 1250 plus the unsettled line's book value of 400.
    EXPECT_EQ(cell(table, QStringLiteral("USD"), "SPRWB"), money("1650"));
    // A currency outside the list goes to PLN.
    EXPECT_EQ(cell(table, QStringLiteral("PLN"), "ZAK"), money("200"));
    EXPECT_EQ(cell(table, QStringLiteral("PLN"), "ZAKW"), money("80"));
}

TEST_F(PzkanReportTest, TheCashHeldComesFromTheLastWorkingDayAndTheFundsWithNbpValuesForOtherCurrencies)
{
    reports::PzkanPeriod period{QDate(2024, 4, 1), QDate(2024, 6, 30), kFixing};
    const reports::PzkanTotals totals = reports::PzkanFillData(service, QStringLiteral("EUR;USD"), period, table);

    // STAN equals BZ_CALC of June, the last working day: 1000 + 10 + 100 + 500 − 300 − 100 = 1210
    // USD.
    EXPECT_EQ(cell(table, QStringLiteral("USD"), "STAN"), stockOf(QStringLiteral("USD"), kJune, "BZ_CALC"));
    EXPECT_EQ(cell(table, QStringLiteral("EUR"), "STAN"), stockOf(QStringLiteral("EUR"), kJune, "BZ_CALC"));
    EXPECT_EQ(cell(table, QStringLiteral("USD"), "STAN"), money("1210"));
    const Money nokQuantity = stockOf(QStringLiteral("NOK"), kJune, "BZ_CALC");
    const Money nokValue = stockOf(QStringLiteral("NOK"), kJune, "BZW_CALC");
    ASSERT_EQ(nokQuantity, money("1200"));
    // The PLN row's STAN is the PLN funds plus the book value of NOK, the currency left off the
    // list.
    EXPECT_EQ(cell(table, QStringLiteral("PLN"), "STAN"), funds(kJune) + nokValue);
    // 1200 NOK is the opening 1000 plus the 200 bought in May.
    EXPECT_EQ(cell(table, QStringLiteral("PLN"), "STANNBP"), money("469.44")); // 1 200 x 0.3912
    EXPECT_EQ(totals.listedBookValue,
              stockOf(QStringLiteral("USD"), kJune, "BZW_CALC") + stockOf(QStringLiteral("EUR"), kJune, "BZW_CALC"));
    EXPECT_EQ(totals.plnRowTotal, funds(kJune) + nokValue);
}

TEST_F(PzkanReportTest, AQuarterWithoutWorkingDaysTakesTheLastDayBeforeItWithThePlnRowAtNbpValues)
{
    // The third quarter has no working days, so trade is zero and stocks come from June, before
    // the period.
    reports::PzkanPeriod period{QDate(2024, 7, 1), QDate(2024, 9, 30), kFixing};
    const reports::PzkanTotals totals = reports::PzkanFillData(service, QStringLiteral("EUR;USD"), period, table);

    EXPECT_EQ(cell(table, QStringLiteral("USD"), "ZAK"), money("0"));
    EXPECT_EQ(cell(table, QStringLiteral("USD"), "STAN"), stockOf(QStringLiteral("USD"), kJune, "BZ_CALC"));
    EXPECT_EQ(cell(table, QStringLiteral("PLN"), "STANNBP"), money("469.44"));
    EXPECT_EQ(cell(table, QStringLiteral("PLN"), "STAN"), funds(kJune) + stockOf(QStringLiteral("NOK"), kJune, "BZW_CALC"));
    // The PLN row's total takes the NBP values of the day before: the NOK at
    // 0.3912, the PLN funds, without an NBP rate, at nothing.
    EXPECT_EQ(totals.plnRowTotal, money("469.44"));
    EXPECT_EQ(totals.listedBookValue,
              stockOf(QStringLiteral("USD"), kJune, "BZW_CALC") + stockOf(QStringLiteral("EUR"), kJune, "BZW_CALC"));
}

TEST_F(PzkanReportTest, AStartDateInsideTheQuarterCountsTradeFromThatDayAndStocksUpToTheQuarterEnd)
{
    // A start of 15 May excludes the April purchase, leaving USD ZAK at 100, while STAN still
    // reflects the end of June.
    reports::PzkanPeriod period{QDate(2024, 5, 15), QDate(2024, 6, 30), kFixing};
    reports::PzkanFillData(service, QStringLiteral("EUR;USD"), period, table);
    EXPECT_EQ(cell(table, QStringLiteral("USD"), "ZAK"), money("100")); // the April purchase is before
    EXPECT_EQ(cell(table, QStringLiteral("USD"), "STAN"), money("1210"));
    EXPECT_EQ(reports::PzkanPrintoutTitle(period),
              QStringLiteral("Wydruk danych do formularza PZKAN za okres 2024-05-15 - 2024-06-30"));
}

TEST_F(PzkanReportTest, ThePrintoutListsTheRowsInThePrintOrderAsItsGoldenFile)
{
    reports::PzkanPrintoutInput input;
    input.period = {QDate(2024, 4, 1), QDate(2024, 6, 30), kFixing};
    input.printedOn = kToday;
    input.currencyList = QStringLiteral("EUR;USD");
    input.totals = reports::PzkanFillData(service, input.currencyList, input.period, table);
    // Rows are put into the print order before the lines are built, so the printout lists USD,
    // EUR, PLN.
    reports::PzkanOrderRows(table, QStringLiteral("USD;EUR;PLN"));
    const QString text = reports::PzkanPrintoutLines(table, input).join(u'\n') + u'\n';
    // With WX_UPDATE_GOLDEN set, goldenText first writes this text, so the check passes and
    // records the new output.
    EXPECT_EQ(text, goldenText(QStringLiteral("pzkan-printout.txt"), text));
}

TEST(PzkanOrderRows, ACurrencyMissingFromThePrintOrderKeepsItsNumber)
{
    db::RowSet table = datamod::NewPzkanTable();
    // GBP is not in the print order below; the expected result keeps its LP of 2, which PLN, third
    // in the order, also gets.
    for (const char *code : {"EUR", "USD", "GBP", "PLN"})
        table.setValue(table.appendRow(), QStringLiteral("WALUTA"), QString::fromLatin1(code));
    for (int row = 0; row < table.rowCount(); ++row)
        table.setValue(row, QStringLiteral("LP"), row);
    reports::PzkanOrderRows(table, QStringLiteral("USD;EUR;PLN"));
    QStringList order;
    for (int row = 0; row < table.rowCount(); ++row)
        order << table.value(row, QStringLiteral("WALUTA")).toString() + u'='
                     + QString::number(table.value(row, QStringLiteral("LP")).toInt());
    // GBP keeps 2 and shares it with PLN.
    EXPECT_EQ(order.join(u' '), QStringLiteral("USD=0 EUR=1 GBP=2 PLN=2"));
}

TEST_F(PzkanReportTest, TheXmlFileIsItsGoldenFileWithTheDefaultNamespaces)
{
    // The spaces around the REGON and the quotes and ampersand in the name fix how these values
    // appear in the golden XML.
    params.Param(core::param::kPzkanRegon).SetAsString(QStringLiteral(" 012345678 "));
    params.Param(core::param::kPzkanCompanyName).SetAsString(QStringLiteral("Kantor \"Pod Zegarem\" & s-ka"));
    const QString path = configDir.filePath(QStringLiteral("PZKAN_2024_2.xml"));
    ScriptedMessages messages;
    ASSERT_TRUE(writeXml(path));
    // A successful write shows no message here.
    EXPECT_EQ(messages.count(), 0);
    const QString xml = readFile(path);
    EXPECT_EQ(xml, goldenText(QStringLiteral("pzkan.xml"), xml));
}

TEST_F(PzkanReportTest, AStoredConfigurationWithTheVersionGluedToTheSchemaUriIsSplitIntoTwoAttributes)
{
    params.Param(core::param::kPzkanRegon).SetAsString(QStringLiteral("012345678"));
    params.Param(core::param::kPzkanCompanyName).SetAsString(QStringLiteral("Kantor"));
    IniFile cfg(configDir.filePath(QStringLiteral("pzkan.cfg")));
    // The stored value puts a closing quote and a second attribute after the schema URI; the
    // checks below expect them written as two separate attributes.
    cfg.writeString(QStringLiteral("xml"), QStringLiteral("xmlns_xsi"),
                    QStringLiteral("http://www.w3.org/2001/XMLSchema-instance\" okres_sprawozdawczy=\"2012_01_01"));
    cfg.writeString(QStringLiteral("xml"), QStringLiteral("xmlns_prz"), QStringLiteral("urn:bank:przesylka"));
    ASSERT_TRUE(cfg.save());
    const QString path = configDir.filePath(QStringLiteral("out.xml"));
    ASSERT_TRUE(writeXml(path));
    const QString xml = readFile(path);
    EXPECT_TRUE(xml.contains(QStringLiteral(" xmlns:prz=\"urn:bank:przesylka\""))) << qPrintable(xml);
    EXPECT_TRUE(xml.contains(QStringLiteral(" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                                            " okres_sprawozdawczy=\"2012_01_01\"")))
        << qPrintable(xml);
}

TEST_F(PzkanReportTest, WithoutRegonNameOrAFittingCurrencyCodeNoFileIsWritten)
{
    const QString path = configDir.filePath(QStringLiteral("none.xml"));
    // Each case breaks one requirement: an empty REGON, a blank name, a code with a digit, or a
    // code with '<'. Each must produce a message starting with the given text and leave no file.
    const struct {
        const char *regon, *name, *list, *message;
    } cases[] = {
        {"", "Kantor", "EUR;USD", "Nie podano danych koniecznych do eksportu PZKAN."},
        {"012345678", "  ", "EUR;USD", "Nie podano danych koniecznych do eksportu PZKAN."},
        {"012345678", "Kantor", "EUR;US1", "Kod waluty \"US1\""},
        {"012345678", "Kantor", "EUR;U<S", "Kod waluty \"U<S\""},
    };
    for (const auto &c : cases) {
        params.Param(core::param::kPzkanRegon).SetAsString(QString::fromUtf8(c.regon));
        params.Param(core::param::kPzkanCompanyName).SetAsString(QString::fromUtf8(c.name));
        params.Param(core::param::kPzkanCurrencyList).SetAsString(QString::fromUtf8(c.list));
        ScriptedMessages messages;
        EXPECT_FALSE(writeXml(path)) << c.list;
        EXPECT_TRUE(messages.last().text.startsWith(QString::fromUtf8(c.message))) << qPrintable(messages.last().text);
        EXPECT_FALSE(QFile::exists(path));
    }
}

TEST(PzkanXmlDocument, AmountsAreRoundedToWholeUnitsHalfAwayFromZero)
{
    db::RowSet table = datamod::NewPzkanTable();
    const int row = table.appendRow();
    table.setValue(row, QStringLiteral("WALUTA"), QStringLiteral("USD"));
    // Expected rounding: 2.5 → 3, 2.4999 → 2, −0.5 → −1, with halves rounded away from zero.
    table.setValue(row, QStringLiteral("ZAK"), QVariant::fromValue(*Money::parse(u"2.5")));
    table.setValue(row, QStringLiteral("SPR"), QVariant::fromValue(*Money::parse(u"2.4999")));
    table.setValue(row, QStringLiteral("STAN"), QVariant::fromValue(*Money::parse(u"-0.5")));
    const QString xml = QString::fromUtf8(
        reports::PzkanXmlDocument(reports::PzkanLoadConfig(QString()), {QStringLiteral("1"), QStringLiteral("K"), kToday},
                                  table));
    EXPECT_TRUE(xml.contains(QStringLiteral("<ts:zakWaluty>3</ts:zakWaluty>"))) << qPrintable(xml);
    EXPECT_TRUE(xml.contains(QStringLiteral("<ts:sprzWaluty>2</ts:sprzWaluty>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<ts:stanGotowka>-1</ts:stanGotowka>")));

    table.setValue(row, QStringLiteral("WALUTA"), QStringLiteral("x><y"));
    // A currency code that would break the XML markup makes the builder throw
    // std::invalid_argument instead of writing it.
    EXPECT_THROW(reports::PzkanXmlDocument({}, {}, table), std::invalid_argument);
}

TEST_F(PzkanReportTest, AMissingNbpTableIsOfferedForDownloadAndTheNewTableIsUsed)
{
    params.Param(core::param::kPzkanRegon).SetAsString(QStringLiteral("012345678"));
    params.Param(core::param::kPzkanCompanyName).SetAsString(QStringLiteral("Kantor"));
    // The only stored fixing is before the quarter, so writing the file asks whether to download a
    // table.
    nbp.dates = {QDate(2024, 3, 28)}; // before the period
    const QString path = configDir.filePath(QStringLiteral("nbp.xml"));

    {
        // No answer is scripted, so the question is dismissed: nothing is downloaded and no file
        // is written.
        ScriptedMessages messages; // the question dismissed
        EXPECT_FALSE(writeXml(path));
        EXPECT_EQ(messages.last().text,
                  QStringLiteral("Brak danych o kursach NBP !\r\nNaciśnij TAK aby pobrać tabelę.\r\n"));
        EXPECT_TRUE(downloads.isEmpty());
        EXPECT_FALSE(QFile::exists(path));
    }
    {
        ScriptedMessages messages;
        messages.answer(kMrYes);
        downloadFailure = QStringLiteral("Brak połączenia");
        EXPECT_FALSE(writeXml(path, QDate(2024, 5, 15)));
        // The requested range is the whole quarter, even though trade is counted from 15 May.
        EXPECT_EQ(downloads, QStringList{QStringLiteral("2024-04-01 2024-06-30")});
        EXPECT_EQ(messages.last().text, QStringLiteral("Nie udało się pobrać tabel NBP: Brak połączenia"));
        EXPECT_FALSE(QFile::exists(path));
    }
    {
        ScriptedMessages messages;
        messages.answer(kMrYes);
        // Now the download succeeds and adds the June fixing, so NOK is valued at 1200 × 0.3912 =
        // 469.44 and written rounded to 469.
        downloadFailure.clear();
        EXPECT_TRUE(writeXml(path));
        // Only the download question appears; writeXml shows no success message of its own.
        EXPECT_EQ(messages.count(), 1);
        // The table fetched values NOK in the PLN row: 1 200 x 0.3912.
        EXPECT_EQ(cell(table, QStringLiteral("PLN"), "STANNBP"), money("469.44"));
        EXPECT_TRUE(readFile(path).contains(QStringLiteral("<ts:stanGotowka>469</ts:stanGotowka>")));
    }
}

TEST_F(PzkanReportTest, TheWindowsExportWritesTheQuarterFileInTheChosenExportFolder)
{
    params.Param(core::param::kPzkanRegon).SetAsString(QStringLiteral("012345678"));
    params.Param(core::param::kPzkanCompanyName).SetAsString(QStringLiteral("Kantor"));
    QTemporaryDir exportDir;
    db::RowSet cashTable = datamod::NewCashReportTable();
    reports::ReportLaunchers launchers(service, params, cashTable);
    std::optional<QString> folder;
    // The folder chooser returns folder; nullopt stands for a cancelled choice.
    launchers.SetPzkanServices(services(), [&folder] { return folder; });
    const QString path = exportDir.filePath(QStringLiteral("PZKAN_2024_2.xml"));
    {
        ScriptedMessages messages; // the folder choice cancelled
        // With the choice cancelled, nothing is written and no message is shown.
        launchers.ExportPzkanReport(2024, 2, QDate());
        EXPECT_EQ(messages.count(), 0);
        EXPECT_TRUE(QDir(exportDir.path()).isEmpty());
    }
    folder = exportDir.path();
    ScriptedMessages messages;
    launchers.ExportPzkanReport(2024, 2, QDate());
    ASSERT_TRUE(QFile::exists(path));
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Dane zostały zapisane w pliku :\r\n") + QDir::toNativeSeparators(path));
    // The USD stock of 1210 appears as a whole number in the exported file.
    EXPECT_TRUE(readFile(path).contains(QStringLiteral("<ts:stanGotowka>1210</ts:stanGotowka>")));
}

} // namespace
} // namespace wx::test
