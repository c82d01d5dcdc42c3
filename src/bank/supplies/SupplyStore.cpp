/*
 * Saves a currency outflow (kind 6) or supply (kind 5) and reads the figures the save windows
 * show. SaveOutflow and SaveSupply pass their work to saveInTransaction. It refuses the save on a
 * closed working day or a handed-over desk, runs the work, commits, and reruns the whole lambda
 * when another desk holds the rows. Inside the work, SupplyRowsDb writes the header, then the line
 * with its stock and desk bookings; the bank operations, cash document and link group follow. A
 * DeskHoldingGuard created outside the lambda checks the till after the booking, and its refusal
 * text replaces the message once the transaction is gone.
 */
#include "src/bank/supplies/SupplyStore.h"

#include "lib/base/AppLog.h"
#include "src/bank/BankCashDocument.h"
#include "src/bank/BankValues.h"
#include "src/bank/TOperacjeBankoweDb.h"
#include "src/bank/TPowiazaniaDb.h"
#include "src/core/connection/IDatabase.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/NumberClash.h"
#include "src/core/sql/TSqlDataHelper.h"
#include "src/core/sql/TransactionRoutines.h"
#include "src/core/sql/WriteScope.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"
#include "src/core/workdays/DeskAvailable.h"
#include "src/core/workdays/DeskHandOver.h"
#include "src/core/workdays/DeskHoldingGuard.h"
#include "src/core/workdays/WorkDayOnly.h"
#include "src/core/sql/SaveLabel.h"
#include "src/data/SaveAmountText.h"
#include "src/data/TOperacjaKasowa.h"
#include "src/data/TStanyDb.h"

namespace wx::bank {

namespace {

// Put before the description for the PLN payment, both on the KW cash document and on the PLN
// account's withdrawal.
const QString kPaymentPrefix = QStringLiteral("ZAPŁATA ZA: ");
// The office's lowest cash (BZ) from the day on, so a payment that would leave any later day below
// zero is caught, not only its own day.
const QString kLowestFundsSql = QStringLiteral("select min(BZ) from SRODKI where DATA >= :DATA");
// The office's cash on exactly the day, shown by Balances.
const QString kFundsSql = QStringLiteral("select BZ from SRODKI where DATA = :DATA");
// Read by accountBalance both before and after an operation is inserted, so the second read sees
// the new SALDO.
const QString kAccountSql = QStringLiteral("select WALUTA, SALDO from KONTO where IDKONTA = :ID");

// A refusal found inside the transaction: rolled back and reported.
struct Refusal {
    // Message and field the window shows; thrown anywhere inside the work and caught by
    // saveInTransaction, so the scope is never committed.
    SupplyFailure failure;
};

// The rows of one supply or outflow, written in the caller's transaction.
class SupplyRowsDb : public core::TSqlDataHelper {
public:
    // Keeps its own reference so database() can reach the connection's generators and the query
    // helpers.
    explicit SupplyRowsDb(core::IDatabase &database) : TSqlDataHelper(database), m_db(database) {}

    // The day's and desk's next number, past every header and line of theirs.
    int NextNumber(db::Transaction &transaction, const QDate &date, int desk)
    {
        // Takes the highest NRTRANS of the day and desk over both headers and lines, because a
        // union all of the two maxima lets one table's number count even when the other has none.
        // Example: headers up to 7, lines up to 9, gives 10; with no rows at all both maxima are
        // null, so the next number is 1.
        const QVariant maximum = core::FirstValueIn(
            database(), transaction,
            QStringLiteral("select max(N) from (select max(NRTRANS) as N from TRANSAKCJE where DATA = :DATA and NRKASY "
                           "= :NRKASY union all select max(NRTRANS) from TRANSAKCJA_KLIENT where DATA = :DATA and "
                           "NRKASY = :NRKASY)"),
            {{QStringLiteral("DATA"), date}, {QStringLiteral("NRKASY"), desk}});
        return maximum.isNull() ? 1 : maximum.toInt() + 1;
    }

