/*
 * Tests the registry of all settings and its work against a database. The first part checks the
 * declared table without a database: how many settings there are, their text order and how many
 * are local, their defaults, the derivation of the receipt factory id, the rate tolerance checks,
 * and the order of the signals that ApplySettings emits. The database part starts workstations,
 * each with its own connection and desk number, calls LoadAll, and then uses Save with lists of
 * codes. Shared rows are stored under LOCAL 0 and local rows under the desk number. These tests
 * check how missing rows are filled, how concurrent desks and row locks are handled, how a refused
 * write is rolled back, and what ReadSharedAgain reloads.
 */
#include "src/core/settings/AppParamTable.h"
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/sql/LockRetry.h"
#include "src/core/settings/TAppParams.h"

#include "support/DatabaseTest.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <type_traits>
#include <utility>

using namespace wx;
using namespace wx::core;

namespace {

class AppParamsTest : public ::testing::Test {
protected:
    QTemporaryDir appDir;
    // Declared after appDir, so the folder exists when the registry takes its path.
    TAppParams params{appDir.path()};
};

} // namespace

TEST_F(AppParamsTest, DeclaresEveryCodedSettingInTheOrderOfItsCodeAsText)
{
    ASSERT_EQ(params.Params().size(), 143u);
    QStringList order;
    int local = 0;
    for (const auto &param : params.Params()) {
        order << QString::number(param->Code());
        local += param->IsLocal();
    }
    // Codes are ordered as text, so "10" comes first and "100", "102", "103" come before
    // "11"-style codes, with "99" last.
    EXPECT_EQ(order.first(), "10");
    EXPECT_EQ(order.mid(1, 3), QStringList({"100", "102", "103"}));
    EXPECT_EQ(order.last(), "99");
    QStringList sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(order, sorted);
    // 28 local settings; the same count shows up as the rows a desk gets in the database tests.
    EXPECT_EQ(local, 28);

    // Codes absent from the table give nullptr and a null QVariant, and saving one reports success
    // without writing anything.
    for (int missing : {1, 2, 9, 11, 18, 55, 77, 81, 86, 89, 91, 93, 101, 108, 116, 140, 141, 164}) {
        EXPECT_EQ(params.ParamByCode(missing), nullptr) << missing;
        EXPECT_TRUE(params.GetValue(missing).isNull()) << missing;
        EXPECT_TRUE(params.SaveByCode(missing)) << "an unknown code saves nothing";
    }
}

TEST_F(AppParamsTest, DefaultsOfTheSettingsKinds)
{
    struct Case {
        int code;
        QVariant expected;
        bool local;
    };
    // Folder defaults are absolute paths under the app folder, with a trailing slash.
    const QString app = QDir(appDir.path()).absolutePath() + "/";
    const Case cases[] = {
        {param::kSellRateTolerance, 30.0, false},
        {param::kAllowBuyRateChange, true, false},
        {param::kPzkanCurrencyList, QStringLiteral("EUR;USD;GBP;CHF"), false},
        {param::kShowCashValueWindow, false, true},
        {param::kTextPrinterPort, QStringLiteral("LPT1"), true},
        {param::kRateDisplayFormat, QStringLiteral("###,##0.#####"), false},
        {param::kLocalDataFolder, app + "local/", true},
        {param::kDocumentWidth, 50, true},
        {param::kLockWaitTime, 1000, false},
        {param::kReportOutputFolder, app + "raporty/", false},
        {param::kNumberDisplayFormat, QStringLiteral("#0.00##"), true},
        {param::kHtmlMonitorNumber, -1, true},
        {param::kEditFontSize, 16, true},
        {param::kCashierChangeNeedsPassword, true, false},
        {param::kAutoLoginCashierId, -1, false},
        {param::kNotifyListenerPort, 12345, false},
        {param::kTransferFileNamePattern, QStringLiteral("{ID}_{DAY}_{TIME}.FDB"), false},
        {param::kReceiptFactoryId, 0, true},
        {param::kNewNumberingFrom, 0.0, false},
    };
    for (const Case &c : cases) {
        const TAppParam &param = params.Param(c.code);
        EXPECT_EQ(param.Default(), c.expected) << c.code;
        EXPECT_EQ(param.Value(), c.expected) << c.code;
        EXPECT_EQ(param.IsLocal(), c.local) << c.code;
    }
    // Until the first load the buy-rate tolerance is 20, its default 30.
    EXPECT_EQ(params.BuyRateTolerance(), 20.0);
    EXPECT_EQ(params.Param(param::kBuyRateTolerance).Default(), QVariant(30.0));
    EXPECT_FALSE(QDir(app + "local").exists()) << "the registry creates no folder";
    EXPECT_EQ(params.Folders().AppFolder(), app);
    EXPECT_EQ(params.Folders().HtmlFolder(), app + "resource/html/");
}

