#pragma once
// The start of work after each login: first the accounting year (CheckOpenPeriod),
// then the working day (CheckOpenDay), in this order, because the second follows
// the year the first settled on.
//
// Several desks may start at the same moment: a year, day or desk day another
// desk opened meanwhile counts as opened here too (ConcurrentWrite.h).
//
// The year: the current calendar year is opened once, with the question
// "Czy dokonać zmiany roku na <year> ?". Changing to a new year stores the year and
// the opening stocks carried over from the last working day of the year before
// (REMAN) in one transaction. When the newest year in the books lies after the
// computer's current year, the clock is wrong: nothing is opened and start-up stops.
//
// The day: the last working day is continued, or a new one is created (the
// previous one closed, the new one stored and the id generators moved on, in one
// transaction); then every desk's day is opened when cashier settlement is on.
// The outcome lands in the settings registry (working date and day state), where
// IsWorkDayOpen (WorkDayState.h) tells whether the day-bound actions may run.
//
// Errors of either step are written to the log, shown to the user, and end the
// step with a SilentAbort, so the caller stops the start of work without reporting
// them again. Main thread only.

#include "src/core/hub/Interfejsy.h"
#include "src/core/workdays/TDniDb.h"
#include "src/core/workdays/TOkresyDb.h"
#include "src/core/workdays/TTerminaleDb.h"
#include "src/core/workdays/YearCarryOver.h"

#include <QDate>
#include <QDateTime>

#include <functional>
#include <memory>

namespace wx::core {

class IWorkDayDialogs;
class TAppParams;

class TStartup : public IDayStartup {
public:
    // The computer's local time; tests give a clock of their own.
    using Clock = std::function<QDateTime()>;

    enum class YearState {
        Unchanged = 0,     // nothing done, or the year was already open
        Created = 1,       // no year existed: the current one was just created
        ChangeRefused = 2, // the user declined the change of year
    };

    // An empty clock is the computer's.
    TStartup(IDatabase &database, TAppParams &params, IWorkDayDialogs &dialogs, Clock clock = {});
    ~TStartup() override;
    TStartup(const TStartup &) = delete;
    TStartup &operator=(const TStartup &) = delete;

    void CheckOpenPeriod() override;
    // `forceNewDay` (the command-line switch f): a later calendar day opens a new
    // working day without offering to continue the last one.
    void CheckOpenDay(bool forceNewDay) override;

    // Closes the last working day and stores the new one, open, in one transaction,
    // and moves the id generators GEN_TRID and GEN_TRANS_LINK on by 20 each. The
    // date must lie after the last working day. On success it becomes the
    // working date with day state 1; on an error nothing is stored or changed.
    void CreateDay(const QDate &date);
    // Offers today in the new-day dialog and creates the day chosen there.
    void AskNewDay();
    // Opens every workstation's desk day on the working date; only on a writable
    // database, with cashier settlement on and the working day open.
    void OpenDeskDays();
    // Each in a transaction of its own that holds the desk's row first
    // (DeskDayOpening.h), again at once while another desk holds it; still
    // held after the tries, nothing of it is stored and the error names the desk.
    void OpenDeskDay(const TTerminal &terminal);

    YearState GetYearState() const { return m_yearState; }
    // The year whose last working day a new day must follow; -1 until known.
    int ReferenceYear() const { return m_referenceYear; }

private:
    QDateTime now() const;
    QDate today() const { return now().date(); }
    void openPeriod();
    void changeYear(int newestYear, int year);
    bool hasPeriod(int year);
    void openDay(bool forceNewDay);
    void setWorkDay(const QDate &date, int state);
    // CreateDay of a date a dialog found free; when another desk opens the same
    // day meanwhile, that day becomes the working date with its state.
    void createChosenDay(const QDate &date);
    TOkres newPeriod(int year) const;

    IDatabase &m_database;
    TAppParams &m_params;
    IWorkDayDialogs &m_dialogs;
    Clock m_clock;
    TDniDb m_dni;
    TOkresyDb m_okresy;
    TTerminaleDb m_terminale;
    YearCarryOver m_carryOver;
    std::unique_ptr<ISqlDataHelper> m_helper;
    YearState m_yearState = YearState::Unchanged;
    int m_referenceYear = -1;
    // The newest year lies after the clock's: no working day may be opened.
    bool m_clockBehindBooks = false;
};

} // namespace wx::core
