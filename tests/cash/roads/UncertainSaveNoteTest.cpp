// Each save given up while its commit waits on the database: what the waiting
// window tells the cashier and the note kept for the next login name the
// operation with its amounts and currencies, so that it can be told from
// another of its kind saved in the same minute before it is entered again.
//
// The commit of every transaction that wrote waits a little over the quiet
// second in the engine (a commit trigger), so the call's wait reaches the
// waiting handler; the handler stands in for the window: it reads what may
// have been saved, keeps the note and gives the call up, as "Rezygnacja" does.
#include "cash/roads/DeskRoadsTest.h"

#include "lib/base/CodePage1250.h"
#include "platform/db/ServerWait.h"
#include "src/bank/BankOperationStore.h"
#include "src/bank/BankValues.h"
#include "src/bank/TKontaBankoweDb.h"
#include "src/bank/TRemanentDb.h"
#include "src/core/connection/UncertainSave.h"

#include <QFile>
#include <QThread>

namespace wx::test {
namespace {

constexpr int kUsdAccount = 7;

// "1 717,00 USD": the amounts keep their thousands together with a
// non-breaking space.
QString amountText(const char *text)
{
    // Every underscore in a case's amount becomes U+00A0, so "1_717,00 USD" is compared as "1
    // 717,00 USD" with a non-breaking space; an amount text cannot hold a literal underscore.
    return QString::fromUtf8(text).replace(u'_', QChar(0x00A0));
}

// Declared ahead so NoteCase can hold pointers to the fixture's member functions.
class UncertainSaveNoteTest;

// One row per kind of save: prepare runs before commits are made to wait, so what it stores
// commits normally; save runs after and is the one whose commit is given up; kind, list and amount
// are the texts expected back.
struct NoteCase {
    const char *name;
    void (UncertainSaveNoteTest::*prepare)();
    void (UncertainSaveNoteTest::*save)();
    const char *kind;
    const char *list;
    const char *amount; // "_" for the non-breaking space
};

// Each instance runs the single test below with one NoteCase as its parameter.
class UncertainSaveNoteTest : public DeskRoadsTest, public ::testing::WithParamInterface<NoteCase> {
public:
    void SetUp() override
    {
        // The base set-up runs first, so the cash document below lands on a database it has
        // already prepared.
        DeskRoadsTest::SetUp();
        // Enough cash for the purchase of 1 717 USD on desk 1.
        office.saveCashDocument(kCashDay2, 1, data::kKpKind, money("5000"), kCashDay2);
        // The USD bank account is written straight into KONTO with zero balances and prices, for
        // the bank operation cases to book on.
        exec(QStringLiteral("insert into KONTO (IDKONTA, WALUTA, NAZWA, SALDOP, CENAP, SALDO, CENA_SR) values (%1, "
                            "'USD', 'Konto USD', 0, 0, 0, 0)")
                 .arg(kUsdAccount));
    }
    void TearDown() override
    {
        // Puts back the handler that was installed before commitsWaitAndAreGivenUp, so the handler
        // capturing this fixture does not stay installed after the test.
        db::SetServerWaitHandler(m_previous);
        DeskRoadsTest::TearDown();
    }