// Readers of a const registry cannot change a setting.
static_assert(std::is_const_v<std::remove_reference_t<decltype(std::declval<const TAppParams &>().Param(0))>>);
static_assert(std::is_const_v<std::remove_pointer_t<decltype(std::declval<const TAppParams &>().ParamByCode(0))>>);

TEST(AppParamsRules, EveryTableLineIsNamedForWhatItControls)
{
    // Rejects names such as "Setting3" or "ElandSetting12", with or without digits.
    const QRegularExpression placeholder(QStringLiteral("^(Eland)?Setting\\d*"));
    QSet<QString> names;
    for (const AppParamDefinition &definition : AppParamTable()) {
        const QString name = QString::fromLatin1(definition.name);
        EXPECT_FALSE(placeholder.match(name).hasMatch()) << definition.code << " " << definition.name;
        EXPECT_FALSE(names.contains(name)) << definition.name << " names two settings";
        names.insert(name);
        EXPECT_GT(qstrlen(definition.description), 10u) << definition.code;
    }
    // 143 distinct names also confirm that the table has as many lines as the registry has
    // settings.
    EXPECT_EQ(names.size(), 143);
}

TEST(AppParamsRules, ReceiptFactoryIdDerivedFromTheOlderSettings)
{
    struct Case {
        bool legacy90;
        bool legacy115;
        int documentKind;
        int documentWidth;
        int expected;
    };
    // Traced cases: legacy 90 and 115 both on give 5, only 90 gives 4, only 115 gives 3; with both
    // off, kind 1 gives 2, and kind 0 gives 1 at width 60 and 0 at width 59 or below.
    const Case cases[] = {
        {true, true, 2, 80, 5}, {true, false, 2, 80, 4}, {false, true, 2, 80, 3}, {false, false, 1, 80, 2},
        {false, false, 0, 60, 1}, {false, false, 0, 59, 0}, {false, false, 0, 40, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TAppParams::DeriveReceiptFactoryId(c.legacy90, c.legacy115, c.documentKind, c.documentWidth), c.expected)
            << c.legacy90 << c.legacy115 << " " << c.documentKind << " " << c.documentWidth;
}

TEST_F(AppParamsTest, RateToleranceUsesTheSellAndBuySettings)
{
    // 4.4 is 10% above 4.0, so it passes the sell tolerance of 10 but not the buy tolerance of 5;
    // 4.2 is 5% above and passes the buy check.
    params.SetSellRateTolerance(10);
    params.SetBuyRateTolerance(5);
    EXPECT_TRUE(params.IsSellRateInTolerance(4.0, 4.4));
    EXPECT_FALSE(params.IsBuyRateInTolerance(4.0, 4.4));
    EXPECT_TRUE(params.IsBuyRateInTolerance(4.0, 4.2));
}

TEST_F(AppParamsTest, DocumentKindIsTwoOneOrZero)
{
    // Any stored value other than 1 or 2, here 3 and -1, gives kind 0.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {-1, 0}};
    for (const auto &[stored, kind] : cases) {
        params.Param(param::kLegacyDocumentKind).SetAsInteger(stored);
        EXPECT_EQ(params.DocumentKind(), kind) << stored;
    }
}

TEST_F(AppParamsTest, ApplySettingsPushesEachSettingInItsOrder)
{
    QStringList pushed;
    QObject::connect(&params, &TAppParams::POSHintApplied, [&](const QString &hint) { pushed << "hint " + hint; });
    QObject::connect(&params, &TAppParams::CashierSettlementApplied,
                     [&](bool on) { pushed << QStringLiteral("settlement %1").arg(on); });
    QObject::connect(&params, &TAppParams::PrinterCodesReloadRequested, [&] { pushed << "printer codes"; });
    QObject::connect(&params, &TAppParams::LastTransactionViewApplied,
                     [&](bool on) { pushed << QStringLiteral("last transaction %1").arg(on); });
    QObject::connect(&params, &TAppParams::EditFontSizeApplied,
                     [&](int size) { pushed << QStringLiteral("font %1 wait %2").arg(size).arg(LockWaitTime()); });
    QObject::connect(&params, &TAppParams::CashWindowApplied, [&](bool on) { pushed << QStringLiteral("cash %1").arg(on); });
    QObject::connect(&params, &TAppParams::ListenerApplied,
                     [&](int port, bool on) { pushed << QStringLiteral("listener %1 %2").arg(port).arg(on); });
    QObject::connect(&params, &TAppParams::OnApply, [&] { pushed << "applied"; });

    params.Login().SetServerVersion("WI-V3.0.11");
    params.Login().SetDatabaseName("/data/kantor.fdb");
    params.Param(param::kCashierSettlementEnabled).SetAsBoolean(true);
    params.Param(param::kLockWaitTime).SetAsInteger(2500);
    params.Param(param::kEditFontSize).SetAsInteger(5);
    params.Param(param::kShowCashValueWindow).SetAsBoolean(true);
    params.Param(param::kNotifyListenerPort).SetAsInteger(5000);
    params.Param(param::kNotifyListenerEnabled).SetAsBoolean(true);

    // ApplySettings changes the process-wide lock wait time, so the test restores it afterwards.
    const int savedWait = LockWaitTime();
    params.ApplySettings();
    SetLockWaitTime(savedWait);

    // The hint joins server version and database name with CRLF; last transaction is 0 because it
    // was never set.
    const QStringList expected = {
        "hint Wersja: WI-V3.0.11\r\nBaza: /data/kantor.fdb",
        "settlement 1",
        "printer codes",
        "last transaction 0",
        "font 8 wait 2500", // a font size below 8 is applied as 8
        "cash 1",
        "listener 5000 1",
        "applied",
    };
    EXPECT_EQ(pushed, expected);
    // The raised size stays in the setting, not only in the signal.
    EXPECT_EQ(params.EditFontSize(), 8);
}

namespace {

// Workstations on a fresh database, each with a connection of its own.
class AppParamsDatabaseTest : public test::DatabaseTest {
protected:
    // A connection and a registry for one desk; operator-> lets tests write desk->Save(...).
    struct Workstation {
        std::unique_ptr<AttachedDatabase> connection;
        std::unique_ptr<TAppParams> params;
        TAppParams *operator->() const { return params.get(); }
    };

    Workstation start(int deskNo)
    {
        // Each workstation attaches its own connection, so row locks and transactions are separate
        // per desk.
        Workstation workstation{std::make_unique<AttachedDatabase>(database.attach()),
                                std::make_unique<TAppParams>(appDir.path())};
        // The desk number is set before LoadAll because local rows are looked up by it in the
        // LOCAL column.
        workstation->Login().SetDeskNo(deskNo);
        workstation->LoadAll(*workstation.connection);
        return workstation;
    }

    // PARVALUE as this test's own connection sees it; invalid when the row is missing.
    QVariant stored(int local, int code)
    {
        // Reads in a fresh read transaction on the fixture's own attachment, so only committed
        // data is seen.
        db::Transaction transaction = attachment.startTransaction(db::TransactionOptions::forReading());
        db::Statement select = attachment.prepare(transaction, "select PARVALUE from PARAMS where PARID = :C and LOCAL = :L");
        select.set("C", code).set("L", local);
        db::ResultSet rows = select.open(transaction);
        return rows.next() ? rows.row().value(0) : QVariant();
    }

    int rowCount(const QString &condition)
    {
        db::Transaction transaction = attachment.startTransaction(db::TransactionOptions::forReading());
        // The condition is pasted into the SQL as it is.
        db::Statement select = attachment.prepare(transaction, "select count(*) from PARAMS where " + condition);
        db::ResultSet rows = select.open(transaction);
        rows.next();
        return rows.row().value(0).toInt();
    }

    // Through the typed setter of the value's type.
    static void setTyped(TAppParam &param, const QVariant &value)
    {
        // Picks the setter from the QVariant's meta type; any other type goes through SetAsString.
        if (value.metaType() == QMetaType::fromType<bool>())
            param.SetAsBoolean(value.toBool());
        else if (value.metaType() == QMetaType::fromType<int>())
            param.SetAsInteger(value.toInt());
        else if (value.metaType() == QMetaType::fromType<double>())
            param.SetAsFloat(value.toDouble());
        else
            param.SetAsString(value.toString());
    }

    // Every code of the registry, in list order.
    static std::vector<int> allCodes(const TAppParams &params, bool localOnly = false)
    {
        std::vector<int> codes;
        for (const auto &param : params.Params())
            if (!localOnly || param->IsLocal())
                codes.push_back(param->Code());
        return codes;
    }

    static int writesLogged(const TemporaryAppLog &log)
    {
        // Each row insert or update is logged with such a line, so the count is the number of rows
        // written.
        return int(log.texts().filter(QRegularExpression("^(Insert|Update) Parametr ")).size());
    }

    QTemporaryDir appDir;
};

} // namespace

TEST_F(AppParamsDatabaseTest, AFreshDatabaseGivesTheDefaultsAndASaveCreatesOnlyTheRowsOfItsSettings)
{
    Workstation desk = start(2);
    for (const auto &param : desk->Params()) {
        // The derived flag is the only setting whose first value on a fresh database differs from
        // its default.
        if (param->Code() == param::kReceiptFactoryDerived)
            EXPECT_TRUE(param->GetAsBoolean()) << "derived on the first load";
        else
            EXPECT_EQ(param->Value(), param->Default()) << param->Code();
    }
    EXPECT_EQ(desk->BuyRateTolerance(), 30.0);
    // The derivation is stored at once; nothing else is written by a load.
    EXPECT_EQ(rowCount("1 = 1"), 2);

    const int codes[] = {param::kSellRateTolerance, param::kTextPrinterPort, param::kCashierChangeNeedsPassword};
    // Only the three listed codes get rows: the local printer port under desk 2, the other two
    // under 0.
    EXPECT_TRUE(desk->Save(codes));
    EXPECT_EQ(rowCount("1 = 1"), 5);
    EXPECT_EQ(stored(0, param::kSellRateTolerance), QVariant("30.000000"));
    EXPECT_EQ(stored(2, param::kTextPrinterPort), QVariant("LPT1"));
    EXPECT_EQ(stored(0, param::kCashierChangeNeedsPassword), QVariant("1"));

    {
        TemporaryAppLog appLog;
        // A second save with nothing changed writes no row.
        EXPECT_TRUE(desk->Save(codes));
        EXPECT_EQ(writesLogged(appLog), 0) << "nothing changed since the save";
    }
    // A save of every setting creates every row.
    EXPECT_TRUE(desk->Save(allCodes(*desk.params)));
    // 28 local plus 115 shared rows is all 143, including the two rows written by the load.
    EXPECT_EQ(rowCount("LOCAL = 2"), 28);
    EXPECT_EQ(rowCount("LOCAL = 0"), 115);
}

TEST_F(AppParamsDatabaseTest, EachKindSurvivesASaveAndALoad)
{
    struct Case {
        int code;
        QVariant value;
        const char *text;
    };
    // Each value goes through the setter of its type; the expected texts show booleans as 0/1,
    // floats with six decimals, and strings kept whole, with CRLF and non-ASCII letters.
    const Case cases[] = {
        {param::kConfirmTransactionSave, false, "0"},
        {param::kGoldTradingEnabled, true, "1"},
        {param::kLockWaitTime, 2500, "2500"},
        {param::kAutoLoginCashierId, -7, "-7"},
        {param::kSellRateTolerance, 12.5, "12.500000"},
        {param::kNewNumberingFrom, DayNumberOfDate(QDate(2024, 3, 1)), "45352.000000"},
        {param::kDocumentFooterText, QStringLiteral("Dziękujemy za wizytę\r\nZapraszamy"), "Dziękujemy za wizytę\r\nZapraszamy"},
        {param::kTextPrinterPort, QStringLiteral("COM3"), "COM3"},
    };
    {
        // The scope ends the first workstation before a new one loads, so the reload sees only
        // what was committed.
        Workstation desk = start(5);
        std::vector<int> codes;
        for (const Case &c : cases) {
            setTyped(desk->Param(c.code), c.value);
            codes.push_back(c.code);
        }
        EXPECT_TRUE(desk->Save(codes));
    }
    Workstation again = start(5);
    for (const Case &c : cases) {
        const TAppParam &param = again->Param(c.code);
        EXPECT_EQ(param.Value(), c.value) << c.code;
        EXPECT_FALSE(param.Changed()) << c.code;
        EXPECT_EQ(stored(param.IsLocal() ? 5 : 0, c.code), QVariant(QString::fromUtf8(c.text))) << c.code;
    }
    EXPECT_EQ(DateOfDayNumber(again->Param(param::kNewNumberingFrom).GetAsFloat()), QDate(2024, 3, 1));
}

TEST_F(AppParamsDatabaseTest, StoredTextIsReadByTheSettingsKind)
{
    // Rows of every kind as raw text, including a null value, a row of another desk and a row of
    // desk 1.
    exec("insert into PARAMS (PARID, PARVALUE, LOCAL) values (5, 'true', 0)");
    exec("insert into PARAMS (PARID, PARVALUE, LOCAL) values (36, '12a', 0)");
    exec("insert into PARAMS (PARID, PARVALUE, LOCAL) values (3, '25', 0)");
    exec("insert into PARAMS (PARID, PARVALUE, LOCAL) values (85, null, 0)");
    exec("insert into PARAMS (PARID, PARVALUE, LOCAL) values (16, 'COM1', 9)"); // another desk's
    exec("insert into PARAMS (PARID, PARVALUE, LOCAL) values (117, '5', 1)");

    Workstation desk = start(1);
    // 'true' reads as false for a boolean, '12a' gives the default 1000, and '25' reads as 25.0.
    EXPECT_FALSE(desk->AllowBuyRateChange());
    EXPECT_EQ(desk->Param(param::kLockWaitTime).GetAsInteger(), 1000);
    EXPECT_EQ(desk->SellRateTolerance(), 25.0);
    // The null stored value reads as "EUR".
    EXPECT_EQ(desk->Param(param::kValueAlertCurrency).GetAsString(), "EUR");
    // The COM1 row belongs to desk 9, so desk 1 keeps the default LPT1.
    EXPECT_EQ(desk->PrinterPort(), "LPT1");
    // The load keeps 5 as stored; it does not raise it to 8 as ApplySettings does.
    EXPECT_EQ(desk->EditFontSize(), 5);

    // Unreadable text is no change of this workstation's: it stays until changed.
    EXPECT_TRUE(desk->Save(allCodes(*desk.params)));
    EXPECT_EQ(stored(0, param::kLockWaitTime), QVariant("12a"));
    EXPECT_EQ(stored(0, param::kSellRateTolerance), QVariant("25"));
}

TEST_F(AppParamsDatabaseTest, LocalSettingsAreKeptPerDeskAndSharedOnesOnce)
{
    Workstation first = start(1);
    Workstation second = start(2);
    first->SetPrinterPort("COM1");
    first->Param(param::kConfirmTransactionSave).SetAsBoolean(false);
    second->SetPrinterPort("COM2");
    EXPECT_TRUE(first->Save({param::kTextPrinterPort, param::kConfirmTransactionSave}));
    EXPECT_TRUE(second->Save({param::kTextPrinterPort}));

    EXPECT_EQ(start(1)->PrinterPort(), "COM1");
    EXPECT_EQ(start(2)->PrinterPort(), "COM2");
    EXPECT_EQ(start(3)->PrinterPort(), "LPT1");
    // A shared setting saved by desk 1 is seen by desk 2.
    EXPECT_FALSE(start(2)->Param(param::kConfirmTransactionSave).GetAsBoolean());
    EXPECT_EQ(rowCount("PARID = 35"), 1);
}

TEST_F(AppParamsDatabaseTest, TwoWorkstationsSavingDoNotUndoEachOthersChanges)
{
    // Both start on a fresh database, so every row is missing for both.
    Workstation first = start(1);
    Workstation second = start(2);
    first->Param(param::kLockWaitTime).SetAsInteger(3000);
    EXPECT_TRUE(first->Save(allCodes(*first.params)));
    second->Param(param::kShowLastTransaction).SetAsBoolean(true);
    EXPECT_TRUE(second->Save(allCodes(*second.params)));

    // With the rows in place: each changes one setting, and the second also stores
    // every other value as it loaded it, as a settings window does.
    first->Param(param::kAlwaysShowCustomerSearch).SetAsBoolean(true);
    EXPECT_TRUE(first->Save(allCodes(*first.params)));
    second->Param(param::kCashReportCashFirst).SetAsBoolean(true);
    // Setting each value to its own text is no change, so the second desk does not write back the
    // old value of the setting the first desk just changed.
    for (const auto &param : second->Params())
        if (param->Code() != param::kCashReportCashFirst)
            param->SetAsString(param->GetAsString());
    EXPECT_TRUE(second->Save(allCodes(*second.params)));

    Workstation third = start(3);
    EXPECT_EQ(third->Param(param::kLockWaitTime).GetAsInteger(), 3000);
    EXPECT_TRUE(third->Param(param::kShowLastTransaction).GetAsBoolean());
    EXPECT_TRUE(third->Param(param::kAlwaysShowCustomerSearch).GetAsBoolean());
    EXPECT_TRUE(third->Param(param::kCashReportCashFirst).GetAsBoolean());

    // Both changing one setting: the last write wins.
    first->Param(param::kLockWaitTime).SetAsInteger(4000);
    second->Param(param::kLockWaitTime).SetAsInteger(5000);
    EXPECT_TRUE(first->Save({param::kLockWaitTime}));
    EXPECT_TRUE(second->Save({param::kLockWaitTime}));
    EXPECT_EQ(stored(0, param::kLockWaitTime), QVariant("5000"));
}

TEST_F(AppParamsDatabaseTest, AnotherDeskSavingTheSameSettingIsWaitedForThenToldAndNothingIsSavedOrKept)
{
    Workstation desk = start(1);
    ASSERT_TRUE(desk->Save(allCodes(*desk.params)));
    // The three codes sort around "36" as text, so one write comes before the locked row and one
    // after it.
    const auto changeTheWindowsSettings = [&] {
        desk->SetSellRateTolerance(7.5); // "3", before "36" in list order
        desk->Param(param::kLockWaitTime).SetAsInteger(2000);
        desk->Param(param::kShowLastTransaction).SetAsBoolean(true); // after "36" in list order
    };
    const int codes[] = {param::kSellRateTolerance, param::kLockWaitTime, param::kShowLastTransaction};

    // Another workstation is in the middle of saving setting 36 and stays there.
    db::Attachment other = database.attach();
    // noWait with an uncommitted update holds the row lock on code 36 for the shared scope.
    db::Transaction writing = other.startTransaction(db::TransactionOptions().readCommitted().readWrite().noWait());
    other.prepare(writing, "update PARAMS set PARVALUE = '1500' where PARID = 36 and LOCAL = 0").execute(writing);
    changeTheWindowsSettings();
    {
        ScriptedMessages messages;
        // The extra text is appended to the error message after a blank line; the save returns
        // false.
        EXPECT_FALSE(desk->Save(codes, QStringLiteral("Okno zostaje otwarte.")));
        ASSERT_EQ(messages.count(), 1);
        EXPECT_EQ(messages.last().text, kSettingsMetAnotherDesk + QStringLiteral("\r\n\r\nOkno zostaje otwarte."));
        EXPECT_EQ(messages.last().type, MsgDlgType::Error);
        EXPECT_EQ(messages.last().buttons, MsgDlgButtons(MsgDlgBtn::OK));
    }
    // Nothing of the save stays: the setting written before the conflict neither,
    // and the desk goes on with the stored values.
    EXPECT_EQ(stored(0, param::kSellRateTolerance), QVariant("30.000000"));
    // After the refusal, the in-memory values go back to the stored ones and none counts as
    // changed.
    EXPECT_EQ(desk->SellRateTolerance(), 30.0);
    EXPECT_EQ(desk->Param(param::kLockWaitTime).GetAsInteger(), 1000);
    EXPECT_FALSE(desk->Param(param::kShowLastTransaction).GetAsBoolean());
    for (const int code : codes)
        EXPECT_FALSE(desk->Param(code).Changed()) << code;
    // Releases the lock before the next part.
    writing.rollback();
    {
        // A later save of every setting finds nothing of the refused one to store.
        TemporaryAppLog appLog;
        // The refused changes were discarded, so a full save finds nothing to write.
        EXPECT_TRUE(desk->Save(allCodes(*desk.params)));
        EXPECT_EQ(writesLogged(appLog), 0);
    }
    EXPECT_EQ(stored(0, param::kLockWaitTime), QVariant("1000"));

    changeTheWindowsSettings();

    // The other workstation's save ends a moment later: this one waits it out
    // and stores everything after it, without a word.
    writing = other.startTransaction(db::TransactionOptions().readCommitted().readWrite().noWait());
    other.prepare(writing, "update PARAMS set PARVALUE = '1500' where PARID = 36 and LOCAL = 0").execute(writing);
    // The commit comes 300 ms later, while Save is still waiting on the lock; Save then overwrites
    // the committed 1500.
    std::thread commitLater([&writing] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        writing.commit();
    });
    {
        ScriptedMessages messages;
        const bool saved = desk->Save(codes);
        // Joined before the checks, so the transaction is not touched after the test goes on.
        commitLater.join();
        EXPECT_TRUE(saved);
        EXPECT_EQ(messages.count(), 0);
    }
    EXPECT_EQ(stored(0, param::kSellRateTolerance), QVariant("7.500000"));
    EXPECT_EQ(stored(0, param::kLockWaitTime), QVariant("2000"));
    EXPECT_EQ(stored(0, param::kShowLastTransaction), QVariant("1"));
    for (const int code : codes)
        EXPECT_FALSE(desk->Param(code).Changed()) << code;
}

