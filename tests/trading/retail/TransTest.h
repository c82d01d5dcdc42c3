#pragma once
// A fresh database for saving retail transactions: PLN, USD and EUR, the
// working day with desks 1 and 2 open, the bearer customer, 10000 PLN paid into
// desk 1 and 100 USD and 100 EUR bought by it. The module works through the
// program's database service as desk 1 with cashier settlement on; the engine
// tests' office driver works on a second connection, books what other desks do
// and reads only what is committed.

#include "support/OfficeDriver.h"

#include "src/core/connection/AttachedDatabase.h"
#include "src/core/settings/TAppParams.h"
#include "src/trading/retail/TdmTrans.h"
#include "support/DatabaseTest.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"

#include <QTemporaryDir>

namespace wx::test {

inline const QDate kTransDay(2024, 6, 3);

class TransTest : public DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        for (const char *code : {"PLN", "USD", "EUR"})
            office.addCurrency(QString::fromLatin1(code), 0);
        office.openDay(kTransDay);
        office.openDeskDay(kTransDay, 1);
        office.openDeskDay(kTransDay, 2);
        exec("insert into KLIENCI (IDKLIENTA, NAZWA, BANK) values (0, 'OKAZICIEL', 0)");
        office.saveCashDocument(kTransDay, 1, 1, Money::fromUnits(10000), kTransDay);
        office.saveTransaction(kTransDay, 1, {{kPurchase, QStringLiteral("USD"), Money::fromUnits(100), Money::fromUnits(400)},
                                              {kPurchase, QStringLiteral("EUR"), Money::fromUnits(100), Money::fromUnits(430)}});
        params.Login().SetDeskNo(1);
        params.Login().SetWorkDate(kTransDay);
        params.Login().SetCashierId(3);
        params.Param(core::param::kCashierSettlementEnabled).SetAsBoolean(true);
        trans.SetDate(kTransDay);
        trans.SetCustomerId(trading::kBearerCustomerId);
    }

    QVariant value(const QString &sql, const std::vector<std::pair<QString, QVariant>> &values = {})
    {
        return queryValue(attachment, sql, values);
    }
    qint64 count(const QString &sql, const std::vector<std::pair<QString, QVariant>> &values = {})
    {
        return value(sql, values).toLongLong();
    }
    qint64 headersOf(qint64 linkId)
    {
        return count(QStringLiteral("select count(*) from TRANSAKCJA_KLIENT where LINKID = :L"), {{"L", linkId}});
    }
    QVariant headerColumn(const char *column, qint64 linkId)
    {
        return value(QStringLiteral("select %1 from TRANSAKCJA_KLIENT where LINKID = :L").arg(QLatin1StringView(column)),
                     {{"L", linkId}});
    }
    // The lines the module saved, added to the model so the books can be compared.
    void recordSaved(qint64 linkId) { recordSaved(linkId, trans); }
    void recordSaved(qint64 linkId, const trading::TdmTrans &saved)
    {
        const std::vector<qint64> trids = office.tridsOf(linkId);
        int row = 0;
        for (const trading::TransLine &savedLine : saved.Lines()) {
            LedgerLine line;
            line.trid = trids.at(row++);
            line.linkId = linkId;
            line.day = kTransDay;
            line.desk = 1;
            line.kind = static_cast<int>(savedLine.kind);
            line.currency = savedLine.currency;
            line.quantity = savedLine.quantity;
            line.value = savedLine.Value();
            model.lines.push_back(line);
        }
    }

    core::AttachedDatabase service{database.attach()};
    QTemporaryDir appDir;
    core::TAppParams params{appDir.path()};
    LedgerModel model;
    OfficeDriver office{attachment, model};
    TemporaryAppLog log;
    ScriptedMessages scripted;
    trading::TdmTrans trans{service, params};
};

} // namespace wx::test
