/*
 * Supplies the shared setup for the cash report tests: a golden-file helper, a database wrapper
 * that runs a save partway through a report, and a fixture that fills two report days. goldenText
 * builds the golden file's path from the source tree and rewrites that file first when
 * WX_UPDATE_GOLDEN is set. SavingMeanwhile passes every IDatabase call on to the wrapped database
 * unchanged, except that it counts the queries and calls its save callback when the count reaches
 * the chosen number. CashReportsTest::SetUp runs CashDataTest::SetUp first and opens each day
 * before saving that day's data. It ends by setting the login's work date to the second day and
 * the cashier's name.
 */
#pragma once
// A small office for the cash report tests: two days, two desks, purchases and
// sales, KP and KW documents, a currency supply and outflow and a cancelled
// transaction, with the Polish regional settings pinned.

#include "data/CashDataTest.h"

#include "src/core/settings/AppParamCodes.h"
#include "src/datamod/CashReportTable.h"
#include "support/PinnedRegionalSettings.h"

#include <QFile>

#include <functional>

namespace wx::test {

// Fixed dates keep the report texts stable from run to run; the print time falls on the day after
// the second report day.
inline const QDate kReportDay1(2024, 3, 4);
inline const QDate kReportDay2(2024, 3, 5);
inline const QDateTime kPrintTime(QDate(2024, 3, 6), QTime(18, 30));

// The golden file's text; with WX_UPDATE_GOLDEN set the file is written first.
inline QString goldenText(const QString &name, const QString &actual)
{
    // WX_SOURCE_DIR is a string literal joined to the path at compile time, so the golden file is
    // read from the source tree, not from the build directory.
    const QString path = QStringLiteral(WX_SOURCE_DIR "/tests/reports/golden/") + name;
    if (qEnvironmentVariableIsSet("WX_UPDATE_GOLDEN")) {
        QFile out(path);
        // A failed open for writing is silent; the read below then returns either the old file or
        // the missing-file marker.
        if (out.open(QIODevice::WriteOnly))
            out.write(actual.toUtf8());
    }
    QFile file(path);
    // An unreadable file yields the marker text, so the caller's equality check fails and shows
    // that marker.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("(missing golden file)");
}

// The database as a report reads it while another desk saves: `save` runs,
// committed in a transaction of its own, when the report prepares its query
// number `atQuery` (from 1), after the earlier parts were read.
class SavingMeanwhile : public core::IDatabase {
public:
    // atQuery counts from 1; 0, or any value above the number of queries the report prepares,
    // means save never runs.
    SavingMeanwhile(core::IDatabase &database, int atQuery, std::function<void()> save)
        : m_database(database), m_atQuery(atQuery), m_save(std::move(save))
    {
    }
    void Reconnect() override { m_database.Reconnect(); }
    bool IsReadOnly() const override { return m_database.IsReadOnly(); }
    db::Transaction NewTransaction(bool readOnly) override { return m_database.NewTransaction(readOnly); }
    db::Statement NewQuery(db::Transaction &transaction, const QString &sql) override
    {
        // The pre-increment makes the first query number 1, and because the counter only rises the
        // equality is met at most once. save runs before the wrapped query is created.
        if (++m_queries == m_atQuery)
            m_save();
        return m_database.NewQuery(transaction, sql);
    }
    db::ProcedureCall NewStoredProc(const QString &name) override { return m_database.NewStoredProc(name); }
    db::Attachment &GetConnection() override { return m_database.GetConnection(); }
    core::ISqlDataHelper &GetSqlHelper() override { return m_database.GetSqlHelper(); }
    // Lets a test check how many queries the report prepared, for example to choose an atQuery
    // within that range.
    int queries() const { return m_queries; }

private:
    core::IDatabase &m_database;
    int m_atQuery;
    std::function<void()> m_save;
    int m_queries = 0;
};

class CashReportsTest : public CashDataTest {
protected:
    void SetUp() override
    {
        CashDataTest::SetUp();
        // Opening balances for 2024 in three currencies; for PLN the two amounts are equal.
        office.setStocktaking(2024, QStringLiteral("PLN"), money("5000"), money("5000"));
        office.setStocktaking(2024, QStringLiteral("USD"), money("1000"), money("4000"));
        office.setStocktaking(2024, QStringLiteral("EUR"), money("1000"), money("4300"));
        openDay(kReportDay1);
        office.saveTransaction(kReportDay1, 1, {{kPurchase, QStringLiteral("USD"), money("100"), money("400")}});
        // The link id is kept so the customer name can be set below. The name contains a newline
        // to test multi-line text in reports.
        const qint64 named = office.saveTransaction(kReportDay1, 2, {{kSale, QStringLiteral("EUR"), money("50"), money("225")}});
        runCommitted(attachment, QStringLiteral("update TRANSAKCJA_KLIENT set NAZWA = :N where LINKID = :L"),
                     {{"N", QStringLiteral("Jan Kowalski\nul. Polna 3")}, {"L", named}});
        // Saved and then cancelled, so the reports must leave this line out.
        const qint64 cancelled =
            office.saveTransaction(kReportDay1, 1, {{kPurchase, QStringLiteral("USD"), money("10"), money("41")}});
        office.cancel(cancelled);
        office.saveCashDocument(kReportDay1, 1, 1, money("1000"), kReportDay1);
        office.saveCashDocument(kReportDay1, 2, 2, money("200"), kReportDay1);
        // Sets the description on every KASA row whose RODZAJ is 1.
        runCommitted(attachment, QStringLiteral("update KASA set OPIS = 'Zasilenie z banku' where RODZAJ = 1"));
        openDay(kReportDay2);
        // A single transaction with two lines in different currencies, one purchase and one sale.
        office.saveTransaction(kReportDay2, 1,
                               {{kPurchase, QStringLiteral("EUR"), money("20"), money("86.20")},
                                {kSale, QStringLiteral("USD"), money("1234.56"), money("5000.97")}});
        office.saveTransaction(kReportDay2, 2, {{kSupply, QStringLiteral("USD"), money("500"), money("2000")}});
        office.saveTransaction(kReportDay2, 1, {{kOutflow, QStringLiteral("EUR"), money("100"), money("430")}});
        office.saveCashDocument(kReportDay2, 1, 2, money("150.50"), kReportDay2);
        // The login's work date becomes the second day, the last one with data.
        params.Login().SetWorkDate(kReportDay2);
        params.Login().SetCashierName(QStringLiteral("Anna Nowak"));
    }

    // Sets one boolean application parameter, looked up by code, for a single test.
    void setting(int code, bool on) { params.Param(code).SetAsBoolean(on); }

    PinnedRegionalSettings polish;
    // Each test gets a fresh cash report table, which the report under test fills.
    db::RowSet table = datamod::NewCashReportTable();
};

} // namespace wx::test
