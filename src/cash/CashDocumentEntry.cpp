/*
 * Checks and stores a KP or KW document of the cash entry window. Check runs the checks on the
 * typed input. Save builds the document and reruns saveOnce's whole write transaction while
 * another desk's work is in the way. saveOnce refuses a closed working day or a handed-over desk,
 * books the account side, stores the row, moves the desk's PLN row and checks a KW's funds last.
 * Refusal details are kept in members that the text methods read after Save returns.
 */
#include "src/cash/CashDocumentEntry.h"

#include "lib/base/AppLog.h"
#include "src/cash/AccountBooking.h"
#include "src/cash/CashSql.h"
#include "src/core/sql/TransactionRoutines.h"
#include "src/cash/TStanKasyDb.h"
#include "src/core/sql/LockRetry.h"
#include "src/core/sql/NumberClash.h"
#include "src/core/workdays/DeskAvailable.h"
#include "src/core/workdays/DeskHandOver.h"
#include "src/core/workdays/DeskHoldingGuard.h"
#include "src/core/workdays/DeskRowProcedure.h"
#include "src/core/workdays/DeskShortage.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"
#include "src/core/workdays/WorkDayOnly.h"
#include "src/core/sql/WriteScope.h"
#include "src/core/sql/SaveLabel.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/data/CashDocumentLabel.h"
#include "src/data/TKasaDb.h"
#include "src/data/TSrodkiDb.h"

