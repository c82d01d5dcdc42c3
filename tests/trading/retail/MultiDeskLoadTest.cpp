// Four desks save transactions on shared currencies at the same time, each in
// a process of its own talking to the Firebird server, pressing F8 once for
// each at random moments. Afterwards every press was stored or told to try
// again, fewer than 1 in 200 were told to try again, every saved transaction
// is stored exactly once with its lines and bookings, nothing is half stored,
// and the books equal the engine's own recalculation.

#include "support/OfficeDriver.h"
#include "support/DatabaseTest.h"
#include "support/HangLimit.h"
#include "support/QtPrinters.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace wx;
using namespace wx::test;

namespace {

const QDate kLoadDay(2024, 6, 3);
constexpr int kDesks = 4;
// Enough presses to tell whether fewer than 1 in 200 are told to try again.
constexpr int kRounds = 150;

QStringList rowsAsText(const db::Attachment &attachment, const QString &sql)
{
    db::Transaction tx = attachment.startTransaction(db::TransactionOptions::forReading());
    db::Statement statement = attachment.prepare(tx, sql);
    db::ResultSet rows = statement.open(tx);
    QStringList out;
    while (rows.next()) {
        QStringList fields;
        for (int i = 0; i < rows.fieldCount(); ++i) {
            const QVariant v = rows.value(i);
            fields << (v.canConvert<Money>() && v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().toString()
                                                                                            : v.toString());
        }
        out << fields.join(QChar('|'));
    }
    return out;
}

// The command line of a running process as any process list shows it. The
// kernel fills it in a moment after the start is reported: until then it reads
// as empty.
QByteArray commandLineOf(const QProcess &process)
{
    const QString path = QStringLiteral("/proc/%1/cmdline").arg(process.processId());
    const QDeadlineTimer limit(kHangLimitMs);
    for (;;) {
        QFile file(path);
        const QByteArray text = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        if (!text.isEmpty() || limit.hasExpired())
            return text;
        QThread::yieldCurrentThread();
    }
}

class MultiDeskLoadTest : public ServerDatabaseTest {};

TEST_F(MultiDeskLoadTest, EverySavedTransactionIsStoredOnceAndTheBooksAddUp)
{
    db::Attachment setup = database->attach();
    LedgerModel model;
    OfficeDriver office(setup, model);
    for (const char *code : {"PLN", "USD", "EUR"})
        office.addCurrency(QString::fromLatin1(code), 0);
    office.openDay(kLoadDay);
    executeCommitted(setup, "insert into KLIENCI (IDKLIENTA, NAZWA, BANK) values (0, 'OKAZICIEL', 0)");
    for (int desk = 1; desk <= kDesks; ++desk) {
        office.openDeskDay(kLoadDay, desk);
        office.saveCashDocument(kLoadDay, desk, 1, Money::fromUnits(1000000), kLoadDay);
        office.saveTransaction(kLoadDay, desk, {{kPurchase, QStringLiteral("EUR"), Money::fromUnits(10000), Money::fromUnits(43000)}});
    }
    const qint64 headersBefore = queryValue(setup, "select count(*) from TRANSAKCJA_KLIENT").toLongLong();

    const db::ConnectionParams server = database->params();
    std::vector<std::unique_ptr<QProcess>> workers;
    QElapsedTimer timer;
    timer.start();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WX_DESK_PASSWORD"), server.password);
    for (int desk = 1; desk <= kDesks; ++desk) {
        auto worker = std::make_unique<QProcess>();
        worker->setProcessEnvironment(environment);
        worker->start(QStringLiteral(WX_DESK_WORKER), {server.database, server.user, QString::number(desk),
                                                       QString::number(kRounds), kLoadDay.toString(Qt::ISODate)});
        ASSERT_TRUE(worker->waitForStarted(kHangLimitMs));
        // Just started, with a server yet to reach: the worker is still running.
        const QByteArray commandLine = commandLineOf(*worker);
        ASSERT_TRUE(commandLine.contains(server.user.toUtf8())) << "the command line could not be read";
        EXPECT_FALSE(commandLine.contains(server.password.toUtf8())) << "the password shows in the process list";
        workers.push_back(std::move(worker));
    }
    std::set<qint64> savedLinks;
    int conflicts = 0;
    qint64 slowestMs = 0;
    for (auto &worker : workers) {
        ASSERT_TRUE(worker->waitForFinished(kHangLimitMs));
        ASSERT_EQ(worker->exitCode(), 0) << worker->readAllStandardError().toStdString();
        for (const QByteArray &line : worker->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() != 2)
                continue;
            if (parts[0] == "saved")
                EXPECT_TRUE(savedLinks.insert(parts[1].toLongLong()).second) << "link saved twice: " << parts[1].toStdString();
            else if (parts[0] == "conflicts")
                conflicts += parts[1].toInt();
            else if (parts[0] == "slowest")
                slowestMs = std::max(slowestMs, parts[1].toLongLong());
        }
    }
    const double seconds = timer.elapsed() / 1000.0;
    const int saved = int(savedLinks.size());
    // Each press stored or told to try again.
    EXPECT_EQ(saved + conflicts, kDesks * kRounds);
    EXPECT_GT(saved, 0);
    // The desks share the day's stock and funds, never a row every save holds.
    EXPECT_LT(conflicts * 200, saved + conflicts) << conflicts << " of " << saved + conflicts << " told to retry";
    std::printf("multi-desk load: %d saves in %.1f s (%.1f per second), %d of %d presses told to retry (%.2f%%, "
                "goal below 0.5%%), slowest answer %.2f s\n",
                saved, seconds, saved / seconds, conflicts, saved + conflicts,
                100.0 * conflicts / std::max(1, saved + conflicts), slowestMs / 1000.0);

