// Saving a retail transaction through TdmTrans against a fresh database: the
// number of the day and desk, the customer, the GIIF person, the checks over
// the whole transaction, the lock conflict and the bookings.
#include "trading/retail/FakeGiifPerson.h"
#include <QFile>
#include "src/giif/TGiifPrawna.h"
#include "src/giif/TGiifFizyczna.h"
#include "trading/retail/TransTest.h"
#include "core/AnotherDeskOpensDay.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"

#include "lib/base/Exceptions.h"
#include "src/core/hub/Interfejsy.h"
#include "src/core/settings/ParamValueText.h"

#include "support/PinnedRegionalSettings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

using namespace wx;
using namespace wx::test;
using namespace wx::trading;

namespace {

const QString kUsd = QStringLiteral("USD");
const QString kEur = QStringLiteral("EUR");

// Scans every captured log line for the text as a substring and stops at the first hit; an empty
// log gives false.
bool logHas(const TemporaryAppLog &log, const QString &text)
{
    for (const QString &line : log.texts())
        if (line.contains(text))
            return true;
    return false;
}

using TdmTransSaveTest = TransTest;

// ---- lines in memory --------------------------------------------------------

TEST_F(TdmTransSaveTest, LinesKeepTheirValueRoundedHalfAwayFromZeroAndTheBalanceFollows)
{
    // The purchase line gets id 1 and the sale line id 2. Purchase lines count against the PLN
    // balance and sale lines toward it: -40.01 + 4.5 × 3 = -26.51.
    const int buy = trans.AppendLine(trading::LineKind::Purchase, kUsd, 4.0005, Money::fromUnits(10)); // 40.005 -> 40.01
    const int sell = trans.AppendLine(trading::LineKind::Sale, kEur, 4.5, Money::fromUnits(3));
    EXPECT_EQ(trans.Lines().At(buy).Value(), *Money::parse(u"40.01"));
    EXPECT_EQ(trans.Lines().At(buy).PlnBalance(), -*Money::parse(u"40.01"));
    EXPECT_EQ(trans.Balance(), *Money::parse(u"-26.51"));

    // Raising the sale to 10 units makes it 45.00, so the balance becomes -40.01 + 45 = 4.99.
    trans.SetLineQuantity(sell, Money::fromUnits(10));
    EXPECT_EQ(trans.Balance(), *Money::parse(u"4.99"));

    // Deleting the purchase leaves only the 45.00 sale in the balance.
    trans.DeleteLine(buy);
    EXPECT_EQ(trans.Balance(), Money::fromUnits(45));
    // line ids are never reused
    const int next = trans.AppendLine(trading::LineKind::Purchase, kUsd, 4, Money::fromUnits(1));
    // Ids 1 and 2 were already handed out, so the new line is 3 even though id 1 is free again.
    EXPECT_EQ(trans.Lines().At(next).lineId, 3);
    // The deleted USD purchase no longer counts, so only the new line matches.
    EXPECT_EQ(trans.GetLinesOfCurrency(kUsd).size(), 1u);
}

// ---- the number of the day and desk -----------------------------------------

struct NumberingCase {
    const char *name;
    int newNumberingFromDays; // days after the working day; nullopt-like 999 = setting off
    int expected;
};

// Runs the numbering test once per NumberingCase, so every case starts from a fresh set-up.
class NumberingTest : public TransTest, public ::testing::WithParamInterface<NumberingCase> {};

// Desk 1 holds (besides the set-up's purchase, number 1): a sale 2, a currency
// supply 3 (kind 5), a deposit header 4 without lines and an outflow 7 (kind 6);
// desk 2 holds number 20.
TEST_P(NumberingTest, NeverLandsOnANumberTheDayAndDeskHold)
{
    // Inserts one single-line row for the given desk, number and kind on the working day. NRKASY2
    // is set to the same desk.
    const auto row = [this](int desk, int number, int kind) {
        exec(QStringLiteral("insert into TRANSAKCJE (DATA, NRKASY, NRTRANS, LP, RODZAJ, WALUTA, ILOSC, WARTOSC, TRID,"
                            " NRKASY2) values ('2024-06-03', %1, %2, 1, %3, 'USD', 1, 4, gen_id(GEN_TRID, 1), %1)")
                 .arg(desk).arg(number).arg(kind));
    };
    row(1, 2, 2);
    row(1, 3, 5);
    // A header on desk 1 with number 4 and no TRANSAKCJE rows. It checks that headers alone also
    // occupy a number.
    exec("insert into TRANSAKCJA_KLIENT (DATA, NRKASY, NRTRANS, NAZWA, LINKID) values ('2024-06-03', 1, 4, 'x', -5)");
    row(1, 7, 6);
    row(2, 20, 1);
    const NumberingCase &c = GetParam();
    // The value 999 leaves the setting as the set-up left it; any other value sets it to the
    // working day shifted by that many days.
    if (c.newNumberingFromDays != 999)
        params.Param(core::param::kNewNumberingFrom)
            .SetAsFloat(core::DayNumberOfDate(kTransDay.addDays(c.newNumberingFromDays)));

    trans.AppendLine(trading::LineKind::Purchase, kUsd, 4, Money::fromUnits(1));
    ASSERT_EQ(trans.Save(true), TdmTrans::SaveResult::Saved);
    // The setting off, or starting after the working day, gives 8, one past the highest number 7
    // of any kind. Starting on or before the working day gives 5, one past the 1, 2 and 4 held by
    // purchase, sale and header. This skips the kinds 5 and 6, and desk 2's 20 is ignored in every
    // case.
    EXPECT_EQ(trans.PrintedNumber(), c.expected);
    EXPECT_EQ(headerColumn("NRTRANS", trans.LinkId()).toInt(), c.expected);
}

// The last argument names each generated test after NumberingCase::name.
INSTANTIATE_TEST_SUITE_P(
    BothNumberings, NumberingTest,
    ::testing::Values(NumberingCase{"SettingOff", 999, 8}, NumberingCase{"SettingFromALaterDay", 1, 8},
                      NumberingCase{"RetailFromTheWorkingDay", 0, 5}, NumberingCase{"RetailFromAnEarlierDay", -3, 5}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(TdmTransSaveTest, FirstTransactionOfADeskIsNumberOneUnderBothNumberings)
{
    // Desk 2 gets 100 PLN of cash so that the purchase of 4 PLN passes the cash check.
    params.Login().SetDeskNo(2);
    office.saveCashDocument(kTransDay, 2, 1, Money::fromUnits(100), kTransDay);
    // Runs once with the setting at 0 and once at the working day's own number. Headers and lines
    // of desk 2 are deleted around each pass, so each save meets an empty desk.
    for (double from : {0.0, core::DayNumberOfDate(kTransDay)}) {
        exec("delete from TRANSAKCJA_KLIENT where NRKASY = 2");
        TdmTrans module(service, params);
        module.SetCustomerId(kBearerCustomerId);
        params.Param(core::param::kNewNumberingFrom).SetAsFloat(from);
        module.AppendLine(trading::LineKind::Purchase, kUsd, 4, Money::fromUnits(1));
        ASSERT_EQ(module.Save(true), TdmTrans::SaveResult::Saved);
        EXPECT_EQ(module.PrintedNumber(), 1) << from;
        exec("delete from TRANSAKCJE where NRKASY = 2");
    }
}

// ---- the customer ------------------------------------------------------------

TEST_F(TdmTransSaveTest, TheBearerIsWrittenWithItsNameFromTheRegister)
{
    // This typed name is expected to be replaced by the register's name for the bearer.
    trans.SetCustomerName(QStringLiteral("wpisane"));
    trans.AppendLine(trading::LineKind::Purchase, kUsd, 4, Money::fromUnits(10));
    ASSERT_EQ(trans.Save(true), TdmTrans::SaveResult::Saved);

    const qint64 link = trans.LinkId();
    EXPECT_EQ(headerColumn("NAZWA", link).toString(), QStringLiteral("OKAZICIEL"));
    EXPECT_EQ(headerColumn("IDKLIENTA", link).toLongLong(), 0);
    EXPECT_EQ(headerColumn("GIIF", link).toInt(), 0);
    EXPECT_TRUE(headerColumn("GIIF_ID", link).isNull());
    EXPECT_EQ(headerColumn("PRZELEW", link).toInt(), 0);
    // Saving for the bearer adds no customer row and no GIIF register row.
    EXPECT_EQ(count(QStringLiteral("select count(*) from KLIENCI")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from GIIF_REJESTR")), 0);
}

TEST_F(TdmTransSaveTest, AMissingOrNewCustomerIsCreatedWithTheTypedNameAndTaxId)
{
    // Id 77 is expected to be missing from KLIENCI, and kNewCustomerId marks a new customer. In
    // both cases Save creates a customer and the module takes its new id.
    for (qint64 customerId : {qint64(77), kNewCustomerId}) {
        TdmTrans module(service, params);
        module.SetCustomerId(customerId);
        module.SetCustomerName(QStringLiteral("Nowak Sp. z o.o."));
        module.SetVatId(QStringLiteral("5260001246"));
        module.AppendLine(trading::LineKind::Purchase, kUsd, 4, Money::fromUnits(1));
        ASSERT_EQ(module.Save(true), TdmTrans::SaveResult::Saved);

        const qint64 newId = module.CustomerId();
        EXPECT_NE(newId, customerId);
        EXPECT_EQ(headerColumn("IDKLIENTA", module.LinkId()).toLongLong(), newId);
        EXPECT_EQ(headerColumn("VATID", module.LinkId()).toString(), QStringLiteral("5260001246"));
        EXPECT_EQ(value(QStringLiteral("select NAZWA from KLIENCI where IDKLIENTA = :I"), {{"I", newId}}).toString(),
                  QStringLiteral("Nowak Sp. z o.o."));
    }
}

// ---- the GIIF person -----------------------------------------------------------

TEST_F(TdmTransSaveTest, AnAttachedPersonIsStoredWithItsRegisterRowAndNoCustomerId)
{
    // The fake person supplies the name and id that the header is expected to carry.
    FakeGiifPerson person(service);
    trans.SetGiifPerson(kGiifNatural, &person);
    trans.SetGiifKind(kGiifNatural);
    trans.AppendLine(trading::LineKind::Purchase, kUsd, 4, Money::fromUnits(10));
    ASSERT_EQ(trans.Save(true), TdmTrans::SaveResult::Saved);

    const qint64 link = trans.LinkId();
    // With a GIIF person attached, the header has no customer id; GIIF 1 marks the natural person
    // kind.
    EXPECT_TRUE(headerColumn("IDKLIENTA", link).isNull());
    EXPECT_EQ(headerColumn("GIIF", link).toInt(), 1);
    EXPECT_EQ(headerColumn("GIIF_ID", link).toLongLong(), person.id);
    EXPECT_EQ(headerColumn("NAZWA", link).toString(), QStringLiteral("Kowalski Jan"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from GIIF_FIZYCZNA where ID = :I"), {{"I", person.id}}), 1);
    // Exactly one register row points at this header, with STATUS 0.
    EXPECT_EQ(count(QStringLiteral("select count(*) from GIIF_REJESTR where LINKID = :L and STATUS = 0"), {{"L", link}}), 1);
}

TEST_F(TdmTransSaveTest, TheModulesOwnLegalPersonStartsInPolandAndIsStoredAsTheCustomer)
{
    // The module owns a legal person, and a natural person, filled with Polish defaults before
    // anything is typed.
    giif::TGiifPrawna &firm = trans.LegalPerson();
    EXPECT_EQ(firm.AdresKraj, QStringLiteral("PL"));
    EXPECT_EQ(firm.Obywatelstwo, QStringLiteral("PL"));
    EXPECT_EQ(firm.DowId, QStringLiteral("DO"));
    EXPECT_EQ(trans.NaturalPerson().FirmaKraj, QStringLiteral("PL"));
    firm.NazwaPodmiotu = QStringLiteral("Kantor Sp. z o.o.");
    firm.NIP = QStringLiteral("1000000006");
    // Selecting the legal kind makes Save store the module's own legal person. GIIF 2 marks it on
    // the header, and its name and tax id become the header's NAZWA and VATID.
    trans.SetGiifKind(kGiifLegal);
    trans.AppendLine(trading::LineKind::Purchase, kUsd, 4, Money::fromUnits(10));
    ASSERT_EQ(trans.Save(true), TdmTrans::SaveResult::Saved);

    const qint64 link = trans.LinkId();
    EXPECT_EQ(headerColumn("GIIF", link).toInt(), 2);
    EXPECT_EQ(headerColumn("NAZWA", link).toString(), QStringLiteral("Kantor Sp. z o.o."));
    EXPECT_EQ(headerColumn("VATID", link).toString(), QStringLiteral("1000000006"));
    EXPECT_EQ(headerColumn("GIIF_ID", link).toLongLong(), firm.Id);
    EXPECT_EQ(value(QStringLiteral("select ADRES_KRAJ from GIIF_PRAWNA where ID = :I"), {{"I", firm.Id}}).toString(),
              QStringLiteral("PL"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from GIIF_REJESTR where LINKID = :L"), {{"L", link}}), 1);
}

TEST_F(TdmTransSaveTest, ANewAndAFinishedModuleRemoveTheCurrentTransactionFile)
{
    const QString file = appDir.filePath(QStringLiteral("current-transaction.txt"));
    // Creates an empty file at that path, as if a module had left it behind.
    const auto leaveFile = [&] {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    };
    leaveFile();
    {
        // Constructing the module with the application directory deletes the file. The file
        // written again inside the block is deleted when the module is destroyed.
        TdmTrans module(service, params, appDir.path());
        EXPECT_FALSE(QFile::exists(file));
        leaveFile();
    }
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(TdmTransSaveTest, ASecondSaveAfterARollbackInsertsThePersonAgainUnderTheSameLinkNumber)
{
    FakeGiifPerson person(service);
    trans.SetGiifPerson(kGiifNatural, &person);
    trans.SetGiifKind(kGiifNatural);
    // 3000 × 4 = 12000 PLN is more than the desk's 9170, so the first save is refused.
    trans.AppendLine(trading::LineKind::Purchase, kUsd, 4, Money::fromUnits(3000)); // 12000 PLN, the desk holds 9170

    EXPECT_EQ(trans.Save(true), TdmTrans::SaveResult::Refused);
    EXPECT_TRUE(trans.RefusalText().startsWith(QStringLiteral("Brak wystarczającej ilości PLN w kasie.")));
    // The refusal rolls back the person's insert, and the fake's id returns to 0. No GIIF_FIZYCZNA
    // row and no header remain.
    EXPECT_EQ(person.id, 0);
    const qint64 link = trans.LinkId();
    EXPECT_EQ(headersOf(link), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from GIIF_FIZYCZNA")), 0);

    // Adding 5000 PLN raises the desk to 14170, enough for the 12000 purchase.
    office.saveCashDocument(kTransDay, 1, 1, Money::fromUnits(5000), kTransDay);
    ASSERT_EQ(trans.Save(true), TdmTrans::SaveResult::Saved);
    EXPECT_EQ(trans.LinkId(), link);
    // The person is inserted a second time, not updated, because its id was reset. The link number
    // from the refused attempt is kept, and the header takes number 2 after the set-up's purchase
    // 1.
    EXPECT_EQ(person.inserts, 2);
    EXPECT_EQ(person.updates, 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from GIIF_FIZYCZNA")), 1);
    EXPECT_EQ(headerColumn("GIIF_ID", link).toLongLong(), person.id);
    EXPECT_EQ(headerColumn("NRTRANS", link).toInt(), 2);
}

TEST_F(TdmTransSaveTest, AStoredPersonKeepsItsIdAfterARollbackAndIsUpdated)
{
    FakeGiifPerson person(service);
    person.id = 41;
    exec("insert into GIIF_FIZYCZNA (ID, NAZWISKO) values (41, 'Stary')");
    trans.SetGiifPerson(kGiifNatural, &person);
    trans.SetGiifKind(kGiifNatural);
    // Selling 500 USD from a desk that holds 100 is refused.
    trans.AppendLine(trading::LineKind::Sale, kUsd, 4, Money::fromUnits(500));
    EXPECT_EQ(trans.Save(true), TdmTrans::SaveResult::Refused);
    // A person that already had a stored id keeps it through the rollback. Its row keeps the old
    // surname, so nothing from the refused save stays written.
    EXPECT_EQ(person.id, 41);
    EXPECT_EQ(value(QStringLiteral("select NAZWISKO from GIIF_FIZYCZNA where ID = 41")).toString(), QStringLiteral("Stary"));
}

// ---- the checks over the whole transaction --------------------------------------

struct CheckCase {
    const char *name;
    std::vector<std::tuple<trading::LineKind, const char *, int>> lines; // kind, currency, quantity at 4 PLN
    const char *refusal;                                    // nullptr: saved
};

// Runs the sum checks once per CheckCase.
class WholeTransactionCheckTest : public TransTest, public ::testing::WithParamInterface<CheckCase> {};

// Desk 1 holds 9170 PLN, 100 USD and 100 EUR; a refusal names the desk and
// what it holds.
TEST_P(WholeTransactionCheckTest, ChecksTheSumsOfAllLines)
{
    // Pins Polish number formatting, so amounts in the refusal text appear as 9 170,00 with a
    // no-break space.
    const PinnedRegionalSettings polish;
    for (const auto &[kind, currency, quantity] : GetParam().lines)
        trans.AppendLine(kind, QString::fromLatin1(currency), 4, Money::fromUnits(quantity));
    if (!GetParam().refusal) {
        EXPECT_EQ(trans.Save(true), TdmTrans::SaveResult::Saved);
        EXPECT_EQ(headersOf(trans.LinkId()), 1);
        // A successful save prompts nothing: no scripted answer is taken.
        EXPECT_EQ(scripted.count(), 0);
        return;
    }
    EXPECT_EQ(trans.Save(true), TdmTrans::SaveResult::Refused);
    EXPECT_EQ(trans.RefusalText(), QString::fromUtf8(GetParam().refusal));
    EXPECT_EQ(scripted.count(), 0); // the window shows it, after the rollback
    EXPECT_EQ(headersOf(trans.LinkId()), 0);
    // The table keeps only the rows that were there before the refused save.
    EXPECT_EQ(count(QStringLiteral("select count(*) from TRANSAKCJE")), 2);
    // The refused save leaves an entry in the log that mentions Zapisz().
    EXPECT_TRUE(logHas(log, QStringLiteral("Zapisz()")));
}

INSTANTIATE_TEST_SUITE_P(
    Sums, WholeTransactionCheckTest,
    ::testing::Values(
        CheckCase{"PurchasesWithinCash", {{trading::LineKind::Purchase, "USD", 1000}, {trading::LineKind::Purchase, "EUR", 1000}}, nullptr},
        CheckCase{"PurchasesEachWithinButTogetherOverCash", {{trading::LineKind::Purchase, "USD", 1200}, {trading::LineKind::Purchase, "EUR", 1200}},
                  "Brak wystarczającej ilości PLN w kasie. Do dyspozycji w kasie nr 1: 9\u00a0170,00 PLN."},
        // The customer pays for the sale at the same desk: only the net 9160 must be there.
        CheckCase{"PurchasesOverCashLessTheSaleWithin", {{trading::LineKind::Purchase, "USD", 1150}, {trading::LineKind::Purchase, "USD", 1150}, {trading::LineKind::Sale, "EUR", 10}}, nullptr},
        CheckCase{"PurchasesLessTheSaleStillOverCash", {{trading::LineKind::Purchase, "USD", 1200}, {trading::LineKind::Purchase, "USD", 1200}, {trading::LineKind::Sale, "EUR", 100}},
                  "Brak wystarczającej ilości PLN w kasie. Do dyspozycji w kasie nr 1: 9\u00a0170,00 PLN."},
        CheckCase{"SalesOfOneCurrencyTogetherOverStock", {{trading::LineKind::Sale, "USD", 60}, {trading::LineKind::Sale, "EUR", 10}, {trading::LineKind::Sale, "USD", 60}},
                  "Brak wystarczającej ilości USD. Do dyspozycji w kasie nr 1: 100,00 USD."},
        CheckCase{"SalesOfTwoCurrenciesEachWithinStock", {{trading::LineKind::Sale, "USD", 100}, {trading::LineKind::Sale, "EUR", 100}}, nullptr},
        CheckCase{"SaleOverStockNamesItsCurrency", {{trading::LineKind::Sale, "USD", 10}, {trading::LineKind::Sale, "EUR", 101}}, "Brak wystarczającej ilości EUR. Do dyspozycji w kasie nr 1: 100,00 EUR."}),
    [](const auto &info) { return std::string(info.param.name); });

// Desk 1 still holds its 100 USD: the office's stock is what is short, and
// the refusal is the plain one.
TEST_F(TdmTransSaveTest, StockSoldByAnotherDeskMeanwhileRefusesTheSale)
{
    trans.AppendLine(trading::LineKind::Sale, kUsd, 4.2, Money::fromUnits(80));
    // Desk 2 sells 50 USD from the office's stock after the line is entered but before Save.
    office.saveTransaction(kTransDay, 2, {{kSale, kUsd, Money::fromUnits(50), Money::fromUnits(210)}});

    EXPECT_EQ(trans.Save(true), TdmTrans::SaveResult::Refused);
    // Unlike the desk refusals above, this text names neither a desk nor an amount.
    EXPECT_EQ(trans.RefusalText(), QStringLiteral("Brak wystarczającej ilości USD."));
    EXPECT_EQ(headersOf(trans.LinkId()), 0);
}

TEST_F(TdmTransSaveTest, ATransactionOnTheDayAnotherDeskClosedIsRefusedAndStoresNothing)
{
    const QDate nextDay = kTransDay.addDays(1);
    // Desk 2 opens the next day, which closes the transaction's working day.
    AnotherDeskOpensDay(database.attach(), 2, nextDay);
    trans.AppendLine(trading::LineKind::Purchase, kUsd, 4, Money::fromUnits(10));
    trans.AppendLine(trading::LineKind::Sale, kEur, 4.4, Money::fromUnits(5));
    // Snapshots the books and the header count, so it can prove that the refused save changed
    // neither.
    const Books before = readBooks(attachment);
    const qint64 headers = count(QStringLiteral("select count(*) from TRANSAKCJA_KLIENT"));

    EXPECT_EQ(trans.Save(true), TdmTrans::SaveResult::Refused);
    EXPECT_EQ(trans.RefusalText(), core::ClosedWorkDayRefusal({kTransDay, nextDay}));
    // A refusal keeps the lines in memory, so the user can try again.
    EXPECT_EQ(trans.Lines().Count(), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TRANSAKCJA_KLIENT")), headers);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TRANSAKCJE where LINKID = :L"), {{"L", trans.LinkId()}}), 0);
    EXPECT_TRUE(booksEqual(before, readBooks(attachment)));
}

TEST_F(TdmTransSaveTest, WithoutCashierSettlementOnlyTheOfficeStockCounts)
{
    // Turns off cashier settlement; desk 2 has no USD, yet the 80 USD sale is saved.
    params.Param(core::param::kCashierSettlementEnabled).SetAsBoolean(false);
    params.Login().SetDeskNo(2); // desk 2 holds no USD of its own
    TdmTrans module(service, params);
    module.SetCustomerId(kBearerCustomerId);
    module.AppendLine(trading::LineKind::Sale, kUsd, 4.2, Money::fromUnits(80));
    EXPECT_EQ(module.Save(true), TdmTrans::SaveResult::Saved);
    EXPECT_EQ(scripted.count(), 0);
}

// ---- the lock conflict ------------------------------------------------------------

TEST_F(TdmTransSaveTest, ALockConflictStoresNothingShowsNothingAndIsLogged)
{
    trans.AppendLine(trading::LineKind::Purchase, kUsd, 4, Money::fromUnits(10));
    trans.AppendLine(trading::LineKind::Sale, kEur, 4.4, Money::fromUnits(5));
    // An open transaction updates the USD stock row for the day without changing it. The update
    // alone holds a lock on that row until rollback.
    db::Transaction holder = attachment.startTransaction();
    attachment.prepare(holder, QStringLiteral("update STANY set ZAK = ZAK where DATA = :D and WALUTA = 'USD'"))
        .set("D", kTransDay)
        .execute(holder);

    // With the row still locked, Save reports a conflict instead of failing. It leaves the lines
    // in memory and the printed number at 0, and shows nothing.
    EXPECT_EQ(trans.Save(false), TdmTrans::SaveResult::LockConflict);
    const qint64 link = trans.LinkId();
    EXPECT_EQ(scripted.count(), 0);
    EXPECT_EQ(trans.Lines().Count(), 2);
    EXPECT_EQ(trans.PrintedNumber(), 0);
    holder.rollback();
    EXPECT_EQ(headersOf(link), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TRANSAKCJE where LINKID = :L"), {{"L", link}}), 0);
    // The conflict is written to the log with this text in the entry.
    EXPECT_TRUE(logHas(log, QStringLiteral(" / 3355443")));

    // After the holder rolls back, a second save succeeds under the same link number.
    EXPECT_EQ(trans.Save(false), TdmTrans::SaveResult::Saved);
    EXPECT_EQ(trans.LinkId(), link);
    EXPECT_EQ(headersOf(link), 1);
}

TEST_F(TdmTransSaveTest, AStockRowAnotherDeskHoldsForAMomentIsWaitedOutAndTheTransactionStoredOnce)
{
    trans.AppendLine(trading::LineKind::Purchase, kUsd, 4, Money::fromUnits(10));
    trans.AppendLine(trading::LineKind::Sale, kEur, 4.4, Money::fromUnits(5));
    const QString bought = QStringLiteral("select ZAK from STANY where DATA = :D and WALUTA = 'USD'");
    const Money boughtBefore = queryValue(attachment, bought, {{"D", kTransDay}}).value<Money>();
    db::Transaction holder = attachment.startTransaction();
    attachment.prepare(holder, QStringLiteral("update STANY set ZAK = ZAK where DATA = :D and WALUTA = 'USD'"))
        .set("D", kTransDay)
        .execute(holder);
    // Unlike the previous test, the lock ends 300 ms into the save, while Save is still running.
    std::thread commitLater([&holder] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        holder.commit();
    });
    const TdmTrans::SaveResult result = trans.Save(false);
    // Joins before the checks so that the holder is committed before anything reads the database
    // again.
    commitLater.join();
    ASSERT_EQ(result, TdmTrans::SaveResult::Saved);
    EXPECT_EQ(scripted.count(), 0);
    EXPECT_EQ(headersOf(trans.LinkId()), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from TRANSAKCJE where LINKID = :L"), {{"L", trans.LinkId()}}), 2);
    // ZAK grows by exactly the 10 USD bought, so the purchase was booked once despite the wait.
    EXPECT_EQ(queryValue(attachment, bought, {{"D", kTransDay}}).value<Money>(), boughtBefore + Money::fromUnits(10));
}

// ---- the bookings and the refresh after the commit -----------------------------------

TEST_F(TdmTransSaveTest, TheSavedLinesMoveStockFundsAndTheDeskAsTheEngineBooksThem)
{
    trans.AppendLine(trading::LineKind::Purchase, kUsd, 4.0512, Money::fromUnits(250));
    // 33.5 × 4.3333 = 145.16555, which rounds to 145.17, the WARTOSC checked for LP 2.
    trans.AppendLine(trading::LineKind::Sale, kEur, 4.3333, *Money::parse(u"33.5"));
    trans.AppendLine(trading::LineKind::Sale, kUsd, 4.2, Money::fromUnits(40));
    ASSERT_EQ(trans.Save(true), TdmTrans::SaveResult::Saved);
    // Adds the saved transaction to the model, so the books can be compared with what the engine
    // should have booked.
    recordSaved(trans.LinkId());

    EXPECT_TRUE(booksMatchModel(readBooks(attachment), model));
    // All three lines are stored with cashier 3, STATUS 1 and desk 1 in NRKASY2.
    EXPECT_EQ(count(QStringLiteral("select count(*) from TRANSAKCJE where LINKID = :L and NRKASJERA = 3 and STATUS = 1"
                                   " and NRKASY2 = 1"),
                    {{"L", trans.LinkId()}}),
              3);
    EXPECT_EQ(value(QStringLiteral("select WARTOSC from TRANSAKCJE where LINKID = :L and LP = 2"), {{"L", trans.LinkId()}})
                  .value<Money>(),
              *Money::parse(u"145.17"));
}

// A view whose Refresh always throws, to test the refresh that runs after the commit.
class ThrowingLastTransaction : public core::ILastTransactionInfo {
public:
    void SetVisible(bool) override {}
    void Refresh() override { throw std::runtime_error("brak szablonu"); }
};

TEST_F(TdmTransSaveTest, AFailedRefreshAfterTheCommitLeavesTheTransactionSaved)
{
    ThrowingLastTransaction view;
    trans.SetLastTransactionInfo(&view);
    trans.AppendLine(trading::LineKind::Purchase, kUsd, 4, Money::fromUnits(10));

    // The exception from Refresh does not undo the save. Its message ends up in the log, and the
    // transaction still gets number 2 after the set-up's purchase.
    EXPECT_EQ(trans.Save(true), TdmTrans::SaveResult::Saved);
    EXPECT_EQ(headersOf(trans.LinkId()), 1);
    EXPECT_TRUE(logHas(log, QStringLiteral("brak szablonu")));
    EXPECT_EQ(trans.PrintedNumber(), 2);
}

} // namespace