    // Must run before newLine, which copies the header's number and LINKID into the line.
    void InsertCustomer(db::Transaction &transaction, TTransakcjaKlient &header)
    {
        // -1 marks a header not yet numbered; a number already set is kept.
        if (header.transactionNumber == -1)
            header.transactionNumber = NextNumber(transaction, header.date, header.deskNumber);
        // Written back into the header, so the line and the returned link id share it.
        header.linkId = database().GetConnection().genId(transaction, QStringLiteral("GEN_TRANS_LINK"), 1);
        ExecSQL(transaction,
                QStringLiteral("insert into TRANSAKCJA_KLIENT (DATA, NRKASY, NRTRANS, NAZWA, VATID, IDKLIENTA, BANK, "
                               "PRZELEW, LINKID) values (:DATA, :NRKASY, :NRTRANS, :NAZWA, :VATID, :IDKLIENTA, :BANK, "
                               ":PRZELEW, :LINKID)"),
                {{QStringLiteral("DATA"), header.date},
                 {QStringLiteral("NRKASY"), header.deskNumber},
                 {QStringLiteral("NRTRANS"), header.transactionNumber},
                 {QStringLiteral("NAZWA"), header.name},
                 {QStringLiteral("VATID"), header.taxId},
                 {QStringLiteral("IDKLIENTA"), header.customerId},
                 {QStringLiteral("BANK"), int(header.bankFlag)},
                 {QStringLiteral("PRZELEW"), int(header.transferFlag)},
                 {QStringLiteral("LINKID"), header.linkId}});
    }

    // Writes the line and books it into the office's stock and the desk's row.
    void InsertLine(db::Transaction &transaction, TransakcjaDewiz &line)
    {
        // Written back into the line, so bank operations and the cash document can carry this
        // TRID.
        line.transactionId = database().GetConnection().genId(transaction, QStringLiteral("GEN_TRID"), 1);
        ExecSQL(transaction,
                QStringLiteral("insert into TRANSAKCJE (DATA, NRKASY, NRTRANS, LP, RODZAJ, WALUTA, CENA1, ILOSC, "
                               "WARTOSC, STATUS, NRKASJERA, TRID, BANK, NRKASY2, KOSZT2, KSR, LINKID) values (:DATA, "
                               ":NRKASY, :NRTRANS, :LP, :RODZAJ, :WALUTA, :CENA1, :ILOSC, :WARTOSC, :STATUS, "
                               ":NRKASJERA, :TRID, :BANK, :NRKASY2, :KOSZT2, :KSR, :LINKID)"),
                {{QStringLiteral("DATA"), line.date},
                 {QStringLiteral("NRKASY"), line.deskNumber},
                 {QStringLiteral("NRTRANS"), line.transactionNumber},
                 {QStringLiteral("LP"), line.lineNumber},
                 {QStringLiteral("RODZAJ"), int(line.kind)},
                 {QStringLiteral("WALUTA"), line.currency.left(3)},
                 {QStringLiteral("CENA1"), line.price},
                 {QStringLiteral("ILOSC"), QVariant::fromValue(line.quantity)},
                 {QStringLiteral("WARTOSC"), QVariant::fromValue(line.value)},
                 {QStringLiteral("STATUS"), int(line.status)},
                 {QStringLiteral("NRKASJERA"), line.cashierId},
                 {QStringLiteral("TRID"), line.transactionId},
                 {QStringLiteral("BANK"), int(line.bankFlag)},
                 {QStringLiteral("NRKASY2"), line.secondDesk},
                 {QStringLiteral("KOSZT2"), QVariant::fromValue(line.cost)},
                 {QStringLiteral("KSR"), line.averageRate},
                 {QStringLiteral("LINKID"), line.linkId}});
        // Wrapped once for the office's stock procedure and the desk's row procedure alike.
        const QVariant quantity = QVariant::fromValue(line.quantity);
        const QVariant value = QVariant::fromValue(line.value);
        // An outflow is booked out of the office's stock with its TRID; any other kind is booked
        // in without one.
        if (line.kind == 6)
            ExecProc(transaction, QStringLiteral("N_WYPLATA_DEWIZ"),
                     {{QStringLiteral("TRID"), line.transactionId},
                      {QStringLiteral("DATA"), line.date},
                      {QStringLiteral("WALUTA"), line.currency},
                      {QStringLiteral("ILOSC"), quantity},
                      {QStringLiteral("WARTOSC"), value}});
        else
            ExecProc(transaction, QStringLiteral("N_WPLATA_DEWIZ"),
                     {{QStringLiteral("DATA"), line.date},
                      {QStringLiteral("WALUTA"), line.currency},
                      {QStringLiteral("ILOSC"), quantity},
                      {QStringLiteral("WARTOSC"), value}});
        // Books the same quantity and value into the desk's row for both kinds; DeskHoldingGuard
        // reads that row later in the same transaction.
        ExecProc(transaction, QStringLiteral("TRANSAKCJA_KASJERA"),
                 {{QStringLiteral("OK"), 1},
                  {QStringLiteral("DATA"), line.date},
                  {QStringLiteral("NRKASY"), line.deskNumber},
                  {QStringLiteral("RODZAJ"), int(line.kind)},
                  {QStringLiteral("WALUTA"), line.currency},
                  {QStringLiteral("ILOSC"), quantity},
                  {QStringLiteral("WARTOSC"), value},
                  {QStringLiteral("DEPOZYT"), 0}});
    }

private:
    core::IDatabase &database() { return m_db; }

