#pragma once
// The state of the session's working day (DNI.STAN) as the settings registry
// holds it, and whether the day-bound actions may run on it.

#include <QDate>

namespace wx::core {

class TAppParams;

namespace daystate {
// No working day was chosen: the first start was cancelled.
inline constexpr int kNone = -1;
// Nothing read yet, or a read-only database without any working day.
inline constexpr int kUnknown = 0;
inline constexpr int kOpen = 1;
inline constexpr int kClosed = 2;
} // namespace daystate

// The session works on a day stored in DNI: one it created or continued. A
// continued day may have been closed meanwhile (its successor removed again); it
// still holds the office's rows and is worked on. Any other state means that no
// working day was opened and the day-bound actions must stay disabled.
bool IsWorkDayOpen(int dayState, const QDate &workDate);
bool IsWorkDayOpen(const TAppParams &params);

} // namespace wx::core