TEST_F(AppParamsDatabaseTest, ARefusedWriteStoresNoneOfTheWindowsSettingsAndTakesThemBack)
{
    Workstation desk = start(1);
    ASSERT_TRUE(desk->Save(allCodes(*desk.params)));
    const int codes[] = {param::kLockWaitTime, param::kDocumentFooterText, param::kSellRateTolerance};
    const auto changeTheWindowsSettings = [&](const QString &footer) {
        desk->Param(param::kLockWaitTime).SetAsInteger(2000);          // "36"
        desk->Param(param::kDocumentFooterText).SetAsString(footer);   // "22"
        desk->SetSellRateTolerance(7.5);                                // "3"
    };
    // A text too long for the column beside two settings that fit: reported at
    // once, nothing stored, and the desk goes on with what is stored.
    changeTheWindowsSettings(QString(2001, 'x'));
    {
        ScriptedMessages messages;
        EXPECT_FALSE(desk->Save(codes));
        ASSERT_EQ(messages.count(), 1);
        // The message names the code of the setting whose write failed.
        EXPECT_TRUE(messages.last().text.startsWith("Błąd zapisu parametru 22\r\n")) << messages.last().text.toStdString();
        EXPECT_EQ(messages.last().type, MsgDlgType::Error);
    }
    // The stored footer stays the empty string, while the in-memory value reads back as a null
    // QString.
    EXPECT_EQ(stored(0, param::kDocumentFooterText), QVariant(""));
    EXPECT_EQ(stored(0, param::kSellRateTolerance), QVariant("30.000000"));
    EXPECT_EQ(stored(0, param::kLockWaitTime), QVariant("1000"));
    EXPECT_EQ(desk->Param(param::kDocumentFooterText).GetAsString(), QString());
    EXPECT_EQ(desk->SellRateTolerance(), 30.0);
    EXPECT_EQ(desk->Param(param::kLockWaitTime).GetAsInteger(), 1000);
    for (const int code : codes)
        EXPECT_FALSE(desk->Param(code).Changed()) << code;

    // With a footer that fits, the same three settings save without a message.
    changeTheWindowsSettings(QStringLiteral("Dziękujemy"));
    {
        ScriptedMessages messages;
        EXPECT_TRUE(desk->Save(codes));
        EXPECT_EQ(messages.count(), 0);
    }
    EXPECT_EQ(stored(0, param::kSellRateTolerance), QVariant("7.500000"));
}