namespace wx::cash {

namespace {

// The least amount Check lets through; an amount that rounds below it, zero included, is refused.
const Money kOneGrosz = Money::fromScaled(100);

// The lowest BZ in SRODKI from the day on; with no row the min is null.
const QString kLowestFundsSql = QStringLiteral("select min(BZ) from SRODKI where DATA >= :DATA");

} // namespace

// If the last save did not end in NotEnoughDeskCash, this is the plain text; otherwise the message
// names the desk's holding and the day it fell short.
QString CashDocumentEntry::NotEnoughDeskCashText() const
{
    if (!m_deskShortage)
        return kNotEnoughCash;
    return core::DeskShortageMessage(kNotEnoughCash,
                                     core::WithUncarriedNotice(m_database, *m_deskShortage, m_deskShortageDay));
}

CashDocumentEntry::CashDocumentEntry(core::IDatabase &database, const core::TAppParams &params,
                                     std::function<bool(const QDate &)> isWorkDay)
    : m_database(database), m_params(params), m_isWorkDay(std::move(isWorkDay))
{
}

Money CashDocumentEntry::Available(const QDate &date) const
{
    return data::TSrodkiDb(m_database, m_params).GetCashBalance(date);
}

Money CashDocumentEntry::AvailableForKw(const QDate &date) const
{
    // A day of the number that was another drawer's gives this desk nothing.
    if (core::DeskHandedOver(m_database, m_params, m_params.Login().DeskNo(), date))
        return Money();
    // A desk without the day's PLN row held nothing that day.
    if (m_params.Param(core::param::kCashierSettlementEnabled).GetAsBoolean())
        return core::DeskAvailableFrom(m_database, m_params.Login().DeskNo(), date,
                                       core::TAppParams::GetLocalCurrency())
            .value_or(Money());
    return Available(date);
}

// The fallback ignores `chosen`: with the setting off or no valid date, a KW dated last week still
// shows the working date's funds.
Money CashDocumentEntry::AvailableShown(const QDate &chosen) const
{
    if (m_params.Param(core::param::kCashierSettlementEnabled).GetAsBoolean() && chosen.isValid())
        return AvailableForKw(chosen);
    return Available(m_params.Login().WorkDate());
}

// The first failure is returned, in the order date, work day, description, amount, funds, account.
std::optional<CashDocumentFailure> CashDocumentEntry::Check(const CashDocumentInput &input) const
{
    using Field = CashDocumentFailure::Field;
    if (!input.date.isValid())
        return CashDocumentFailure{QStringLiteral("Musisz podać datę operacji."), Field::Date};
    if (!m_isWorkDay(input.date))
        return CashDocumentFailure{core::kNotAWorkDay, Field::Date};
    if (input.description.trimmed().isEmpty())
        return CashDocumentFailure{QStringLiteral("Musisz podać opis operacji."), Field::Description};
    // Rounded before comparing: a typed 0.004 becomes 0.00 and is refused, 0.005 becomes 0.01 and
    // passes; an empty field counts as 0.
    const Money amount = RoundAmount(input.amount.value_or(Money()));
    if (amount < kOneGrosz)
        return CashDocumentFailure{QStringLiteral("Popraw kwotę operacji !"), Field::Amount};
    // Only the office's funds are checked here; the desk's till and later days are checked inside
    // the save.
    if (input.kind == data::kKwKind && amount > Available(input.date))
        return CashDocumentFailure{kNotEnoughCash, Field::Amount};
    if (input.account) {
        IAccountBooking *booking = AccountBooking();
        std::optional<AccountChoice> chosen;
        // No installed booking, or a ticked id that matches no listed account (0 when none is
        // chosen), gives the same refusal.
        if (booking)
            for (const AccountChoice &account : booking->PlnAccounts(m_database))
                if (account.id == *input.account)
                    chosen = account;
        if (!chosen)
            return CashDocumentFailure{
                QStringLiteral("Zaznaczono operację na koncie ale żadnego konta nie wybrano."), Field::Account};
        // Only a KP draws from the account: with 100.00 on it, 100.00 passes and 100.01 is
        // refused.
        if (input.kind == data::kKpKind && (chosen->balance - amount).isNegative())
            return CashDocumentFailure{kNotEnoughOnAccount, Field::Amount};
    }
    return std::nullopt;
}

Money CashDocumentEntry::lowestFundsFrom(db::Transaction &transaction, const QDate &date) const
{
    const QVariant lowest =
        core::FirstValueIn(m_database, transaction, kLowestFundsSql, {{QStringLiteral("DATA"), date}});
    // No SRODKI row from the day on reads as 0, which is not negative, so the KW passes this
    // check.
    return lowest.isNull() ? Money() : lowest.value<Money>();
}

CashDocumentSaved CashDocumentEntry::Save(const CashDocumentInput &input)
{
    data::TOperacjaKasowa document;
    document.Data = input.date;
    document.NrKasy = m_params.Login().DeskNo();
    document.Rodzaj = input.kind;
    document.Kwota = RoundAmount(input.amount.value_or(Money()));
    document.Opis = input.description;
    document.Status = data::kValidStatus;
    document.NrKasjera = m_params.Login().CashierId();
    document.Depozyt = 0;
    const core::SaveLabel saving(input.kind == data::kKpKind ? QStringLiteral("dokument KP")
                                                            : QStringLiteral("dokument KW"),
                                 QStringLiteral("Stan kasy"), data::CashAmountText(document.Kwota));

    CashDocumentSaved saved = CashDocumentSaved::Saved;
    try {
        // Another desk numbering its document or account operation, or holding
        // the day's funds for a moment: the whole save again, numbered anew.
        saved = core::SaveRetryingAnotherDesksWork([&] { return saveOnce(input, document); });
    } catch (const std::exception &e) {
        LogException(nullptr, e, QStringLiteral("TPRForm.Zapisz: ") + ErrorContext(e, QStringLiteral("Zapisz()")));
        if (core::IsAnotherDesksWork(e)) {
            core::ShowDeadlockWait();
            return CashDocumentSaved::LockConflict;
        }
        throw;
    }
    // Only a stored document replaces m_document, so Document() keeps the last successful save
    // after any refusal.
    if (saved == CashDocumentSaved::Saved)
        m_document = document;
    return saved;
}

CashDocumentSaved CashDocumentEntry::saveOnce(const CashDocumentInput &input, data::TOperacjaKasowa &document)
{
    // Every try gets the same document, so a rolled-back try's operation id and shortage must not
    // survive into the next.
    document.IdOperacji.reset();
    m_deskShortage.reset();
    data::TKasaDb kasa(m_database);
    TStanKasyDb desk(m_database);
    // Leaving without Commit rolls back what this try wrote, so each early return below stores
    // nothing.
    core::WriteScope scope(m_database, {&kasa, &desk});
    const core::ClosedWorkDayGuard workDay(m_database, m_params.Login().WorkDate());
    if (const auto closed = workDay.Check(scope.Transaction(), document.Data, {document.NrKasy})) {
        m_workDayClosedText = core::ClosedWorkDayRefusal(*closed);
        return CashDocumentSaved::WorkDayClosed;
    }
    if (const auto handOver =
            core::DeskHandedOver(m_database, scope.Transaction(), m_params, document.NrKasy, document.Data)) {
        m_deskHandedOverText = core::DeskHandOverRefusal(*handOver, core::kDocumentNotSaved);
        return CashDocumentSaved::DeskHandedOver;
    }
    const bool settlement = m_params.Param(core::param::kCashierSettlementEnabled).GetAsBoolean();
    // The desk's rows from the document's day on, as they were: a KW is paid
    // from them, and a back-dated one from every later day carried on from it.
    // A day the desk has no PLN row of gets one first, as a booking makes it.
    core::DeskHoldingGuard till(m_database, settlement && document.Rodzaj == data::kKwKind);
    // Remembered before the booking and the insert, so the later Holds sees this document's effect
    // on the desk's rows.
    till.Remember(scope.Transaction(), {{document.NrKasy, document.Data, {core::TAppParams::GetLocalCurrency()}}});
    std::optional<std::int64_t> operation;
    // The account side is booked first; no booking, or nothing returned by Book, refuses the whole
    // save.
    if (input.account) {
        IAccountBooking *booking = AccountBooking();
        operation = booking ? booking->Book(m_database, scope.Transaction(), *input.account, document) : std::nullopt;
        if (!operation)
            return CashDocumentSaved::NotEnoughOnAccount;
        document.IdOperacji = *operation;
    }
    kasa.Insert(scope.Transaction(), document);
    // Link uses document.Id, so it has to follow Insert.
    if (operation)
        AccountBooking()->Link(m_database, scope.Transaction(), *operation, document.Id);
    if (settlement)
        desk.Update(document);
    else
        // A desk row the day has (made by a booking) still counts the
        // document, as the engine's recalculation of the row does.
        core::RunDeskRowProcedure(m_database, scope.Transaction(), QStringLiteral("N_KASA_PRZELICZ_WIERSZ"),
                                  document.NrKasy, document.Data, core::TAppParams::GetLocalCurrency());
    // A back-dated document changes every later day, so the cash book is recalculated from its
    // day.
    if (document.Data < m_params.Login().WorkDate())
        kasa.RecalculateFrom(document.Data);
    // Both KW checks run after the writes, in the same transaction, so they see this document's
    // effect: office funds first, then the desk.
    if (document.Rodzaj == data::kKwKind) {
        if (lowestFundsFrom(scope.Transaction(), document.Data).isNegative())
            return CashDocumentSaved::NotEnoughFunds;
        if (!till.Holds(scope.Transaction())) {
            m_deskShortage = till.Shortage();
            m_deskShortageDay = till.ShortageDay();
            return CashDocumentSaved::NotEnoughDeskCash;
        }
    }
    scope.Commit();
    return CashDocumentSaved::Saved;
}

} // namespace wx::cash
