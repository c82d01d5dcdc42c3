#include "src/core/workdays/TStartup.h"

#include "lib/base/AppLog.h"
#include "lib/base/DateTimeFormat.h"
#include "lib/base/Exceptions.h"
#include "lib/base/OvMsgBox.h"
#include "src/core/sql/ConcurrentWrite.h"
#include "src/core/sql/LockRetry.h"
#include "src/core/sql/NumberClash.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"
#include "src/core/workdays/DeskDayOpening.h"
#include "src/core/workdays/IWorkDayDialogs.h"
#include "src/core/workdays/UncarriedDeskOpening.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/workdays/WorkDayState.h"
#include "src/core/sql/WriteScope.h"

#include <algorithm>
#include <stdexcept>

namespace wx::core {

namespace {

const QString kConfirmDayCaption = QStringLiteral("Potwierdź datę dnia roboczego");
const QString kNewDayCaption = QStringLiteral("Wybierz datę dla dnia nowego dnia roboczego");
// A new day starts its ids after a gap of this many.
constexpr int kGeneratorStep = 20;

// Runs a start-of-work step. An error is logged under `context`, shown to the
// user after `heading`, and turned into a SilentAbort: the user has been told.
void runStep(const QString &context, const QString &heading, const std::function<void()> &step)
{
    try {
        step();
    } catch (const SilentAbort &) {
        throw;
    } catch (const std::exception &e) {
        LogException(nullptr, e, context);
        ShowErrorMsg(heading + QStringLiteral("\r\n") + exceptionMessage(e));
        throw SilentAbort();
    }
}

bool askYesNo(const QString &question)
{
    return MsgDlg(question, MsgDlgType::Confirmation, MsgDlgBtn::Yes | MsgDlgBtn::No, 0) == kMrYes;
}

} // namespace

TStartup::TStartup(IDatabase &database, TAppParams &params, IWorkDayDialogs &dialogs, Clock clock)
    : m_database(database),
      m_params(params),
      m_dialogs(dialogs),
      m_clock(std::move(clock)),
      m_dni(database),
      m_okresy(database),
      m_terminale(database),
      m_carryOver(database),
      m_helper(CreateSqlDataHelper(database))
{
}

TStartup::~TStartup() = default;

QDateTime TStartup::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

TOkres TStartup::newPeriod(int year) const
{
    TOkres period;
    period.ROK = qint16(year);
    period.NRKASY = m_params.Login().DeskNo();
    period.OTWARTY = 1;
    return period;
}

void TStartup::setWorkDay(const QDate &date, int state)
{
    // The date first: listeners see the new day open only once both are set.
    m_params.Login().SetWorkDate(date);
    m_params.Login().SetDayState(state);
}

void TStartup::CheckOpenPeriod()
{
    m_yearState = YearState::Unchanged;
    m_clockBehindBooks = false;
    if (m_database.IsReadOnly())
        return;
    runStep(QStringLiteral("Zmiana roku"), QStringLiteral("Błąd otwarcia roku obrachunkowego."),
            [this] { openPeriod(); });
}

void TStartup::openPeriod()
{
    const int year = today().year();
    TListaOkresow periods = m_okresy.GetPeriods();
    if (!periods.isEmpty()) {
        const int newest = periods.first().ROK;
        if (newest == year) {
            m_referenceYear = year;
            return;
        }
        if (newest > year) {
            // A change "back" to an earlier year would carry the newest year's
            // stocks into it; the computer's date is wrong instead.
            m_clockBehindBooks = true;
            LogMsg(QStringLiteral("Rok obrachunkowy %1 jest późniejszy niż bieżący rok %2").arg(newest).arg(year));
            ShowErrorMsg(QStringLiteral("Najnowszy rok obrachunkowy w bazie (%1) jest późniejszy niż bieżący rok "
                                        "komputera (%2).\r\nSprawdź datę ustawioną w komputerze i uruchom program "
                                        "ponownie.")
                             .arg(newest)
                             .arg(year));
            throw SilentAbort();
        }
        // A new year has begun. Until it is opened, new days follow the newest
        // year in the books.
        m_referenceYear = newest;
    } else {
        const bool created = StoreUnlessStoredMeanwhile([&] { m_okresy.InsertPeriod(newPeriod(year)); },
                                                        [&] { return hasPeriod(year); });
        if (!created) {
            // Another desk started on the empty books at the same moment and
            // created the year: this desk goes on as if it had started after it.
            LogMsg(QStringLiteral("Rok obrachunkowy %1 został utworzony w międzyczasie na innym stanowisku").arg(year));
            openPeriod();
            return;
        }
        m_yearState = YearState::Created;
        m_referenceYear = year;
        periods = m_okresy.GetPeriods();
    }

    if (!askYesNo(QStringLiteral("Czy dokonać zmiany roku na %1 ?").arg(year))) {
        m_yearState = YearState::ChangeRefused;
        return;
    }
    changeYear(periods.first().ROK, year);
}

bool TStartup::hasPeriod(int year)
{
    const TListaOkresow periods = m_okresy.GetPeriods();
    return std::any_of(periods.cbegin(), periods.cend(), [year](const TOkres &period) { return period.ROK == year; });
}

void TStartup::changeYear(int newestYear, int year)
{
    // A year created just now follows no year in the books: nothing to carry.
    if (newestYear == year)
        return;
    const auto store = [&] {
        // On an error the transaction is rolled back as it goes out of scope.
        WriteScope scope(m_database, {&m_dni, &m_okresy, &m_carryOver});
        const QDate lastDay = m_dni.LastDayOfYear(newestYear);
        m_okresy.InsertPeriod(newPeriod(year));
        if (lastDay.isValid())
            m_carryOver.CarryOver(lastDay, year, m_params.Login().DeskNo());
        scope.Commit();
    };
    // The desk that changed the year first carried the stocks over.
    if (!StoreUnlessStoredMeanwhile(store, [&] { return hasPeriod(year); }))
        LogMsg(QStringLiteral("Zmiana roku na %1 została wykonana w międzyczasie na innym stanowisku").arg(year));
    m_referenceYear = newestYear;
}

void TStartup::CheckOpenDay(bool forceNewDay)
{
    // The clock lies before the books: no day may be opened on its date.
    if (m_clockBehindBooks)
        throw SilentAbort();
    runStep(QStringLiteral("Otwarcie dnia"), QStringLiteral("Błąd otwarcia dnia roboczego."),
            [this, forceNewDay] { openDay(forceNewDay); });
}

void TStartup::openDay(bool forceNewDay)
{
    const QDate current = today();
    std::optional<TDniDb::LastDay> last;
    if (m_dni.DayCount() > 0)
        last = m_dni.GetLastDay();

    if (m_database.IsReadOnly()) {
        if (last)
            setWorkDay(last->date, last->state);
        else
            setWorkDay(current, daystate::kUnknown);
        return;
    }

    if (!last) {
        QDate date = current;
        if (m_dialogs.AskDate(date, kConfirmDayCaption))
            createChosenDay(date);
        else
            setWorkDay(current, daystate::kNone);
    } else if (m_yearState == YearState::Created) {
        QDate date = current;
        bool holiday = current.dayOfWeek() == Qt::Sunday;
        if (m_dialogs.AskNewDayDate(date, holiday, m_referenceYear, kConfirmDayCaption))
            createChosenDay(date);
    } else if (current <= last->date) {
        // The day's rows are completed before it is worked on.
        m_helper->ExecProcInTransaction(QStringLiteral("N_UTWORZ_DZIEN"), {{QStringLiteral("DZIEN"), last->date}});
        setWorkDay(last->date, last->state);
    } else if (m_params.AutoStartDay()) {
        AskNewDay();
    } else if (last->date.year() == m_referenceYear && !forceNewDay) {
        const QString question =
            QStringLiteral("Czy chcesz kontynuować dzień ") + formatShortDate(last->date) + QStringLiteral("?");
        if (askYesNo(question)) {
            setWorkDay(last->date, last->state);
            return;
        }
        AskNewDay();
    } else {
        AskNewDay();
    }
    OpenDeskDays();
}

void TStartup::AskNewDay()
{
    QDate date = today();
    bool holiday = false;
    if (m_dialogs.AskNewDayDate(date, holiday, m_referenceYear, kNewDayCaption))
        createChosenDay(date);
}

void TStartup::CreateDay(const QDate &date)
{
    const QDateTime at = now();
    {
        // On an error the transaction is rolled back as it goes out of scope.
        WriteScope scope(m_database, {&m_dni});
        if (const std::optional<TDniDb::LastDay> last = m_dni.GetLastDay()) {
            // Closing the last day is only right when the new one follows it.
            if (date <= last->date)
                throw std::runtime_error(
                    (QStringLiteral("Data musi byc większa niż ") + formatShortDate(last->date)).toStdString());
            m_dni.CloseDay(last->date, m_params.Login().CashierId(), at);
        }
        m_dni.InsertDay(date, m_params.Login().DeskNo(), m_params.Login().CashierId(), at);
        m_dni.GenId(QStringLiteral("GEN_TRID"), kGeneratorStep);
        m_dni.GenId(QStringLiteral("GEN_TRANS_LINK"), kGeneratorStep);
        scope.Commit();
    }
    setWorkDay(date, daystate::kOpen);
}

void TStartup::createChosenDay(const QDate &date)
{
    std::optional<TDniDb::LastDay> last;
    const auto openedElsewhere = [&] {
        last = m_dni.GetLastDay();
        return last && last->date == date;
    };
    try {
        if (StoreUnlessStoredMeanwhile([&] { CreateDay(date); }, openedElsewhere))
            return;
    } catch (const std::exception &e) {
        // The dialog found no such day: only another desk can have opened it since.
        if (!openedElsewhere()) {
            // A desk still saving into the last day for longer than the tries
            // last (its connection gone silent): the day is not closed under it.
            if (!IsLockConflict(e))
                throw;
            LogException(nullptr, e, QStringLiteral("Otwarcie dnia"));
            throw std::runtime_error(NotDoneAnotherDeskHolds(QStringLiteral("Nowego dnia nie otwarto")).toStdString());
        }
    }
    LogMsg(QStringLiteral("Dzień %1 został otwarty w międzyczasie na innym stanowisku").arg(formatShortDate(date)));
    setWorkDay(date, last->state);
}

void TStartup::OpenDeskDays()
{
    if (m_database.IsReadOnly() || !m_params.Param(param::kCashierSettlementEnabled).GetAsBoolean()
        || m_params.Login().DayState() != daystate::kOpen)
        return;
    m_terminale.ForEachTerminal([this](const TTerminal &terminal) { OpenDeskDay(terminal); });
    // This desk's day that did not take its opening from the previous day is
    // told at once, not by the first purchase refused for want of cash.
    if (const std::optional<QString> notice =
            UncarriedDeskOpeningNotice(m_database, m_params.Login().DeskNo(), m_params.Login().WorkDate()))
        MsgDlg(*notice, MsgDlgType::Warning, MsgDlgBtn::OK, 0);
}

void TStartup::OpenDeskDay(const TTerminal &terminal)
{
    // Only this workstation's desk knows its cashier; other desks get theirs
    // when they start.
    DeskDayOpening opening;
    opening.date = m_params.Login().WorkDate();
    opening.desk = terminal.NRKASY;
    opening.cashier =
        terminal.NRKASY == m_params.Login().DeskNo() ? QVariant(m_params.Login().CashierId()) : QVariant();
    opening.always = m_params.Param(param::kCarryUnsettledCashierCash).GetAsBoolean();
    const ClosedWorkDayGuard guard(m_database, opening.date);
    try {
        // Another desk opening the same desk day (the procedure then leaves
        // it as it is), or holding the desk's row for a moment: the opening
        // again at once, as a save runs again.
        SaveRetryingAnotherDesksWork([&] {
            WriteScope scope(m_database);
            guard.Hold(scope.Transaction(), {opening.desk});
            OpenDeskDayIn(m_database, scope.Transaction(), opening);
            scope.Commit();
        });
    } catch (const std::exception &e) {
        if (!IsAnotherDesksWork(e))
            throw;
        // A desk still changing its books for longer than the tries last (its
        // connection gone silent): the day is not opened under the change.
        LogException(nullptr, e, QStringLiteral("Otwarcie dnia kasy"));
        throw std::runtime_error(
            NotDoneAnotherDeskHolds(QStringLiteral("Dnia kasy nr %1 nie otwarto").arg(opening.desk)).toStdString());
    }
}

} // namespace wx::core
