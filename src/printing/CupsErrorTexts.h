#pragma once
// What the print scheduler's refusals mean, in the cashier's words. CUPS's own
// English text goes to the log only.

#include <QString>
#include <QStringList>

namespace wx::core {

// CUPS's last error on this thread (logged with its code); `pdf`: it answered
// a graphic printout.
QString LastCupsErrorText(bool pdf = false);

// Why the scheduler ended or stopped a job before printing it, from the job's
// "job-state-reasons" keywords; `pdf`: the job was a graphic printout.
QString EndedJobText(const QStringList &reasons, bool pdf);

} // namespace wx::core
