// One desk of the multi-desk load test: saves the same two-line retail
// transaction (a purchase of USD and a sale of EUR) a number of times through
// the program's own transaction module, pressing F8 once for each, as a
// cashier does; a lock conflict is what the cashier is told to try again
// after. Prints one line "saved <link number>" per stored transaction and, at
// the end, "conflicts <n>" and "slowest <ms>", the longest a press waited for
// its answer.
//
//   WX_DESK_PASSWORD=<password> test_desk_worker <database> <user> <desk> <rounds> <yyyy-MM-dd>
//
// The password comes in the environment: a command line is there for any
// process list to show.

#include "src/core/connection/AttachedDatabase.h"
#include "src/core/settings/TAppParams.h"
#include "src/trading/customers/CustomerChoice.h"
#include "src/trading/retail/TdmTrans.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>

using namespace wx;

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "usage: WX_DESK_PASSWORD=<password> test_desk_worker <database> <user> <desk> <rounds> <day>\n");
        return 2;
    }
    db::ConnectionParams connection;
    connection.database = args[1];
    connection.user = args[2];
    connection.password = qEnvironmentVariable("WX_DESK_PASSWORD");
    const int desk = args[3].toInt();
    const int rounds = args[4].toInt();
    const QDate day = QDate::fromString(args[5], Qt::ISODate);

    ScriptedMessages messages; // nothing may wait for a person
    QTemporaryDir appDir;
    core::AttachedDatabase service(connection);
    core::TAppParams params(appDir.path());
    int conflicts = 0;
    qint64 slowestMs = 0;
    try {
        service.Connect();
        params.Login().SetDeskNo(desk);
        params.Login().SetWorkDate(day);
        params.Login().SetCashierId(desk);
        params.Param(core::param::kCashierSettlementEnabled).SetAsBoolean(true);
        QRandomGenerator random{static_cast<quint32>(desk)};
        for (int round = 0; round < rounds; ++round) {
            trading::TdmTrans trans(service, params);
            trans.SetDate(day);
            trans.SetCustomerId(trading::kBearerCustomerId);
            trans.AppendLine(trading::LineKind::Purchase, QStringLiteral("USD"), 4.0, Money::fromUnits(10));
            trans.AppendLine(trading::LineKind::Sale, QStringLiteral("EUR"), 4.5, Money::fromUnits(5));
            QElapsedTimer answered;
            answered.start();
            const trading::TdmTrans::SaveResult result = trans.Save(true);
            slowestMs = std::max(slowestMs, answered.elapsed());
            if (result == trading::TdmTrans::SaveResult::Refused) {
                std::fprintf(stderr, "unexpected message: %s\n", trans.RefusalText().toStdString().c_str());
                return 1;
            }
            if (result == trading::TdmTrans::SaveResult::LockConflict)
                ++conflicts;
            else
                std::printf("saved %lld\n", static_cast<long long>(trans.LinkId()));
            // The cashier's pace between two customers.
            QThread::msleep(random.bounded(2, 20));
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    if (messages.count() > 0) {
        std::fprintf(stderr, "unexpected message: %s\n", messages.last().text.toStdString().c_str());
        return 1;
    }
    std::printf("conflicts %d\n", conflicts);
    std::printf("slowest %lld\n", static_cast<long long>(slowestMs));
    return 0;
}