TEST_F(AppParamsDatabaseTest, TheReceiptFactoryIdIsDerivedOncePerDatabase)
{
    // With row 90 at '1' and row 115 at '0', the first load derives 4, as in the table test's
    // second case.
    exec("insert into PARAMS (PARID, PARVALUE, LOCAL) values (159, '0', 0)");
    exec("insert into PARAMS (PARID, PARVALUE, LOCAL) values (90, '1', 0)");
    exec("insert into PARAMS (PARID, PARVALUE, LOCAL) values (115, '0', 0)");
    exec("insert into PARAMS (PARID, PARVALUE, LOCAL) values (158, '3', 2)");

    Workstation first = start(1);
    EXPECT_EQ(first->Param(param::kReceiptFactoryId).GetAsInteger(), 4);
    EXPECT_TRUE(first->Param(param::kReceiptFactoryDerived).GetAsBoolean());
    // Stored by the load itself: no other save would store it.
    EXPECT_EQ(stored(1, param::kReceiptFactoryId), QVariant("4"));
    EXPECT_EQ(stored(0, param::kReceiptFactoryDerived), QVariant("1"));

    // The other workstations keep their own value, or 0 without one.
    EXPECT_EQ(start(2)->Param(param::kReceiptFactoryId).GetAsInteger(), 3);
    EXPECT_EQ(start(3)->Param(param::kReceiptFactoryId).GetAsInteger(), 0);
}

