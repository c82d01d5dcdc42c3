#include "RecordingSystemTools.h"
#include "SystemToolsFixture.h"

#include "src/tools/SysToolsRunner.h"
#include "src/tools/TDayRecalc2Db.h"
#include "src/core/sql/LockRetry.h"

#include "lib/base/MessageTypes.h"

using namespace wx;
using namespace wx::tools;

namespace {

const QDate kToday(2024, 3, 12);

} // namespace

// Purchases stored without the engine's booking: only a recalculation puts them
// into the stocks and funds.
class RecalculationTest : public test::SystemToolsFixture {
protected:
    void SetUp() override
    {
        exec(QStringLiteral("insert into DNI (DATA, NRKASY, STAN) values ('2024-03-11', 1, 1)"));
        int trid = 0;
        for (const char *currency : {"EUR", "USD"})
            exec(QStringLiteral("insert into TRANSAKCJE (DATA, NRKASY, NRTRANS, RODZAJ, WALUTA, ILOSC, WARTOSC, TRID) "
                                "values ('2024-03-11', 1, %1, 1, '%2', 100, 400, %1)")
                     .arg(++trid)
                     .arg(QLatin1StringView(currency)));
    }
    QString bought(const char *currency)
    {
        return value(QStringLiteral("select cast(ZAK as integer) from STANY where DATA = '2024-03-11' and WALUTA = '%1'")
                         .arg(QLatin1StringView(currency)))
            .toString();
    }
    QString fundsPaid() { return value(QStringLiteral("select cast(ZAK as integer) from SRODKI where DATA = '2024-03-11'")).toString(); }

    void run(const SysToolsChoice &choice)
    {
        SysToolsRunner::Hooks h;
        h.refreshCash = [this] { ++refreshes; };
        h.today = [] { return kToday; };
        SysToolsRunner(service, recording, h).Run(choice);
    }

    test::RecordingSystemTools recording;
    int refreshes = 0;
};

TEST_F(RecalculationTest, TheChoiceDecidesWhatIsRecalculated)
{
    struct Case {
        const char *name;
        bool onlyOne;
        const char *currency;
        bool plnOnly;
        const char *eur;
        const char *usd;
        const char *funds;
    };
    // Unticking "Tylko jedna walutę" after choosing one recalculates every currency.
    const Case cases[] = {
        {"PLN only", false, "", true, "", "", "800"},
        {"one currency", true, "EUR", false, "100", "", "800"},
        {"currency chosen, then unticked", false, "EUR", false, "100", "100", "800"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("delete from STANY"));
        exec(QStringLiteral("delete from SRODKI"));
        run({SysToolsOperation::Recalculate, QDate(2024, 3, 11), c.onlyOne, QString::fromLatin1(c.currency), c.plnOnly});
        EXPECT_EQ(bought("EUR"), QString::fromLatin1(c.eur));
        EXPECT_EQ(bought("USD"), QString::fromLatin1(c.usd));
        EXPECT_EQ(fundsPaid(), QString::fromLatin1(c.funds)) << qPrintable(appLog.texts().join(QLatin1Char(10)));
    }
    EXPECT_EQ(refreshes, 3);
}

TEST_F(RecalculationTest, AFailedRecalculationIsLoggedAndTold)
{
    TDayRecalc2Db recalc(service, [] { return kToday; });
    EXPECT_FALSE(recalc.RecalcCurrencyPeriod(QStringLiteral("EURO"), QDate(2024, 3, 11)));
    EXPECT_TRUE(appLog.texts().join('\n').contains(QStringLiteral("Recalculate"))) << qPrintable(appLog.texts().join('\n'));
    EXPECT_FALSE(recalc.LastError().isEmpty());
    EXPECT_EQ(messages.count(), 0) << "the data class only logs";
    EXPECT_TRUE(recalc.RecalcPeriod(QDate(2024, 3, 11)));

    // The window's run tells it, and still refreshes the cash display.
    run({SysToolsOperation::Recalculate, QDate(2024, 3, 11), true, QStringLiteral("EURO"), false});
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.last().text.startsWith(
        QStringLiteral("Aktualizacja danych nie powiodła się, dane nie zostały przeliczone.\r\n")))
        << qPrintable(messages.last().text);
    EXPECT_EQ(messages.last().type, MsgDlgType::Error);
    EXPECT_EQ(refreshes, 1);
}

// The recalculation rewrites every desk's books: a save of another desk that
// holds its desk's row through every try is waited for, then the window is
// told in the program's words and nothing is recalculated; the same press
// recalculates once the desk has saved.
TEST_F(RecalculationTest, ADeskSavingThroughEveryTryIsWaitedForThenToldAndNothingRecalculated)
{
    exec(QStringLiteral("insert into BLOKADY_KAS (NRKASY) values (2)"));
    db::Attachment otherDesk = database.attach();
    db::Transaction saving = otherDesk.startTransaction();
    otherDesk.prepare(saving, QStringLiteral("update BLOKADY_KAS set NRKASY = NRKASY where NRKASY = 2")).execute(saving);
    int waits = 0;
    const auto previous = core::SetDeadlockWaitHandler([&] { ++waits; });
    const SysToolsChoice everything{SysToolsOperation::Recalculate, QDate(2024, 3, 11), false, {}, false};
    run(everything);
    core::SetDeadlockWaitHandler(previous);
    EXPECT_EQ(waits, 1) << "tried again at once as a save is, the wait shown when the desk stays held";
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().type, MsgDlgType::Error);
    EXPECT_EQ(messages.last().text, QStringLiteral("Aktualizacja danych nie powiodła się, dane nie zostały "
                                                   "przeliczone.\r\nDane zmienia w tej chwili inne stanowisko. "
                                                   "Spróbuj ponownie."));
    EXPECT_EQ(bought("USD"), QString());
    EXPECT_EQ(fundsPaid(), QStringLiteral("0"));

    saving.rollback();
    run(everything);
    EXPECT_EQ(messages.count(), 1);
    EXPECT_EQ(bought("USD"), QStringLiteral("100"));
    EXPECT_EQ(fundsPaid(), QStringLiteral("800"));
}

TEST_F(RecalculationTest, TheOtherChoicesGoToTheirOperations)
{
    EXPECT_EQ(SysToolsRunner::Validate({SysToolsOperation::Recalculate, QDate(), false, {}, false}),
              SysToolsRunner::Check::MissingDate);
    EXPECT_EQ(SysToolsRunner::Validate({SysToolsOperation::Recalculate, kToday, true, {}, false}),
              SysToolsRunner::Check::MissingCurrency);
    EXPECT_EQ(SysToolsRunner::Validate({SysToolsOperation::CheckGenerators, QDate(), true, {}, false}),
              SysToolsRunner::Check::Ok);

    run({SysToolsOperation::RemoveLastDay, kToday, false, {}, false});
    run({SysToolsOperation::RemoveSettlements, kToday, false, {}, false});
    EXPECT_EQ(recording.calls, (QStringList{"RemoveLastDay", "ClearBankSettlements"}));

    // A "no" runs nothing.
    messages.answer(kMrNo);
    SysToolsRunner(service, recording, {}).AskAndRun({SysToolsOperation::RemoveLastDay, kToday, false, {}, false});
    EXPECT_EQ(messages.last().text, QStringLiteral("Czy wykonać wybraną operację ?"));
    EXPECT_EQ(recording.calls.size(), 2);
}