    core::IDatabase &m_db;
};

// The account's SALDO in the transaction, after checking its currency.
Money accountBalance(core::IDatabase &database, db::Transaction &transaction, int accountId, const QString &currency,
                     const SupplyFailure &wrongAccount)
{
    // Used both to check an account before writing and to read its balance after an operation has
    // been inserted.
    db::Statement query = database.NewQuery(transaction, kAccountSql);
    query.set(QStringLiteral("ID"), accountId);
    db::ResultSet rows = query.open(transaction);
    // A missing account and one kept in another currency are refused alike; the stored code is
    // trimmed before comparing.
    if (!rows.next() || rows.value(0).toString().trimmed() != currency)
        throw Refusal{wrongAccount};
    return MoneyOf(rows.value(1));
}

// Date, desk, number and LINKID come from the header, the second desk is the same desk, and the
// cashier is the logged-in one; the currency is cut to three characters.
TransakcjaDewiz newLine(const core::TAppParams &params, const TTransakcjaKlient &header, std::int16_t kind,
                        const QString &currency, Money quantity, double price, Money value)
{
    TransakcjaDewiz line;
    line.date = header.date;
    line.deskNumber = header.deskNumber;
    line.transactionNumber = header.transactionNumber;
    line.kind = kind;
    line.currency = currency.left(3);
    line.price = price;
    line.quantity = quantity;
    line.value = value;
    line.cashierId = params.Login().CashierId();
    line.bankFlag = header.bankFlag;
    line.secondDesk = header.deskNumber;
    line.linkId = header.linkId;
    return line;
}

// The desk is the logged-in one; the header is not numbered here, InsertCustomer does that.
TTransakcjaKlient newHeader(const core::TAppParams &params, const QDate &date, const QString &description,
                            bool bank, const QVariant &customerId)
{
    TTransakcjaKlient header;
    header.date = date;
    header.deskNumber = params.Login().DeskNo();
    header.name = description;
    header.bankFlag = bank ? 1 : 0;
    // The customer is kept only for a bank operation with a positive id. Example: bank with id 12
    // keeps 12; bank with id 0, or not bank with 12, stores null.
    header.customerId = bank && !customerId.isNull() && customerId.toInt() > 0 ? customerId : QVariant();
    return header;
}

// Runs the save in a write transaction, refused on a working day closed
// meanwhile; a number another desk took meanwhile, or the day's rows another
// desk holds for a moment, runs it again, numbered anew.
template <typename Work>
SupplySaved saveInTransaction(core::IDatabase &database, const core::TAppParams &params, const QDate &date,
                              const QString &context, bool deskMoves, Work work)
{
    // Catches only what escapes SaveRetryingAnotherDesksWork, once its reruns are over.
    try {
        // Each run starts with a fresh result and a new WriteScope, so nothing from an earlier
        // attempt carries over.
        return core::SaveRetryingAnotherDesksWork([&] {
            SupplySaved saved;
            core::WriteScope scope(database);
            try {
                // Checks the save's date against the login's working day, for this desk only.
                if (const auto closed = core::ClosedWorkDayGuard(database, params.Login().WorkDate())
                                            .Check(scope.Transaction(), date, {params.Login().DeskNo()}))
                    throw Refusal{{core::ClosedWorkDayRefusal(*closed), SupplyFailure::Field::Amount}};
                // Into or out of the desk on a day its number was another drawer's.
                if (const auto handOver = deskMoves ? core::DeskHandedOver(database, scope.Transaction(), params,
                                                                           params.Login().DeskNo(), date)
                                                    : std::nullopt)
                    throw Refusal{{core::DeskHandOverRefusal(*handOver, core::kOperationNotSaved),
                                   SupplyFailure::Field::Amount}};
                // The work's link id is kept only once the commit has been reached.
                saved.linkId = work(scope.Transaction());
                scope.Commit();
            } catch (const Refusal &refusal) {
                // On refusal no commit was made, so the link id is reset to 0.
                saved.outcome = SupplySaved::Outcome::Refused;
                saved.failure = refusal.failure;
                saved.linkId = 0;
            }
            return saved;
        });
    } catch (const std::exception &e) {
        // Every escaping exception is logged; only another desk's work is turned into a result,
        // anything else propagates.
        LogException(nullptr, e, context);
        if (!core::IsAnotherDesksWork(e))
            throw;
        SupplySaved saved;
        // Carries no failure; the caller tells the user to try again.
        saved.outcome = SupplySaved::Outcome::LockConflict;
        return saved;
    }
}

} // namespace

// Read on every call, so a changed setting counts from the next quote or save.
bool SupplyStore::deskSettlement() const
{
    return m_params.Param(core::param::kCashierSettlementEnabled).GetAsBoolean();
}

OutflowQuote SupplyStore::Quote(const QString &currency)
{
    // With no currency chosen there is nothing to read: a zero quote with no desk part.
    if (currency.isEmpty())
        return {};
    // Read outside any write transaction, for display only; the save checks again inside its
    // transaction.
    const QDate date = m_params.Login().WorkDate();
    const data::TBalanceAndAvgRate stock = data::TStanyDb(m_database, m_params).GetBalanceAndAvgRate(currency, date);
    OutflowQuote quote{stock.Balance, stock.AvgRate, std::nullopt};
    if (deskSettlement()) {
        // A desk without the currency's row holds none of it.
        const int desk = m_params.Login().DeskNo();
        const Money held = core::DeskAvailableFrom(m_database, desk, date, currency.left(3)).value_or(Money());
        // Built from the desk's holding of the currency from the working date on.
        quote.desk = core::WithUncarriedNotice(m_database, {desk, currency.left(3), held, {}}, date);
    }
    return quote;
}

SupplyBalances SupplyStore::Balances(const TWplataDewiz &input)
{
    SupplyBalances balances;
    // The three balances and the desk's cash are read in one transaction, so they agree with each
    // other.
    db::Transaction transaction = m_database.NewTransaction(true);
    const auto saldo = [&](const QVariant &id) {
        // No account chosen reads as zero rather than running a query.
        if (id.isNull())
            return Money();
        return MoneyOf(core::FirstValueIn(m_database, transaction, QStringLiteral("select SALDO from KONTO where IDKONTA = :ID"),
                                          {{QStringLiteral("ID"), id.toInt()}}));
    };
    balances.currencyAccount = saldo(input.accountId);
    balances.plnAccount = saldo(input.plnAccountId);
    balances.officeCash =
        MoneyOf(core::FirstValueIn(m_database, transaction, kFundsSql, {{QStringLiteral("DATA"), input.date}}));
    const int desk = m_params.Login().DeskNo();
    const QString local = core::TAppParams::GetLocalCurrency();
    // A desk without the day's PLN row held nothing that day.
    const std::optional<Money> deskCash =
        deskSettlement()
            ? std::optional(core::DeskAvailableFrom(m_database, transaction, desk, input.date, local).value_or(Money()))
            : std::nullopt;
    // Committed before WithUncarriedNotice, which reads through the database outside this
    // transaction.
    transaction.commit();
    if (deskCash)
        balances.deskCash = core::WithUncarriedNotice(m_database, {desk, local, *deskCash, {}}, input.date);
    return balances;
}

SupplySaved SupplyStore::SaveOutflow(const TWyplataDewiz &input)
{
    const core::SaveLabel saving(QStringLiteral("odprowadzenie dewiz"), QStringLiteral("Historia zasileń i odprowadzeń"),
                                 data::SaveAmountText(input.amount, input.currency));
    // The desk's till, from the outflow's day on.
    core::DeskHoldingGuard till(m_database, m_params);
    bool shortOfDesk = false;
    const QString context = QStringLiteral("TWyplataDewizAdapter.SaveInTransaction");
    SupplySaved saved = saveInTransaction(m_database, m_params, input.date, context, true,
                                          [&](db::Transaction &transaction) -> qint64 {
        // Reset on each rerun, so a refusal from an earlier attempt cannot leak through.
        shortOfDesk = false;
        // Checked inside the transaction, so a day changed by another desk is seen.
        if (!core::IsWorkDay(m_database, transaction, input.date))
            throw Refusal{{core::kNotAWorkDay, SupplyFailure::Field::Amount}};
        data::TStanyDb stock(m_database, m_params);
        // Makes the stock read below run in this transaction, not on its own connection.
        core::TransactionBinding binding(transaction, {&stock});
        const data::TBalanceAndAvgRate quote = stock.GetBalanceAndAvgRate(input.currency, input.date);
        // The office's stock is compared in the same transaction that writes the outflow.
        if (const auto failure = CheckOutflow(input, quote.Balance))
            throw Refusal{*failure};
        SupplyRowsDb rows(m_database);
        TTransakcjaKlient header = newHeader(m_params, input.date, input.description, input.toBank, input.customerId);
        rows.InsertCustomer(transaction, header);
        // The outflow is valued at the stock's average rate, not at a typed price.
        TransakcjaDewiz line = newLine(m_params, header, 6, input.currency, input.amount, quote.AvgRate,
                                       SupplyValue(input.amount, quote.AvgRate));
        // Records the desk, day and currency before the booking, so Holds checks this till's row
        // of this currency.
        till.Remember(transaction, {{header.deskNumber, input.date, {line.currency}}});
        rows.InsertLine(transaction, line);
        // Read once the booking holds the desk's row: another save from this
        // till committed meanwhile is counted, one still open meets the lock.
        if (!till.Holds(transaction)) {
            shortOfDesk = true;
            throw Refusal{{NotEnoughDeskCurrencyMessage(*till.Shortage()), SupplyFailure::Field::Amount}};
        }
        // The currency goes onto the bank account as a deposit tied to the line by its TRID; the
        // first balance read only checks the account's currency.
        if (input.toAccount) {
            const int account = input.accountId.toInt();
            accountBalance(m_database, transaction, account, line.currency,
                           {kNoAccount, SupplyFailure::Field::Amount});
            TOperacjaBankowa deposit =
                NewOperation(account, kDeposit, input.amount, quote.AvgRate, input.date, input.description);
            deposit.transactionId = line.transactionId;
            TOperacjeBankoweDb(m_database).Insert(transaction, deposit);
        }
        // Every outflow writes a header, so its link id is always returned.
        return header.linkId.toLongLong();
    });
    // Told once the booking is rolled back: why the desk holds so little.
    if (saved.outcome == SupplySaved::Outcome::Refused && shortOfDesk)
        saved.failure->message = *till.Refusal();
    return saved;
}

SupplySaved SupplyStore::SaveSupply(const TWplataDewiz &input)
{
    // The value shown in the label is computed the same way as the value saved below.
    const core::SaveLabel saving(QStringLiteral("zasilenie dewiz"), QStringLiteral("Historia zasileń i odprowadzeń"),
                                 data::SaveAmountText({5, input.currency.left(3), input.amount,
                                                       input.manualValue ? input.value
                                                                         : SupplyValue(input.amount, input.averageRate)}));
    const QString context = QStringLiteral("TWplataDewizAdapter.SaveInTransaction");
    // A payment from the till takes the desk's cash, from the supply's day on.
    core::DeskHoldingGuard till(m_database, m_params);
    bool shortOfDesk = false;
    // Left on the account and paid from an account, it moves nothing of the desk.
    const bool deskMoves = input.currencySource != 2 || input.payment == 1;
    SupplySaved saved = saveInTransaction(m_database, m_params, input.date, context, deskMoves,
                                          [&](db::Transaction &transaction) -> qint64 {
        shortOfDesk = false;
        // Its balances are filled so CheckSupply's amount limits pass; its other rules still run,
        // and the real balances are checked after writing below.
        const SupplyBalances unchecked{Money::fromUnits(1'000'000'000), Money::fromUnits(1'000'000'000),
                                       Money::fromUnits(1'000'000'000)};
        if (const auto failure = CheckSupply(input, unchecked))
            throw Refusal{*failure};
        // Into the desk's stock, or paid from its cash: on a working day only.
        if ((input.currencySource != 2 || input.payment == 1) && !core::IsWorkDay(m_database, transaction, input.date))
            throw Refusal{{core::kNotAWorkDay, SupplyFailure::Field::Amount}};
        // Cut to three characters here and used for the account checks, the line and the
        // operations.
        const QString currency = input.currency.left(3);
        const QString local = core::TAppParams::GetLocalCurrency();
        // A typed value wins; otherwise it is quantity times average rate.
        const Money value = input.manualValue ? input.value : SupplyValue(input.amount, input.averageRate);
        const QString paymentText = kPaymentPrefix + input.description;
        TOperacjeBankoweDb operations(m_database);
        TPowiazaniaDb links(m_database);
        SupplyRowsDb rows(m_database);
        qint64 linkId = 0;
        // Stays null when the currency is left on the account, so the payment is then tied to no
        // line.
        QVariant trid;
        // -1 means no link group; only a supply left on the account opens one, so link records
        // items only then.
        std::int64_t group = -1;
        const auto link = [&](const QString &table, std::int64_t id) {
            if (group >= 0)
                links.AddItem(transaction, group, table, id);
        };
        if (input.currencySource == 2) {
            // Left on the account: a deposit of the account, paid as chosen.
            const int account = input.accountId.toInt();
            // Only the account's currency is checked; a deposit cannot make its balance short.
            accountBalance(m_database, transaction, account, currency, {kNoAccount, SupplyFailure::Field::Amount});
            group = links.NewGroup(transaction);
            TOperacjaBankowa deposit =
                NewOperation(account, kDeposit, input.amount, input.averageRate, input.date, input.description);
            operations.Insert(transaction, deposit);
            // The deposit and its payment end up in the same group.
            link(kOperationTable, deposit.operationId);
        } else {
            // Bought in cash or taken from the account, the supply becomes a kind 5 line in the
            // office's stock and the desk's row.
            TTransakcjaKlient header =
                newHeader(m_params, input.date, input.description, input.boughtInBank, input.customerId);
            rows.InsertCustomer(transaction, header);
            TransakcjaDewiz line = newLine(m_params, header, 5, currency, input.amount, input.averageRate, value);
            rows.InsertLine(transaction, line);
            linkId = header.linkId.toLongLong();
            trid = line.transactionId;
            if (input.currencySource == 1) {
                const int account = input.accountId.toInt();
                accountBalance(m_database, transaction, account, currency, {kNoAccount, SupplyFailure::Field::Amount});
                TOperacjaBankowa withdrawal =
                    NewOperation(account, kWithdrawal, input.amount, input.averageRate, input.date, input.description);
                withdrawal.transactionId = trid;
                operations.Insert(transaction, withdrawal);
                // Re-read after the withdrawal. Example: a balance of 100 and an amount of 150
                // leave -50, and the supply is refused.
                if (accountBalance(m_database, transaction, account, currency, {kNoAccount, SupplyFailure::Field::Amount})
                        .isNegative())
                    throw Refusal{{kSupplyAccountShort, SupplyFailure::Field::Amount}};
            }
        }
        if (input.payment == 1) {
            // A day the desk has no PLN row of gets one first, as a booking makes it.
            till.Remember(transaction, {{m_params.Login().DeskNo(), input.date, {local}}});
            // Tied to the line's TRID when there is one, and to the link group when there is one.
            const std::int64_t document = WriteCashDocument(m_database, transaction, m_params, data::kKwKind,
                                                            input.date, value, paymentText, trid);
            link(kCashTable, document);
            const QVariant lowest =
                core::FirstValueIn(m_database, transaction, kLowestFundsSql, {{QStringLiteral("DATA"), input.date}});
            // No funds rows from the day on reads as null and is not refused here.
            if (!lowest.isNull() && lowest.value<Money>().isNegative())
                throw Refusal{{kNoCashInDesk, SupplyFailure::Field::Amount}};
            // Read after the cash document has been written, as for an outflow's booking.
            if (!till.Holds(transaction)) {
                shortOfDesk = true;
                throw Refusal{{core::kNotEnoughDeskCash, SupplyFailure::Field::Amount}};
            }
        } else if (input.payment == 2) {
            // When no PLN account is chosen, -1 is looked up like any other id.
            const int account = input.plnAccountId.isNull() ? -1 : input.plnAccountId.toInt();
            const SupplyFailure wrong{kNoPlnAccount, SupplyFailure::Field::PlnAccount};
            accountBalance(m_database, transaction, account, local, wrong);
            // The value is already in the local currency, so the rate is 1.
            TOperacjaBankowa payment = NewOperation(account, kWithdrawal, value, 1.0, input.date, paymentText);
            payment.transactionId = trid;
            operations.Insert(transaction, payment);
            link(kOperationTable, payment.operationId);
            // Re-read after the withdrawal, so the new balance decides, not the balance shown in
            // the window.
            if (accountBalance(m_database, transaction, account, local, wrong).isNegative())
                throw Refusal{{kPlnAccountShort, SupplyFailure::Field::PlnAccount}};
        }
        // Stays 0 for a supply left on the account, since no header was written.
        return linkId;
    });
    // Told once the booking is rolled back: which desk and how much it holds.
    if (saved.outcome == SupplySaved::Outcome::Refused && shortOfDesk)
        saved.failure->message = *till.Refusal();
    return saved;
}

} // namespace wx::bank