TEST_F(AppParamsDatabaseTest, ANewDeskNumberTakesTheLocalSettingsAlong)
{
    Workstation desk = start(1);
    desk->SetPrinterPort("COM5");
    ASSERT_TRUE(desk->Save({param::kTextPrinterPort}));

    desk->Login().SetDeskNo(4);
    // After the desk number changes, saving the local codes writes all 28 of them under LOCAL 4,
    // the unchanged ones included.
    EXPECT_TRUE(desk->Save(allCodes(*desk.params, true)));
    EXPECT_EQ(rowCount("LOCAL = 4"), 28);
    EXPECT_EQ(start(4)->PrinterPort(), "COM5");
}

TEST_F(AppParamsDatabaseTest, TheSharedSettingsAreReadAgainAndTheDesksOwnKept)
{
    Workstation running = start(1);
    Workstation other = start(2);
    other->Param(param::kCashierSettlementEnabled).SetAsBoolean(true);
    other->Param(param::kLockWaitTime).SetAsInteger(3000);
    ASSERT_TRUE(other->Save({param::kCashierSettlementEnabled, param::kLockWaitTime}));
    // Only this desk writes its own settings: they are not read again.
    exec("insert into PARAMS (PARID, PARVALUE, LOCAL) values (16, 'COM9', 1)");
    EXPECT_FALSE(running->Param(param::kCashierSettlementEnabled).GetAsBoolean());

    // Returns the codes of the shared settings that differ from the last read, not in the order
    // the other desk saved them.
    EXPECT_EQ(running->ReadSharedAgain(), (std::vector<int>{param::kLockWaitTime, param::kCashierSettlementEnabled}));
    EXPECT_TRUE(running->Param(param::kCashierSettlementEnabled).GetAsBoolean());
    EXPECT_EQ(running->Param(param::kLockWaitTime).GetAsInteger(), 3000);
    // Values read again become the new baseline, so they do not count as changed.
    EXPECT_FALSE(running->Param(param::kLockWaitTime).Changed());
    EXPECT_EQ(running->PrinterPort(), "LPT1");
    EXPECT_TRUE(running->ReadSharedAgain().empty()) << "nothing changed since";
}