    // From now on a commit that wrote waits in the engine, and the handler
    // gives it up.
    void commitsWaitAndAreGivenUp()
    {
        // The commit trigger busy-waits 1300 ms only when the transaction's TEST_WROTE context
        // value is '1', so commits that wrote nothing pass without waiting.
        exec(QStringLiteral(
            "create trigger TEST_SLOW_COMMIT on transaction commit as declare variable UNTIL timestamp; begin"
            " if (rdb$get_context('USER_TRANSACTION', 'TEST_WROTE') = '1') then begin"
            " UNTIL = dateadd(1300 millisecond to cast('now' as timestamp));"
            " while (cast('now' as timestamp) < UNTIL) do begin end end end"));
        // Each listed table gets a trigger that marks its transaction as having written; position
        // 32000 orders it after the table's other triggers. A save writing any of these tables
        // therefore waits in its commit.
        for (const char *table : {"TRANSAKCJE", "TRANSAKCJA_KLIENT", "KASA", "KONTO", "KONTO_OPERACJE", "ROZLICZENIA",
                                  "STANY_KASY", "TRANSFERY", "REMAN"})
            exec(QStringLiteral("create trigger TEST_WROTE_%1 for %1 after insert or update or delete position 32000 "
                                "as begin rdb$set_context('USER_TRANSACTION', 'TEST_WROTE', '1'); end")
                     .arg(QLatin1String(table)));
        // The program's connection sees the new triggers from its next attachment on.
        service.Reconnect();
        // The previous handler is kept for TearDown to restore.
        m_previous = db::SetServerWaitHandler(
            [this](const QString &, db::ServerCallKind call, const std::function<bool()> &finished) {
                // Calls other than the commit are waited out by polling finished every 5 ms, so
                // only the commit is given up.
                if (call != db::ServerCallKind::Commit) {
                    while (!finished())
                        QThread::msleep(5);
                    return;
                }
                // The handler reads what may have been saved for the login's desk, records the
                // window's text and keeps the note; returning without waiting for finished gives
                // the commit up.
                const core::UncertainSave save = core::UncertainSave::Current(params.Login().DeskNo());
                told << core::UncertainSaveText(save);
                core::UncertainSaveNote(notePath()).Keep(save);
            });
    }

    // The note is kept in the test's application folder under this file name.
    QString notePath() const { return appDir.filePath(QStringLiteral("niepotwierdzony-zapis.ini")); }
    // The note file's line "key=…", as written.
    QString noteLine(const char *key) const
    {
        // A missing file gives "<no note>" and a missing key gives "<no key=>", so a failed
        // comparison shows which one is absent.
        QFile file(notePath());
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("<no note>");
        const QString prefix = QString::fromLatin1(key) + u'=';
        // The file is decoded from code page 1250 and split on CRLF; the first line with the key
        // wins.
        for (const QString &line : fromCp1250(file.readAll()).split(QStringLiteral("\r\n")))
            if (line.startsWith(prefix))
                return line.mid(prefix.size());
        return QStringLiteral("<no %1=>").arg(prefix);
    }

    // ---- the saves -------------------------------------------------------------

