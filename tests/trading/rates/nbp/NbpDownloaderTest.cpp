// The NBP downloader program against the bank's API stand-in on 127.0.0.1: the
// rows it stores, its result files, the 93-day parts, a second download of the
// same days, and the answers it must refuse without storing half of them.
#include "platform/db/Attachment.h"
#include "platform/db/ResultSet.h"
#include "support/FakeNbpServer.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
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

struct FixingRow {
    QString currency;
    QString date;
    int priceDiv = 0;
    QVariant average, buy, sell;
};

class NbpDownloaderTest : public ::testing::Test {
protected:
    // Runs the downloader for the period (the current tables without one) and
    // returns its exit code.
    int run(const QStringList &period = {}, const QString &timeoutMs = {}, const QString &deadlineMs = {})
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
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
        if (!process.waitForFinished(kPatienceMs))
            return -1;
        return process.exitCode();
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
};

TEST_F(NbpDownloaderTest, APeriodStoresTheAverageRatesAndTheBuyAndSellRatesOfDaysThatHaveThem)
{
    answerPeriod(QStringLiteral("2024-01-03"), QStringLiteral("2024-01-08"));
    ASSERT_EQ(run({"-f", "2024-01-03", "-t", "2024-01-08"}), 0) << qPrintable(errorText());

    EXPECT_FALSE(QFile::exists(resultFile("error.txt")));
    // Table C of 8 January came before its table A: it waits for a later download.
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
    answerPeriod(QStringLiteral("2024-01-04"), QStringLiteral("2024-01-04"));
    ASSERT_EQ(run({"-f", "2024-01-04", "-t", "2024-01-04"}), 0) << qPrintable(errorText());
    const qsizetype before = rows().size();

    QByteArray corrected = recorded("table_a.json");
    corrected.replace("3.9909", "3.9999");
    server->answer(QStringLiteral("exchangerates/tables/A/2024-01-04/2024-01-04/"), corrected);
    ASSERT_EQ(run({"-f", "2024-01-04", "-t", "2024-01-04"}), 0) << qPrintable(errorText());

    const QList<FixingRow> after = rows();
    EXPECT_EQ(after.size(), before);
    for (const FixingRow &row : after) {
        if (row.currency == QLatin1String("USD") && row.date.startsWith(QLatin1String("2024-01-04"))) {
            EXPECT_DOUBLE_EQ(row.average.toDouble(), 3.9999);
            EXPECT_DOUBLE_EQ(row.buy.toDouble(), 3.9512); // table C's rates stay
        }
    }
}

TEST_F(NbpDownloaderTest, APeriodLongerThanNinetyThreeDaysIsAskedForInPartsAndEmptyDaysAreNoFailure)
{
    // Nothing answered: the bank's "404 Not Found" for every part.
    ASSERT_EQ(run({"-f", "2024-01-01", "-t", "2024-05-01"}), 0) << qPrintable(errorText());
    QStringList expected;
    for (const char *kind : {"A", "B", "C"})
        expected << QStringLiteral("exchangerates/tables/%1/2024-01-01/2024-04-02/").arg(QLatin1String(kind))
                 << QStringLiteral("exchangerates/tables/%1/2024-04-03/2024-05-01/").arg(QLatin1String(kind));
    EXPECT_EQ(server->requests(), expected);
    EXPECT_EQ(listedTables(), QStringList());
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(NbpDownloaderTest, WithoutAPeriodTheCurrentTablesAreFetched)
{
    server->answer(QStringLiteral("exchangerates/tables/A/"), recorded("table_a.json"));
    ASSERT_EQ(run(), 0) << qPrintable(errorText());
    EXPECT_EQ(server->requests(), (QStringList{"exchangerates/tables/A/", "exchangerates/tables/B/",
                                              "exchangerates/tables/C/"}));
    EXPECT_EQ(rows().size(), 6);
}

TEST_F(NbpDownloaderTest, AnAnswerItCannotUseIsAFailureThatStoresNothingOfIt)
{
    using Pace = test::FakeNbpServer::Pace;
    const QByteArray tableA = recorded("table_a.json");
    const auto withUsd = [&](const char *from, const char *to) { return QByteArray(tableA).replace(from, to); };
    struct Case {
        const char *name;
        QByteArray body;
        Pace pace;
        const char *told;
        const char *timeoutMs = "1500";
        const char *deadlineMs = "";
    };
    const QList<Case> cases = {
        {"a rate that is not a number", recorded("malformed.json"), Pace::Prompt, "Niepoprawna odpowiedź serwera NBP"},
        {"a body that is not JSON", "<html>Błąd</html>", Pace::Prompt, "Niepoprawna odpowiedź serwera NBP"},
        {"an answer beyond the time limit", tableA, Pace::Slow, "nie odpowiedział"},
        // Each byte in time, the whole far too late: the limit counts the answer, not the silence.
        {"an answer trickled a byte a second", tableA, Pace::Trickled, "nie odpowiedział"},
        {"the run's deadline before the table's limit", tableA, Pace::Trickled, "Przekroczono łączny czas", "60000",
         "1500"},
        {"an answer without end", tableA, Pace::Endless, "zbyt duża"},
        {"no table", "[]", Pace::Prompt, "brak tabel"},
        {"a table without rates",
         R"([{"table":"A","no":"003/A/NBP/2024","effectiveDate":"2024-01-04","rates":[]}])", Pace::Prompt,
         "brak kursów tabeli 003/A/NBP/2024"},
        {"a quote in the code", withUsd("\"USD\"", "\"X'Y\""), Pace::Prompt, "niepoprawny kod waluty"},
        {"Polish letters in the code", withUsd("\"USD\"", "\"ŻÓŁW\""), Pace::Prompt, "niepoprawny kod waluty"},
        {"signs in the code", withUsd("\"USD\"", "\"€€€\""), Pace::Prompt, "niepoprawny kod waluty"},
        {"a code of four letters", withUsd("\"USD\"", "\"USDX\""), Pace::Prompt, "niepoprawny kod waluty"},
        {"a huge rate", withUsd("3.9909", "1e300"), Pace::Prompt, "niepoprawny kurs \"mid\" waluty USD"},
        {"a tiny rate", withUsd("3.9909", "1e-300"), Pace::Prompt, "niepoprawny kurs \"mid\" waluty USD"},
        {"a negative rate", withUsd("3.9909", "-3.9909"), Pace::Prompt, "niepoprawny kurs \"mid\" waluty USD"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server = std::make_unique<test::FakeNbpServer>();
        server->answer(QStringLiteral("exchangerates/tables/A/2024-01-04/2024-01-05/"), c.body, c.pace);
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
    }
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