    // Each saved transaction: one header, its two lines, nothing else.
    EXPECT_EQ(queryValue(setup, "select count(*) from TRANSAKCJA_KLIENT").toLongLong(), headersBefore + saved);
    for (qint64 link : savedLinks)
        EXPECT_EQ(queryValue(setup, "select count(*) from TRANSAKCJE where LINKID = :L", {{"L", link}}).toLongLong(), 2)
            << link;
    EXPECT_EQ(queryValue(setup, "select count(*) from TRANSAKCJA_KLIENT k "
                                "where not exists (select 1 from TRANSAKCJE t where t.LINKID = k.LINKID)")
                  .toLongLong(),
              0);
    EXPECT_EQ(queryValue(setup, "select ZAK from STANY where DATA = :D and WALUTA = 'USD'", {{"D", kLoadDay}})
                  .value<Money>(),
              Money::fromUnits(10) * saved);
    EXPECT_EQ(queryValue(setup, "select SPR from STANY where DATA = :D and WALUTA = 'EUR'", {{"D", kLoadDay}})
                  .value<Money>(),
              Money::fromUnits(5) * saved);

    // What the bookings built equals the engine's recalculation from the rows.
    const QString stocks = "select * from STANY order by DATA, WALUTA";
    const QString funds = "select * from SRODKI order by 1";
    const QString desks = "select * from STANY_KASY order by 1, 2, 3";
    const QStringList stocksBooked = rowsAsText(setup, stocks);
    const QStringList fundsBooked = rowsAsText(setup, funds);
    const QStringList desksBooked = rowsAsText(setup, desks);
    office.inTransaction([&](db::Transaction &tx) {
        db::ProcedureCall recalc = setup.procedure("N_AKTUALIZUJ_OKRES");
        recalc.set("DATA1", kLoadDay).set("DATA2", kLoadDay);
        recalc.execute(tx);
        db::ProcedureCall cash = setup.procedure("N_AKTUALIZUJ_KASE_OKRES");
        cash.set("DATA1", kLoadDay).set("DATA2", kLoadDay);
        cash.execute(tx);
    });
    EXPECT_EQ(rowsAsText(setup, stocks), stocksBooked);
    EXPECT_EQ(rowsAsText(setup, funds), fundsBooked);
    EXPECT_EQ(rowsAsText(setup, desks), desksBooked);
}

} // namespace