    void nothing() {}
    // A 600 zł KP, so the expected amount is "600,00 zł".
    void kp()
    {
        cash::CashDocumentInput input;
        input.kind = data::kKpKind;
        input.date = workDate();
        input.description = QStringLiteral("Zasilenie kasy");
        input.amount = money("600");
        cash::CashDocumentEntry(service, params, workDays()).Save(input);
    }
    // 1717 USD bought at 3.95 makes 6782.15 zł, the "6 782,15 zł" the case expects.
    void purchase()
    {
        trading::TdmTrans trans(service, params);
        trans.SetDate(workDate());
        trans.SetCustomerId(trading::kBearerCustomerId);
        trans.AppendLine(trading::LineKind::Purchase, QStringLiteral("USD"), 3.95, money("1717"));
        trans.Save(true);
    }
    // Two lines in one transaction: 100 USD × 4.0 = 400 zł bought and 50 EUR × 4.5 = 225 zł sold,
    // both named in the amount.
    void purchaseAndSale()
    {
        trading::TdmTrans trans(service, params);
        trans.SetDate(workDate());
        trans.SetCustomerId(trading::kBearerCustomerId);
        trans.AppendLine(trading::LineKind::Purchase, QStringLiteral("USD"), 4.0, money("100"));
        trans.AppendLine(trading::LineKind::Sale, QStringLiteral("EUR"), 4.5, money("50"));
        trans.Save(true);
    }
    // Sends 50 of the 100 USD declared available from desk 1 to desk 2.
    void sendToDesk2()
    {
        cash::TransferInput input;
        input.date = workDate();
        input.sourceDesk = 1;
        input.destinationDesk = 2;
        input.currency = QStringLiteral("USD");
        input.amount = money("50");
        input.available = money("100");
        cash::TransferStore(service).Store(input);
    }
    // 500 USD at an average rate of 4.0, whose value the case expects as "2 000,00 zł".
    void supplyFromTill()
    {
        TWplataDewiz input;
        input.date = workDate();
        input.currency = QStringLiteral("USD");
        input.amount = money("500");
        input.averageRate = 4.0;
        input.value = bank::SupplyValue(input.amount, input.averageRate);
        input.description = QStringLiteral("Zakup w banku");
        input.payment = 1;
        supplies.SaveSupply(input);
    }
    void outflowToBank()
    {
        TWyplataDewiz input;
        input.date = workDate();
        input.currency = QStringLiteral("USD");
        input.amount = money("100");
        input.description = QStringLiteral("Odprowadzenie do banku");
        supplies.SaveOutflow(input);
    }
    // A prepare step: the outflow is stored and committed before commits wait, and its link is
    // kept for the settlement.
    void storedOutflow() { outflowLink = outflow("100"); }
    void settleOutflow()
    {
        // The result of Insert is discarded; the test judges the save only by what the handler and
        // the note record.
        TRozliczenieTransData data = settlementOf(outflowLink, "0");
        (void)settlements.Insert(data);
    }
    // A prepare step storing the supply whose link the cancel then uses.
    void storedSupply() { m_supplyLink = supply("500", 4.0); }
    void cancelSupply() { history.Cancel(m_supplyLink); }
    // Saves the operation that depositToAccount built but did not store.
    void bankDeposit() { bank::BankOperationStore(service, params).Save(m_deposit); }
    // A prepare step: the deposit of 2500 USD is stored and committed so that deleteBankDeposit
    // has an operation id to remove.
    void storedBankDeposit()
    {
        m_deposit = bank::NewOperation(kUsdAccount, 0, money("2500"), 4.0, workDate(), QStringLiteral("Wpłata"));
        EXPECT_TRUE(bank::BankOperationStore(service, params).Save(m_deposit).saved);
    }
    void depositToAccount()
    {
        m_deposit = bank::NewOperation(kUsdAccount, 0, money("200"), 4.0, workDate(), QStringLiteral("Wpłata"));
    }
    void deleteBankDeposit() { bank::BankOperationStore(service, params).Delete(m_deposit.operationId); }
    void countUsd() { count(workDate(), "USD", money("150")); }
    // Stocktaking for 2024 of 1000 USD valued at 4000 zł.
    void stocktaking() { bank::TRemanentDb(service).Store(2024, {QStringLiteral("USD"), money("1000"), money("4000")}); }
    // A new EUR account opening with 1000 EUR at 4.3; the case expects its name in the kind text.
    void newAccount()
    {
        bank::BankAccount account;
        account.currency = QStringLiteral("EUR");
        account.name = QStringLiteral("Konto EUR");
        account.openingBalance = money("1000");
        account.openingPrice = 4.3;
        bank::TKontaBankoweDb(service).Save(account);
    }

