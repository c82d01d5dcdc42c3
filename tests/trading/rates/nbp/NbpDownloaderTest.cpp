// The NBP downloader program against the bank's API stand-in on 127.0.0.1: the
// rows it stores, its result files, the 93-day parts, a second download of the
// same days, a period without tables, the answers it must refuse without
// storing half of them, table C stored only over its day's average rates, the
// tables not asked for after a failure that ends the run, a run stopped from
// outside, the deadline kept while another desk holds a row, a local database
// held by a program that stopped working, and network errors in the cashier's
// words.
#include "platform/db/Attachment.h"
#include "platform/db/OpenWait.h"
#include "platform/db/SharedEmbeddedEngine.h"
#include "platform/db/ResultSet.h"
#include "src/nbp/NbpTableJson.h"
#include "src/nbp/NetworkErrorText.h"
#include "support/DatabaseTest.h"
#include "support/FakeNbpServer.h"
#include "support/OfficeDriver.h"
#include "support/StoppedDatabaseHolder.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTcpServer>
#include <QThread>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

using namespace wx;

namespace {

constexpr int kPatienceMs = 180000; // only a real hang waits this long

QByteArray recorded(const char *name)
{
    QFile file(QStringLiteral(WX_SOURCE_DIR "/tests/trading/rates/nbp/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(std::string("missing recorded answer ") + name);
    return file.readAll();
}

// A table of the bank's answer as JSON, with the dollar's average rate.
QByteArray tableJson(const char *kind, const char *number, const char *date, const char *usd = "3.9909")
{
    return QStringLiteral(R"({"table":"%1","no":"%2","effectiveDate":"%3","rates":[{"code":"USD","mid":%4}]})")
        .arg(QLatin1String(kind), QLatin1String(number), QLatin1String(date), QLatin1String(usd))
        .toUtf8();
}

QByteArray answerOf(const QList<QByteArray> &tables)
{
    return '[' + tables.join(',') + ']';
}

// A table C of the day as the bank sends it; the dollar and the euro unless
// `rates` names others.
QByteArray tableCJson(const char *date, const char *number = "003/C/NBP/2024",
                      const char *rates = R"({"code":"USD","bid":3.9512,"ask":4.0310},{"code":"EUR","bid":4.3151,"ask":4.4023})")
{
    return QStringLiteral(R"({"table":"C","no":"%1","effectiveDate":"%2","rates":[%3]})")
        .arg(QLatin1String(number), QLatin1String(date), QLatin1String(rates))
        .toUtf8();
}

struct FixingRow {
    QString currency;
    QString date;
    int priceDiv = 0;
    QVariant average, buy, sell;
};

// Each case answers the period 2024-01-04..05 once; the run fails, says why and
// stores nothing of it, nor leaves an earlier run's result to be read as its own.
struct RefusedAnswer {
    const char *name;
    QByteArray body;
    test::FakeNbpServer::Pace pace;
    const char *told;
    const char *timeoutMs = "1500";
    const char *deadlineMs = "";
    const char *kind = "A";
};

class NbpDownloaderTest : public ::testing::Test {
protected:
    void expectRefused(const QList<RefusedAnswer> &cases);

    // Runs the downloader for the period (the current tables without one) and
    // returns its exit code.
    int run(const QStringList &period = {}, const QString &timeoutMs = {}, const QString &deadlineMs = {})
    {
        QProcess process;
        start(process, period, timeoutMs, deadlineMs);
        if (!process.waitForFinished(kPatienceMs))
            return -1;
        return process.exitCode();
    }
    void start(QProcess &process, const QStringList &period, const QString &timeoutMs = {},
               const QString &deadlineMs = {})
    {
        QProcessEnvironment environment = engineEnvironment;
        environment.insert(QStringLiteral("WX_NBP_DB_PASSWORD"), QString());
        environment.insert(QStringLiteral("WX_NBP_RESULT_FOLDER"), results.path());
        environment.insert(QStringLiteral("WX_NBP_API_ADDRESS"), server->address());
        if (!timeoutMs.isEmpty())
            environment.insert(QStringLiteral("WX_NBP_TIMEOUT_MS"), timeoutMs);
        if (!deadlineMs.isEmpty())
            environment.insert(QStringLiteral("WX_NBP_DEADLINE_MS"), deadlineMs);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(WX_NBP_DOWNLOADER),
                      QStringList{QString(), database.path(), QStringLiteral("SYSDBA")} + period);
    }
    QString resultFile(const char *name) const { return QDir(results.path()).filePath(QLatin1String(name)); }
    QString errorText() const
    {
        QFile file(resultFile("error.txt"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // The "table no effectiveDate" of each entry of the success file.
    QStringList listedTables() const
    {
        QFile file(resultFile("last_download.json"));
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<no file>")};
        QStringList tables;
        for (const QJsonValue &value : QJsonDocument::fromJson(file.readAll()).array()) {
            const QJsonObject table = value.toObject();
            tables << QStringList{table[QStringLiteral("table")].toString(), table[QStringLiteral("no")].toString(),
                                  table[QStringLiteral("effectiveDate")].toString()}
                          .join(QLatin1Char(' '));
        }
        return tables;
    }
    QList<FixingRow> rows() const
    {
        db::Attachment attachment = database.attach();
        db::Transaction transaction = attachment.startTransaction(db::TransactionOptions::forReading());
        db::Statement query = attachment.prepare(
            transaction, QStringLiteral("select CURRENCY, FIXINGDATE, PRICEDIV, RATEA, RATEB, RATES from CURRENCYFIXING"
                                        " where IDSOURCE = 2 order by FIXINGDATE, CURRENCY"));
        db::ResultSet set = query.open(transaction);
        QList<FixingRow> result;
        while (set.next())
            result.append({set.value(0).toString(), set.value(1).toDateTime().toString(Qt::ISODate),
                           set.value(2).toInt(), set.value(3), set.value(4), set.value(5)});
        return result;
    }
    void answerPeriod(const QString &from, const QString &to)
    {
        for (const auto &[kind, file] : {std::pair{"A", "table_a.json"}, {"B", "table_b.json"}, {"C", "table_c.json"}})
            server->answer(QStringLiteral("exchangerates/tables/%1/%2/%3/").arg(QLatin1String(kind), from, to),
                          recorded(file));
    }

    std::unique_ptr<test::FakeNbpServer> server = std::make_unique<test::FakeNbpServer>();
    test::TestDatabase database;
    QTemporaryDir results;
    // What the downloader runs in; a test may name the engine's root in it.
    QProcessEnvironment engineEnvironment = QProcessEnvironment::systemEnvironment();
};

TEST_F(NbpDownloaderTest, APeriodStoresTheAverageRatesAndTheBuyAndSellRatesOfDaysThatHaveThem)
{
    answerPeriod(QStringLiteral("2024-01-03"), QStringLiteral("2024-01-08"));
    // Table C of 8 January came before its table A: it is not stored, and named.
    ASSERT_EQ(run({"-f", "2024-01-03", "-t", "2024-01-08"}), 1);
    EXPECT_EQ(errorText(), QStringLiteral("Nie zapisano tabeli C 005/C/NBP/2024 z dnia 2024-01-08: brak tabeli A z tego dnia."));
    EXPECT_EQ(listedTables(), (QStringList{"A 003/A/NBP/2024 2024-01-04", "A 004/A/NBP/2024 2024-01-05",
                                           "B 001/B/NBP/2024 2024-01-03", "C 003/C/NBP/2024 2024-01-04"}));
    const QList<FixingRow> stored = rows();
    QStringList keys;
    for (const FixingRow &row : stored)
        keys << row.currency + QLatin1Char(' ') + row.date.left(10);
    EXPECT_EQ(keys, (QStringList{"AFN 2024-01-03", "DZD 2024-01-03", "EUR 2024-01-04", "HUF 2024-01-04",
                                 "USD 2024-01-04", "EUR 2024-01-05", "HUF 2024-01-05", "USD 2024-01-05"}));
    for (const FixingRow &row : stored) {
        EXPECT_EQ(row.date.mid(10), QStringLiteral("T00:00:00")) << qPrintable(row.currency);
        EXPECT_EQ(row.priceDiv, 1);
        EXPECT_TRUE(row.average.isValid());
    }
    const FixingRow &usd = stored.at(4);
    EXPECT_DOUBLE_EQ(usd.average.toDouble(), 3.9909);
    EXPECT_DOUBLE_EQ(usd.buy.toDouble(), 3.9512);
    EXPECT_DOUBLE_EQ(usd.sell.toDouble(), 4.0310);
    EXPECT_DOUBLE_EQ(stored.at(3).average.toDouble(), 0.011487); // HUF per one forint
    EXPECT_FALSE(stored.at(3).buy.isValid());                    // not in table C

    // A fresh database had no source for the rows: it was made.
    db::Attachment attachment = database.attach();
    db::Transaction transaction = attachment.startTransaction(db::TransactionOptions::forReading());
    db::ResultSet sources = attachment.prepare(transaction, QStringLiteral("select IDSOURCE, SOURCENAME from FIXINGSOURCE"))
                                .open(transaction);
    ASSERT_TRUE(sources.next());
    EXPECT_EQ(sources.value(0).toInt(), 2);
    EXPECT_EQ(sources.value(1).toString(), QStringLiteral("NBP"));
    EXPECT_FALSE(sources.next());
}

TEST_F(NbpDownloaderTest, DownloadingTheSameDaysAgainUpdatesTheirRows)
{
    answerPeriod(QStringLiteral("2024-01-03"), QStringLiteral("2024-01-05"));
    server->answer(QStringLiteral("exchangerates/tables/C/2024-01-03/2024-01-05/"), answerOf({tableCJson("2024-01-04")}));
    ASSERT_EQ(run({"-f", "2024-01-03", "-t", "2024-01-05"}), 0) << qPrintable(errorText());
    const qsizetype before = rows().size();

    QByteArray corrected = recorded("table_a.json");
    corrected.replace("3.9909", "3.9999");
    server->answer(QStringLiteral("exchangerates/tables/A/2024-01-03/2024-01-05/"), corrected);
    ASSERT_EQ(run({"-f", "2024-01-03", "-t", "2024-01-05"}), 0) << qPrintable(errorText());

    const QList<FixingRow> after = rows();
    EXPECT_EQ(after.size(), before);
    for (const FixingRow &row : after) {
        if (row.currency == QLatin1String("USD") && row.date.startsWith(QLatin1String("2024-01-04"))) {
            EXPECT_DOUBLE_EQ(row.average.toDouble(), 3.9999);
            EXPECT_DOUBLE_EQ(row.buy.toDouble(), 3.9512); // table C's rates stay
        }
    }
}

TEST_F(NbpDownloaderTest, APeriodLongerThanNinetyThreeDaysIsAskedForInPartsAndEmptyPartsAreNoFailure)
{
    // Table B of the first part only; the bank's "404 Not Found" for the rest.
    server->answer(QStringLiteral("exchangerates/tables/B/2024-01-01/2024-04-02/"), recorded("table_b.json"));
    ASSERT_EQ(run({"-f", "2024-01-01", "-t", "2024-05-01"}), 0) << qPrintable(errorText());
    QStringList expected;
    for (const char *kind : {"A", "B", "C"})
        expected << QStringLiteral("exchangerates/tables/%1/2024-01-01/2024-04-02/").arg(QLatin1String(kind))
                 << QStringLiteral("exchangerates/tables/%1/2024-04-03/2024-05-01/").arg(QLatin1String(kind));
    EXPECT_EQ(server->requests(), expected);
    EXPECT_EQ(listedTables(), QStringList{"B 001/B/NBP/2024 2024-01-03"});
}

TEST_F(NbpDownloaderTest, NoTableInTheWholePeriodIsToldAsSuch)
{
    // Nothing answered: the bank's "404 Not Found" for every kind.
    const struct {
        QStringList period;
        const char *told;
    } cases[] = {
        {{"-f", "2024-01-01", "-t", "2024-05-01"}, "NBP nie opublikował tabel kursów z okresu od 2024-01-01 do 2024-05-01."},
        {{"-f", "2024-01-06", "-t", "2024-01-06"}, "NBP nie opublikował tabel kursów z dnia 2024-01-06."},
        {{}, "Serwer NBP nie podał aktualnych tabel kursów."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.told);
        EXPECT_EQ(run(c.period), 1);
        EXPECT_EQ(errorText(), QString::fromUtf8(c.told));
        EXPECT_FALSE(QFile::exists(resultFile("last_download.json")));
    }
}

TEST_F(NbpDownloaderTest, WithoutAPeriodTheCurrentTablesAreFetched)
{
    server->answer(QStringLiteral("exchangerates/tables/A/"), recorded("current_a.json"));
    ASSERT_EQ(run(), 0) << qPrintable(errorText());
    EXPECT_EQ(server->requests(), (QStringList{"exchangerates/tables/A/", "exchangerates/tables/B/",
                                              "exchangerates/tables/C/"}));
    EXPECT_EQ(rows().size(), 3);
}

void NbpDownloaderTest::expectRefused(const QList<RefusedAnswer> &cases)
{
    using Pace = test::FakeNbpServer::Pace;
    for (const RefusedAnswer &c : cases) {
        SCOPED_TRACE(c.name);
        server = std::make_unique<test::FakeNbpServer>();
        const QString path = QStringLiteral("exchangerates/tables/%1/2024-01-04/2024-01-05/").arg(QLatin1String(c.kind));
        server->answer(path, c.body, c.pace);
        // A result of an earlier run must not be read as this run's.
        QFile old(resultFile("last_download.json"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("[]");
        old.close();

        EXPECT_EQ(run({"-f", "2024-01-04", "-t", "2024-01-05"}, QString::fromLatin1(c.timeoutMs),
                      QString::fromLatin1(c.deadlineMs)),
                  1);
        EXPECT_TRUE(errorText().contains(QString::fromUtf8(c.told))) << qPrintable(errorText());
        EXPECT_FALSE(QFile::exists(resultFile("last_download.json")));
        EXPECT_TRUE(rows().isEmpty());
        if (c.pace == Pace::Endless || c.pace == Pace::Chunked) {
            // Cut while it arrived: beyond the 2 MB only what the sockets' buffers took.
            QDeadlineTimer patience(30000);
            while (server->bytesSentBeforeCut(path) < 0 && !patience.hasExpired())
                QThread::msleep(50);
            const qint64 sent = server->bytesSentBeforeCut(path);
            EXPECT_GE(sent, 2 * 1024 * 1024);
            EXPECT_LT(sent, 32 * 1024 * 1024);
        }
    }
}

TEST_F(NbpDownloaderTest, AnAnswerTooSlowOrTooLargeIsAFailureThatStoresNothingOfIt)
{
    using Pace = test::FakeNbpServer::Pace;
    const QByteArray tableA = recorded("table_a.json");
    expectRefused({
        {"an answer beyond the time limit", tableA, Pace::Slow, "nie odpowiedział"},
        // Each byte in time, the whole far too late: the limit counts the answer, not the silence.
        {"an answer trickled a byte a second", tableA, Pace::Trickled, "nie odpowiedział"},
        {"the run's deadline before the table's limit", tableA, Pace::Trickled, "Przekroczono łączny czas", "60000",
         "1500"},
        {"an answer without end", tableA, Pace::Endless, "zbyt duża"},
        // No stated length to refuse it by: cut when 2 MB have come.
        {"an answer without end in chunks", tableA, Pace::Chunked, "zbyt duża", "60000"},
    });
}

TEST_F(NbpDownloaderTest, AnAnswerItCannotReadIsAFailureThatStoresNothingOfIt)
{
    using Pace = test::FakeNbpServer::Pace;
    const QByteArray tableA = recorded("table_a.json");
    const auto withUsd = [&](const char *from, const char *to) { return QByteArray(tableA).replace(from, to); };
    expectRefused({
        {"a rate that is not a number", recorded("malformed.json"), Pace::Prompt, "Niepoprawna odpowiedź serwera NBP"},
        {"a body that is not JSON", "<html>Błąd</html>", Pace::Prompt, "Niepoprawna odpowiedź serwera NBP"},
        {"no table", "[]", Pace::Prompt, "brak tabel"},
        {"a table without rates",
         R"([{"table":"A","no":"003/A/NBP/2024","effectiveDate":"2024-01-04","rates":[]}])", Pace::Prompt,
         "brak kursów tabeli 003/A/NBP/2024"},
        {"a quote in the code", withUsd("\"USD\"", "\"X'Y\""), Pace::Prompt, "niepoprawny kod waluty"},
        {"Polish letters in the code", withUsd("\"USD\"", "\"ŻÓŁW\""), Pace::Prompt, "niepoprawny kod waluty"},
        {"signs in the code", withUsd("\"USD\"", "\"€€€\""), Pace::Prompt, "niepoprawny kod waluty"},
        {"a code of four letters", withUsd("\"USD\"", "\"USDX\""), Pace::Prompt, "niepoprawny kod waluty"},
    });
}

TEST_F(NbpDownloaderTest, AnAnswerWithImpossibleRatesIsAFailureThatStoresNothingOfIt)
{
    using Pace = test::FakeNbpServer::Pace;
    const QByteArray tableA = recorded("table_a.json");
    const auto withUsd = [&](const char *from, const char *to) { return QByteArray(tableA).replace(from, to); };
    const QByteArray tableC = recorded("table_c.json");
    expectRefused({
        {"a huge rate", withUsd("3.9909", "1e300"), Pace::Prompt, "niepoprawny kurs \"mid\" waluty USD"},
        {"a tiny rate", withUsd("3.9909", "1e-300"), Pace::Prompt, "niepoprawny kurs \"mid\" waluty USD"},
        {"a negative rate", withUsd("3.9909", "-3.9909"), Pace::Prompt, "niepoprawny kurs \"mid\" waluty USD"},
        // 9,999 zł for a dollar would let a 70,000 zł purchase slip under the GIIF threshold.
        {"9999 zł for a dollar", withUsd("3.9909", "9999"), Pace::Prompt, "niepoprawny kurs \"mid\" waluty USD"},
        {"one currency twice in a table", withUsd("\"HUF\",\"mid\":0.011501", "\"USD\",\"mid\":0.011501"),
         Pace::Prompt, "waluta USD występuje w tabeli 004/A/NBP/2024 więcej niż raz"},
        {"a buy rate above the sell rate", QByteArray(tableC).replace("\"bid\":4.3151", "\"bid\":4.4100"),
         Pace::Prompt, "kurs kupna waluty EUR jest wyższy niż kurs sprzedaży w tabeli 003/C/NBP/2024", "1500", "",
         "C"},
    });
}

TEST_F(NbpDownloaderTest, AnAnswerWithImpossibleDatesIsAFailureThatStoresNothingOfIt)
{
    using Pace = test::FakeNbpServer::Pace;
    const QByteArray tableA = recorded("table_a.json");
    const auto withUsd = [&](const char *from, const char *to) { return QByteArray(tableA).replace(from, to); };
    const QByteArray afterTomorrow = QDate::currentDate().addDays(2).toString(Qt::ISODate).toLatin1();
    expectRefused({
        // A table dated far ahead would stay "the newest" for good; the first table of the answer is sound.
        {"a table of 9999-12-31", withUsd("2024-01-05", "9999-12-31"), Pace::Prompt,
         "tabela 004/A/NBP/2024 z dnia 9999-12-31 jest późniejsza niż jutrzejsza"},
        {"a table of the day after tomorrow", withUsd("2024-01-05", afterTomorrow.constData()), Pace::Prompt,
         "jest późniejsza niż jutrzejsza"},
        {"a table of 0001-01-01", withUsd("2024-01-05", "0001-01-01"), Pace::Prompt,
         "tabela 004/A/NBP/2024 z dnia 0001-01-01 jest wcześniejsza niż pierwsza tabela NBP (2002-01-02)"},
    });
}

TEST_F(NbpDownloaderTest, AnAnswerHoldingWhatWasNotAskedForIsRefusedWholeAndStoresNothing)
{
    const QStringList day = {"-f", "2024-01-02", "-t", "2024-01-02"};
    const QStringList period = {"-f", "2024-01-02", "-t", "2024-01-03"};
    const QString inPeriod = QStringLiteral("Nie zapisano tabel A z okresu od 2024-01-02 do 2024-01-03. ");
    QList<QByteArray> years; // the current table's answer: a table a year, 2002 to 2024
    for (int year = 2002; year <= 2024; ++year)
        years << tableJson("A", "001/A/NBP", QStringLiteral("%1-03-03").arg(year).toLatin1().constData());
    const struct {
        const char *name;
        QStringList asked;
        QByteArray body;
        QString told;
    } cases[] = {
        {"the current table as a table a year", {}, answerOf(years),
         "Nie zapisano aktualnej tabeli A. Odpowiedź serwera NBP zawiera tabel: 23 zamiast jednej aktualnej."},
        {"the current table of another kind", {}, answerOf({tableJson("B", "001/B/NBP/2024", "2024-01-03")}),
         "Nie zapisano aktualnej tabeli A. Odpowiedź serwera NBP zawiera tabelę B (001/B/NBP/2024) zamiast tabeli A."},
        {"a table of 2003 for two days of 2024", period, answerOf({tableJson("A", "042/A/NBP/2003", "2003-03-03")}),
         inPeriod + "Odpowiedź serwera NBP zawiera tabelę 042/A/NBP/2003 z dnia 2003-03-03, o który nie pytano."},
        {"the day after the period behind a table of the period", period,
         answerOf({tableJson("A", "001/A/NBP/2024", "2024-01-02"), tableJson("A", "003/A/NBP/2024", "2024-01-04")}),
         inPeriod + "Odpowiedź serwera NBP zawiera tabelę 003/A/NBP/2024 z dnia 2024-01-04, o który nie pytano."},
        {"the day before the day asked", day, answerOf({tableJson("A", "254/A/NBP/2023", "2023-12-29")}),
         "Nie zapisano tabel A z dnia 2024-01-02. "
         "Odpowiedź serwera NBP zawiera tabelę 254/A/NBP/2023 z dnia 2023-12-29, o który nie pytano."},
        {"two tables of one day", period,
         answerOf({tableJson("A", "001/A/NBP/2024", "2024-01-02"), tableJson("A", "002/A/NBP/2024", "2024-01-03"),
                   tableJson("A", "902/A/NBP/2024", "2024-01-03", "7.77")}),
         inPeriod + "Odpowiedź serwera NBP zawiera dwie tabele z dnia 2024-01-03: 002/A/NBP/2024 i 902/A/NBP/2024."},
        {"a table of another kind among the asked ones", period,
         answerOf({tableJson("A", "001/A/NBP/2024", "2024-01-02"), tableJson("C", "001/C/NBP/2024", "2024-01-02")}),
         inPeriod + "Odpowiedź serwera NBP zawiera tabelę C (001/C/NBP/2024) zamiast tabeli A."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server = std::make_unique<test::FakeNbpServer>();
        const QString asked = c.asked.isEmpty() ? QString() : c.asked.at(1) + QLatin1Char('/') + c.asked.at(3) + QLatin1Char('/');
        server->answer(QStringLiteral("exchangerates/tables/A/") + asked, c.body);

        EXPECT_EQ(run(c.asked), 1);
        EXPECT_EQ(errorText(), c.told);
        EXPECT_FALSE(QFile::exists(resultFile("last_download.json")));
        EXPECT_TRUE(rows().isEmpty());
    }
}

TEST_F(NbpDownloaderTest, ARefusedAnswerLeavesTheOthersStoredAndListedBesideTheError)
{
    // Table B's answer holds a table of the day before the period; A and C are sound.
    answerPeriod(QStringLiteral("2024-01-04"), QStringLiteral("2024-01-08"));
    EXPECT_EQ(run({"-f", "2024-01-04", "-t", "2024-01-08"}), 1);
    const QString refusedB = QStringLiteral("Nie zapisano tabel B z okresu od 2024-01-04 do 2024-01-08. Odpowiedź serwera "
                                            "NBP zawiera tabelę 001/B/NBP/2024 z dnia 2024-01-03, o który nie pytano.");
    EXPECT_EQ(errorText(), refusedB + QStringLiteral("\nNie zapisano tabeli C 005/C/NBP/2024 z dnia 2024-01-08: "
                                                     "brak tabeli A z tego dnia."));
    // Table C was still asked for and stored after B was refused.
    EXPECT_EQ(listedTables(), (QStringList{"A 003/A/NBP/2024 2024-01-04", "A 004/A/NBP/2024 2024-01-05",
                                           "C 003/C/NBP/2024 2024-01-04"}));
    QStringList stored;
    for (const FixingRow &row : rows())
        stored << row.currency + QLatin1Char(' ') + row.date.left(10) + (row.buy.isValid() ? " C" : "");
    EXPECT_EQ(stored, (QStringList{"EUR 2024-01-04 C", "HUF 2024-01-04", "USD 2024-01-04 C", "EUR 2024-01-05",
                                   "HUF 2024-01-05", "USD 2024-01-05"}));

    // A failure that ends the run later is told after the refusal.
    server = std::make_unique<test::FakeNbpServer>();
    answerPeriod(QStringLiteral("2024-01-04"), QStringLiteral("2024-01-08"));
    server->answer(QStringLiteral("exchangerates/tables/C/2024-01-04/2024-01-08/"), recorded("table_c.json"),
                   test::FakeNbpServer::Pace::Slow);
    EXPECT_EQ(run({"-f", "2024-01-04", "-t", "2024-01-08"}, QStringLiteral("1500")), 1);
    EXPECT_TRUE(errorText().startsWith(refusedB + QStringLiteral("\nNie pobrano tabel C z okresu od 2024-01-04 do "
                                                                 "2024-01-08. Serwer NBP nie odpowiedział w czasie 1.5 s")))
        << qPrintable(errorText());
    // Table C was the last asked for: nothing was left unasked.
    EXPECT_FALSE(errorText().contains(QStringLiteral("Nie pytano"))) << qPrintable(errorText());
    EXPECT_EQ(listedTables(), (QStringList{"A 003/A/NBP/2024 2024-01-04", "A 004/A/NBP/2024 2024-01-05"}));
}

// ---- table C and the average rates of its day ------------------------------

struct CTableCase {
    const char *name;
    QStringList asked; // the current tables when empty
    QList<std::pair<QString, QByteArray>> answers; // request path below "exchangerates/tables/", body
    QString told;      // error.txt; empty: a success
    QStringList listed;
    QStringList withBuySell; // "currency date" of the rows holding table C's rates
};

void PrintTo(const CTableCase &c, std::ostream *os)
{
    *os << c.name;
}

class NbpCTableTest : public NbpDownloaderTest, public ::testing::WithParamInterface<CTableCase> {};

// A table counts as stored only when its rates were written; a C table whose
// currencies have no average rate of its day is named with why, in the period's
// run and in the current tables' run alike.
TEST_P(NbpCTableTest, IsStoredOnlyOverTheAverageRatesOfItsDayAndNamedWhenNot)
{
    const CTableCase &c = GetParam();
    for (const auto &[path, body] : c.answers)
        server->answer(QStringLiteral("exchangerates/tables/") + path, body);

    EXPECT_EQ(run(c.asked), c.told.isEmpty() ? 0 : 1);
    EXPECT_EQ(errorText(), c.told);
    EXPECT_EQ(listedTables(), c.listed);
    QStringList withBuySell;
    for (const FixingRow &row : rows()) {
        EXPECT_TRUE(row.average.isValid()) << qPrintable(row.currency + QLatin1Char(' ') + row.date);
        if (row.buy.isValid() || row.sell.isValid())
            withBuySell << row.currency + QLatin1Char(' ') + row.date.left(10);
    }
    EXPECT_EQ(withBuySell, c.withBuySell);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NbpCTableTest,
    ::testing::Values(
        // Table A refused: table C of a day with table B only, and of a day with neither.
        CTableCase{"APeriodWhoseTableAWasRefused",
                   {"-f", "2024-01-03", "-t", "2024-01-04"},
                   {{"A/2024-01-03/2024-01-04/", recorded("malformed.json")},
                    {"B/2024-01-03/2024-01-04/", QByteArray(recorded("table_b.json")).replace("2024-01-03", "2024-01-04")},
                    {"C/2024-01-03/2024-01-04/",
                     answerOf({tableCJson("2024-01-03", "002/C/NBP/2024"), tableCJson("2024-01-04", "003/C/NBP/2024")})}},
                   "Nie zapisano tabel A z okresu od 2024-01-03 do 2024-01-04. Niepoprawna odpowiedź serwera NBP: "
                   "niepoprawny kurs \"mid\" waluty EUR\n"
                   "Nie zapisano tabeli C 002/C/NBP/2024 z dnia 2024-01-03: brak tabeli A z tego dnia.\n"
                   "Nie zapisano tabeli C 003/C/NBP/2024 z dnia 2024-01-04: brak tabeli A z tego dnia.",
                   {"B 001/B/NBP/2024 2024-01-04"},
                   {}},
        CTableCase{"ADayWithTableCOnly",
                   {"-f", "2024-01-08", "-t", "2024-01-08"},
                   {{"C/2024-01-08/2024-01-08/", answerOf({tableCJson("2024-01-08", "005/C/NBP/2024")})}},
                   "Nie zapisano tabeli C 005/C/NBP/2024 z dnia 2024-01-08: brak tabeli A z tego dnia.",
                   {"<no file>"},
                   {}},
        // The morning: the current table C is today's, the current table A yesterday's.
        CTableCase{"TheCurrentTableCOfALaterDayThanTableA",
                   {},
                   {{"A/", recorded("current_a.json")}, {"C/", answerOf({tableCJson("2024-01-08", "005/C/NBP/2024")})}},
                   "Nie zapisano tabeli C 005/C/NBP/2024 z dnia 2024-01-08: brak tabeli A z tego dnia.",
                   {"A 004/A/NBP/2024 2024-01-05"},
                   {}},
        CTableCase{"TheCurrentTablesOfOneDay",
                   {},
                   {{"A/", recorded("current_a.json")}, {"C/", answerOf({tableCJson("2024-01-05", "004/C/NBP/2024")})}},
                   "",
                   {"A 004/A/NBP/2024 2024-01-05", "C 004/C/NBP/2024 2024-01-05"},
                   {"EUR 2024-01-05", "USD 2024-01-05"}},
        // Table A of the day lacks a currency of table C: nothing of table C is written.
        CTableCase{"ACurrencyWithoutItsAverageRate",
                   {},
                   {{"A/", recorded("current_a.json")},
                    {"C/", answerOf({tableCJson("2024-01-05", "004/C/NBP/2024",
                                                R"({"code":"USD","bid":3.9,"ask":4.0},{"code":"GBP","bid":5.0,"ask":5.1})")})}},
                   "Nie zapisano tabeli C 004/C/NBP/2024 z dnia 2024-01-05: brak kursu średniego waluty GBP z tego dnia.",
                   {"A 004/A/NBP/2024 2024-01-05"},
                   {}},
        CTableCase{"TwoCurrenciesWithoutTheirAverageRates",
                   {},
                   {{"A/", recorded("current_a.json")},
                    {"C/", answerOf({tableCJson("2024-01-05", "004/C/NBP/2024",
                                                R"({"code":"GBP","bid":5.0,"ask":5.1},{"code":"USD","bid":3.9,"ask":4.0},)"
                                                R"({"code":"CHF","bid":4.5,"ask":4.6})")})}},
                   "Nie zapisano tabeli C 004/C/NBP/2024 z dnia 2024-01-05: brak kursów średnich walut GBP, CHF z tego "
                   "dnia.",
                   {"A 004/A/NBP/2024 2024-01-05"},
                   {}}),
    [](const auto &info) { return std::string(info.param.name); });

// ---- a failure that ends the run --------------------------------------------

TEST_F(NbpDownloaderTest, AFailureThatEndsTheRunNamesTheTablesNotAskedFor)
{
    const struct {
        const char *name;
        QStringList asked;
        QString answered; // a prompt table A of the current tables, when set
        QString slow;     // the request that gets no answer in time
        QString told;     // after the failure's own line
        QStringList requested;
    } cases[] = {
        {"the current table B", {}, "A/", "B/",
         "Nie pobrano aktualnej tabeli B. Serwer NBP nie odpowiedział w czasie 1.5 s (<B>).\n"
         "Nie pytano o aktualną tabelę C.",
         {"A/", "B/"}},
        {"the current table A", {}, "", "A/",
         "Nie pobrano aktualnej tabeli A. Serwer NBP nie odpowiedział w czasie 1.5 s (<A>).\n"
         "Nie pytano o aktualne tabele B i C.",
         {"A/"}},
        {"the one day's table A", {"-f", "2024-01-04", "-t", "2024-01-04"}, "", "A/2024-01-04/2024-01-04/",
         "Nie pobrano tabel A z dnia 2024-01-04. Serwer NBP nie odpowiedział w czasie 1.5 s (<A>).\n"
         "Nie pytano o tabele B i C z dnia 2024-01-04.",
         {"A/2024-01-04/2024-01-04/"}},
        {"the first part of table A", {"-f", "2024-01-01", "-t", "2024-05-01"}, "", "A/2024-01-01/2024-04-02/",
         "Nie pobrano tabel A z okresu od 2024-01-01 do 2024-04-02. Serwer NBP nie odpowiedział w czasie 1.5 s (<A>).\n"
         "Nie pytano o tabele A z okresu od 2024-04-03 do 2024-05-01 ani o tabele B i C z okresu od 2024-01-01 do "
         "2024-05-01.",
         {"A/2024-01-01/2024-04-02/"}},
        {"the last part of table B", {"-f", "2024-01-01", "-t", "2024-05-01"}, "", "B/2024-04-03/2024-05-01/",
         "Nie pobrano tabel B z okresu od 2024-04-03 do 2024-05-01. Serwer NBP nie odpowiedział w czasie 1.5 s (<B>).\n"
         "Nie pytano o tabele C z okresu od 2024-01-01 do 2024-05-01.",
         {"A/2024-01-01/2024-04-02/", "A/2024-04-03/2024-05-01/", "B/2024-01-01/2024-04-02/",
          "B/2024-04-03/2024-05-01/"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        server = std::make_unique<test::FakeNbpServer>();
        if (!c.answered.isEmpty())
            server->answer(QStringLiteral("exchangerates/tables/") + c.answered, recorded("current_a.json"));
        server->answer(QStringLiteral("exchangerates/tables/") + c.slow, recorded("table_a.json"),
                       test::FakeNbpServer::Pace::Slow);

        EXPECT_EQ(run(c.asked, QStringLiteral("1500")), 1);
        QString told = c.told;
        const QString address = server->address() + QStringLiteral("exchangerates/tables/") + c.slow
                                + QStringLiteral("?format=json");
        told.replace(QStringLiteral("<A>"), address).replace(QStringLiteral("<B>"), address);
        EXPECT_EQ(errorText(), told);
        QStringList requested;
        for (const QString &path : c.requested)
            requested << QStringLiteral("exchangerates/tables/") + path;
        EXPECT_EQ(server->requests(), requested);
        EXPECT_EQ(listedTables(), c.answered.isEmpty() ? QStringList{"<no file>"}
                                                       : QStringList{"A 004/A/NBP/2024 2024-01-05"});
    }
}

// A downloader stopped from outside (the program's "Anuluj") while it waits for
// an answer: its error says it did not finish, its list holds what it stored.
TEST_F(NbpDownloaderTest, ADownloaderStoppedFromOutsideLeavesTheTablesItStoredAndNoSuccess)
{
    server->answer(QStringLiteral("exchangerates/tables/A/2024-01-04/2024-01-05/"), recorded("table_a.json"));
    server->answer(QStringLiteral("exchangerates/tables/B/2024-01-04/2024-01-05/"), recorded("table_b.json"),
                   test::FakeNbpServer::Pace::Slow);
    QProcess process;
    start(process, {"-f", "2024-01-04", "-t", "2024-01-05"}, QStringLiteral("60000"));
    QDeadlineTimer patience(kPatienceMs);
    while (!QFile::exists(resultFile("last_download.json")) && process.state() != QProcess::NotRunning
           && !patience.hasExpired())
        process.waitForFinished(50);
    ASSERT_EQ(process.state(), QProcess::Running) << qPrintable(errorText());
    EXPECT_EQ(errorText(), QStringLiteral("Program pobierający tabele NBP przerwał pracę przed końcem pobierania."));
    process.kill();
    ASSERT_TRUE(process.waitForFinished(kPatienceMs));

    EXPECT_EQ(errorText(), QStringLiteral("Program pobierający tabele NBP przerwał pracę przed końcem pobierania."));
    EXPECT_EQ(listedTables(), (QStringList{"A 003/A/NBP/2024 2024-01-04", "A 004/A/NBP/2024 2024-01-05"}));
    EXPECT_EQ(rows().size(), 6);
}

// Beside the program, the downloader opens the local database in the engine's
// shared mode. A program that has it open and stopped working keeps the open
// waiting: the run ends at the open's limit and says why and what to do.
TEST_F(NbpDownloaderTest, ALocalDatabaseHeldByAProgramThatStoppedWorkingEndsTheRunAtTheOpensLimit)
{
    if (const QString reason = test::StoppedDatabaseHolder::unavailableReason(); !reason.isEmpty())
        GTEST_SKIP() << qPrintable(reason);
    QTemporaryDir engine;
    const QString root = engine.filePath(QStringLiteral("root"));
    ASSERT_TRUE(db::PrepareSharedEngineRoot(root, db::InstalledEngineRoot()));
    engineEnvironment.insert(QStringLiteral("FIREBIRD"), root);
    engineEnvironment.insert(QStringLiteral("FIREBIRD_LOCK"), root + QStringLiteral("/lock"));
    answerPeriod(QStringLiteral("2024-01-03"), QStringLiteral("2024-01-08"));

    test::StoppedDatabaseHolder holder(database.path(), engineEnvironment);
    ASSERT_TRUE(holder.problem().isEmpty()) << qPrintable(holder.problem());
    QElapsedTimer took;
    took.start();
    EXPECT_EQ(run({"-f", "2024-01-03", "-t", "2024-01-08"}), 1);
    EXPECT_GE(took.elapsed(), qint64(db::kLocalOpenLimitSeconds) * 1000) << "the open did not wait on the holder";
    EXPECT_EQ(errorText(), QStringLiteral("Nie można otworzyć bazy danych: ") + db::LocalDatabaseHeldMessage(database.path()));
    EXPECT_TRUE(server->requests().isEmpty());

    holder.release();
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(NbpDownloaderTest, BadArgumentsAreToldInTheErrorFile)
{
    EXPECT_EQ(run({"-f", "2024-02-30", "-t", "2024-03-01"}), 1);
    EXPECT_TRUE(errorText().contains(QStringLiteral("Niepoprawna data -f"))) << qPrintable(errorText());
    EXPECT_EQ(run({"-f", "2024-03-02", "-t", "2024-03-01"}), 1);
    EXPECT_TRUE(errorText().contains(QStringLiteral("wcześniejsza"))) << qPrintable(errorText());
    EXPECT_TRUE(server->requests().isEmpty());
}

} // namespace

namespace {

// The bounds of a table's date and of a rate, against a fixed today, and the
// days of the period asked for.
TEST(ParseNbpTablesTest, TakesTheBanksBoundsAndRefusesWhatLiesBeyond)
{
    const QDate today(2024, 1, 4);
    const auto table = [](const char *date, const char *rates, const char *kind = "A") {
        return QStringLiteral(R"({"table":"%1","no":"1/%1/NBP","effectiveDate":"%2","rates":[%3]})")
            .arg(QLatin1String(kind), QLatin1String(date), QLatin1String(rates))
            .toUtf8();
    };
    const char *usd = R"({"code":"USD","mid":3.99})";
    const std::optional<nbp::DatePeriod> current;
    const std::optional<nbp::DatePeriod> days = nbp::DatePeriod{QDate(2024, 1, 2), QDate(2024, 1, 3)};
    const struct {
        const char *name;
        QList<QByteArray> tables;
        const char *kind;
        std::optional<nbp::DatePeriod> asked;
        bool taken;
    } cases[] = {
        {"tomorrow's table", {table("2024-01-05", usd)}, "A", current, true},
        {"the day after tomorrow", {table("2024-01-06", usd)}, "A", current, false},
        {"the bank's first table", {table("2002-01-02", usd)}, "A", current, true},
        {"the day before it", {table("2002-01-01", usd)}, "A", current, false},
        {"a dear currency with a margin", {table("2024-01-04", R"({"code":"KWD","mid":999.99})")}, "A", current, true},
        {"beyond the margin", {table("2024-01-04", R"({"code":"KWD","mid":1000.01})")}, "A", current, false},
        {"two codes", {table("2024-01-04", R"({"code":"USD","mid":3.99},{"code":"EUR","mid":4.35})")}, "A", current, true},
        {"a code twice", {table("2024-01-04", R"({"code":"USD","mid":3.99},{"code":"usd","mid":3.98})")}, "A", current,
         false},
        {"buy equal to sell", {table("2024-01-04", R"({"code":"USD","bid":3.99,"ask":3.99})", "C")}, "C", current, true},
        {"buy above sell", {table("2024-01-04", R"({"code":"USD","bid":4.00,"ask":3.99})", "C")}, "C", current, false},
        {"the first and the last day of the period", {table("2024-01-02", usd), table("2024-01-03", usd)}, "A", days,
         true},
        {"the day before the period", {table("2024-01-01", usd), table("2024-01-02", usd)}, "A", days, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray body = '[' + c.tables.join(',') + ']';
        if (c.taken)
            EXPECT_NO_THROW(nbp::ParseNbpTables(body, QLatin1String(c.kind), c.asked, today));
        else
            EXPECT_THROW(nbp::ParseNbpTables(body, QLatin1String(c.kind), c.asked, today), nbp::MalformedAnswer);
    }
}

// The downloader against the Firebird server, where another desk can hold rows.
class NbpDownloaderOnServerTest : public test::ServerDatabaseTest {
protected:
    // Starts the downloader for the period; finish() waits for its exit code.
    void start(const QStringList &period, const QString &deadlineMs)
    {
        const db::ConnectionParams params = database->params();
        const qsizetype colon = params.database.indexOf(QLatin1Char(':'));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("WX_NBP_DB_PASSWORD"), params.password);
        environment.insert(QStringLiteral("WX_NBP_RESULT_FOLDER"), results.path());
        environment.insert(QStringLiteral("WX_NBP_API_ADDRESS"), server.address());
        environment.insert(QStringLiteral("WX_NBP_DEADLINE_MS"), deadlineMs);
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(WX_NBP_DOWNLOADER),
                      QStringList{params.database.left(colon), params.database.mid(colon + 1), params.user} + period);
    }
    int finish() { return process.waitForFinished(kPatienceMs) ? process.exitCode() : -1; }
    int run(const QStringList &period, const QString &deadlineMs)
    {
        start(period, deadlineMs);
        return finish();
    }
    // The other desk holds the euro of the answer's second table and does not let go.
    db::Transaction holdEuroOfTheSecondTable(db::Attachment &otherDesk)
    {
        test::executeCommitted(otherDesk,
                               QStringLiteral("insert into FIXINGSOURCE (IDSOURCE, SOURCENAME) values (2, 'NBP')"));
        db::Transaction holding = otherDesk.startTransaction(db::TransactionOptions());
        otherDesk
            .prepare(holding, QStringLiteral("insert into CURRENCYFIXING (IDSOURCE, CURRENCY, FIXINGDATE, PRICEDIV, RATEA)"
                                             " values (2, 'EUR', '2024-01-05', 1, 4.3)"))
            .execute(holding);
        return holding;
    }
    QString errorText() const
    {
        QFile file(QDir(results.path()).filePath(QStringLiteral("error.txt")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    test::FakeNbpServer server;
    QTemporaryDir results;
    QProcess process;
};

TEST_F(NbpDownloaderOnServerTest, AnAnswerStillBeingStoredAtTheDeadlineIsRolledBackWholeAndToldAsAFailure)
{
    server.answer(QStringLiteral("exchangerates/tables/A/2024-01-04/2024-01-05/"), recorded("table_a.json"));
    db::Attachment otherDesk = database->attach();
    db::Transaction holding = holdEuroOfTheSecondTable(otherDesk);

    // A deadline the opening of the database and the answer keep within even on a busy machine.
    EXPECT_EQ(run({"-f", "2024-01-04", "-t", "2024-01-05"}, QStringLiteral("8000")), 1);
    EXPECT_TRUE(errorText().startsWith(QStringLiteral("Przekroczono łączny czas pobierania tabel NBP. Nie zapisano tabel A "
                                                      "z dni od 2024-01-04 do 2024-01-05.")))
        << qPrintable(errorText());
    EXPECT_FALSE(QFile::exists(QDir(results.path()).filePath(QStringLiteral("last_download.json"))));
    holding.rollback();

    // The first table and the dollar of the second were stored before the wait: none of them stayed.
    EXPECT_EQ(test::queryValue(otherDesk, QStringLiteral("select count(*) from CURRENCYFIXING")).toInt(), 0);
}

TEST_F(NbpDownloaderOnServerTest, ARowAnotherDeskHoldsForAMomentIsWaitedForAndTheAnswerStoredWhole)
{
    server.answer(QStringLiteral("exchangerates/tables/A/2024-01-04/2024-01-05/"), recorded("table_a.json"));
    db::Attachment otherDesk = database->attach();
    db::Transaction holding = holdEuroOfTheSecondTable(otherDesk);
    start({"-f", "2024-01-04", "-t", "2024-01-05"}, QStringLiteral("60000"));
    // The downloader is waiting when the other desk commits its own euro.
    QThread::msleep(1500);
    holding.commit();

    ASSERT_EQ(finish(), 0) << qPrintable(errorText());
    EXPECT_EQ(test::queryValue(otherDesk, QStringLiteral("select count(*) from CURRENCYFIXING")).toInt(), 6);
    EXPECT_DOUBLE_EQ(test::queryValue(otherDesk, QStringLiteral("select RATEA from CURRENCYFIXING"
                                                                " where CURRENCY = 'EUR' and FIXINGDATE = '2024-01-05'"))
                         .toDouble(),
                     4.3571);
}

TEST_F(NbpDownloaderOnServerTest, AServerThatRefusesTheConnectionIsToldInPolish)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close(); // nothing listens there now
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WX_NBP_DB_PASSWORD"), database->params().password);
    environment.insert(QStringLiteral("WX_NBP_RESULT_FOLDER"), results.path());
    environment.insert(QStringLiteral("WX_NBP_API_ADDRESS"), QStringLiteral("http://127.0.0.1:%1/api/").arg(port));
    process.setProcessEnvironment(environment);
    const db::ConnectionParams params = database->params();
    const qsizetype colon = params.database.indexOf(QLatin1Char(':'));
    process.start(QStringLiteral(WX_NBP_DOWNLOADER),
                  {params.database.left(colon), params.database.mid(colon + 1), params.user});
    ASSERT_TRUE(process.waitForFinished(kPatienceMs));
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(errorText().startsWith(
        QStringLiteral("Nie pobrano aktualnej tabeli A. Serwer 127.0.0.1 odmówił połączenia (http://127.0.0.1:")))
        << qPrintable(errorText());
    EXPECT_TRUE(errorText().endsWith(QStringLiteral(").\nNie pytano o aktualne tabele B i C."))) << qPrintable(errorText());
    // Qt's own words go to the log through the downloader's output, not to the window.
    EXPECT_FALSE(errorText().contains(QStringLiteral("refused"), Qt::CaseInsensitive));
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardError()).contains(QStringLiteral("refused"), Qt::CaseInsensitive));
}

TEST(NetworkErrorTextTest, NamesTheServerInPolish)
{
    using E = QNetworkReply::NetworkError;
    const QString host = QStringLiteral("api.nbp.pl");
    EXPECT_EQ(nbp::NetworkErrorText(E::HostNotFoundError, host), QStringLiteral("Nie znaleziono serwera api.nbp.pl"));
    EXPECT_EQ(nbp::NetworkErrorText(E::ConnectionRefusedError, host),
              QStringLiteral("Serwer api.nbp.pl odmówił połączenia"));
    EXPECT_EQ(nbp::NetworkErrorText(E::SslHandshakeFailedError, host),
              QStringLiteral("Nie udało się nawiązać bezpiecznego połączenia z serwerem api.nbp.pl"));
    EXPECT_EQ(nbp::NetworkErrorText(E::ProxyNotFoundError, host),
              QStringLiteral("Nie udało się połączyć z serwerem api.nbp.pl przez serwer pośredniczący (proxy)"));
    EXPECT_EQ(nbp::NetworkErrorText(E::UnknownNetworkError, host),
              QStringLiteral("Błąd komunikacji z serwerem api.nbp.pl"));
}

} // namespace
