#pragma once
// What the main window's change-day watch decides at each look: the button
// shows once the calendar has passed the working day, and also once the
// database holds the working day closed with a later day open (another desk
// started that day while this one stayed on its own), for then every save on
// the working day is refused until the day is changed.

#include <QDate>

namespace wx::core {

class IDatabase;

class ChangeDayWatch {
public:
    // `database` may be null (not connected). A read that fails counts as
    // nothing seen; it is logged once, until a read succeeds again, so that a
    // lost connection does not fill the log every few seconds.
    bool ShowsChangeDay(IDatabase *database, const QDate &workDate, const QDate &today);

private:
    bool m_readFailed = false;
};

} // namespace wx::core