    // One text per given-up commit, appended by the handler.
    QStringList told;

private:
    // The handler that was installed before the test's own.
    db::ServerWaitHandler m_previous;
    qint64 m_supplyLink = 0;
    TOperacjaBankowa m_deposit;
};

TEST_P(UncertainSaveNoteTest, TheNoteNamesTheAmountsAndCurrenciesOfTheSaveGivenUpInItsCommit)
{
    const NoteCase &c = GetParam();
    (this->*c.prepare)();
    // Commits are made to wait only after prepare, so the prepared rows are committed and only the
    // save's commit reaches the handler.
    commitsWaitAndAreGivenUp();
    try {
        (this->*c.save)();
    } catch (const std::exception &) {
        // The given-up commit ends the save with the call's error, which the
        // program only logs as it closes.
    }
    const QString kind = QString::fromUtf8(c.kind);
    const QString amount = amountText(c.amount);
    // Exactly one entry: a second would mean some other commit that wrote also waited and was
    // given up.
    ASSERT_EQ(told.size(), 1) << "the commit waited once";
    // The text begins with the kind and the amount, then desk number 1, the desk of the login.
    EXPECT_TRUE(told.first().startsWith(QStringLiteral("Ostatnia operacja (%1 %2, kasa nr 1, ").arg(kind, amount)))
        << qPrintable(told.first());
    // The text ends by naming the window where the operation can be checked, taken from the case's
    // list.
    EXPECT_TRUE(told.first().endsWith(
        QStringLiteral("mogła zostać zapisana: zanim wprowadzisz ją ponownie, sprawdź ją w oknie „%1”.")
            .arg(QString::fromUtf8(c.list))))
        << qPrintable(told.first());
    // The note keeps the same kind and amount under its keys "Rodzaj" and "Kwota".
    EXPECT_EQ(noteLine("Rodzaj"), kind);
    EXPECT_EQ(noteLine("Kwota"), amount);
}

// Each instance is named by its row's name field, for example
// "EverySave/UncertainSaveNoteTest.TheNote…/purchase".
INSTANTIATE_TEST_SUITE_P(
    EverySave, UncertainSaveNoteTest,
    ::testing::Values(
        NoteCase{"KP", &UncertainSaveNoteTest::nothing, &UncertainSaveNoteTest::kp, "dokument KP", "Stan kasy",
                 "600,00 zł"},
        NoteCase{"purchase", &UncertainSaveNoteTest::nothing, &UncertainSaveNoteTest::purchase, "transakcja kupna",
                 "Historia kupna/sprzedaży", "1_717,00 USD za 6_782,15 zł"},
        NoteCase{"purchaseAndSale", &UncertainSaveNoteTest::nothing, &UncertainSaveNoteTest::purchaseAndSale,
                 "transakcja kupna/sprzedaży", "Historia kupna/sprzedaży",
                 "kupno 100,00 USD za 400,00 zł; sprzedaż 50,00 EUR za 225,00 zł"},
        NoteCase{"transfer", &UncertainSaveNoteTest::nothing, &UncertainSaveNoteTest::sendToDesk2,
                 "transfer między kasami", "Stan kasy", "50,00 USD"},
        NoteCase{"supply", &UncertainSaveNoteTest::nothing, &UncertainSaveNoteTest::supplyFromTill, "zasilenie dewiz",
                 "Historia zasileń i odprowadzeń", "500,00 USD za 2_000,00 zł"},
        NoteCase{"outflow", &UncertainSaveNoteTest::nothing, &UncertainSaveNoteTest::outflowToBank,
                 "odprowadzenie dewiz", "Historia zasileń i odprowadzeń", "100,00 USD"},
        NoteCase{"settlement", &UncertainSaveNoteTest::storedOutflow, &UncertainSaveNoteTest::settleOutflow,
                 "rozliczenie odprowadzenia", "Historia zasileń i odprowadzeń", "100,00 USD za 412,00 zł"},
        NoteCase{"supplyCancelled", &UncertainSaveNoteTest::storedSupply, &UncertainSaveNoteTest::cancelSupply,
                 "anulowanie zasilenia lub odprowadzenia", "Historia zasileń i odprowadzeń",
                 "500,00 USD za 2_000,00 zł"},
        NoteCase{"bankOperation", &UncertainSaveNoteTest::depositToAccount, &UncertainSaveNoteTest::bankDeposit,
                 "operacja bankowa", "Operacje bankowe", "200,00 USD"},
        NoteCase{"bankOperationDeleted", &UncertainSaveNoteTest::storedBankDeposit,
                 &UncertainSaveNoteTest::deleteBankDeposit, "usunięcie operacji bankowej", "Operacje bankowe",
                 "2_500,00 USD"},
        NoteCase{"count", &UncertainSaveNoteTest::nothing, &UncertainSaveNoteTest::countUsd, "stan policzony",
                 "Rozliczenia kasjera", "150,00 USD"},
        NoteCase{"stocktaking", &UncertainSaveNoteTest::nothing, &UncertainSaveNoteTest::stocktaking, "remanent",
                 "Remanent", "1_000,00 USD za 4_000,00 zł"},
        NoteCase{"newAccount", &UncertainSaveNoteTest::nothing, &UncertainSaveNoteTest::newAccount,
                 "nowe konto bankowe „Konto EUR”", "Konta bankowe", "1_000,00 EUR"}),
    [](const ::testing::TestParamInfo<NoteCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace wx::test
