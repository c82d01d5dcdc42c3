#pragma once
// The two date questions of the start of work: the plain date dialog and the
// new-day dialog. The windows implement them; tests answer from a script.

#include <QDate>
#include <QString>

namespace wx::core {

class IWorkDayDialogs {
public:
    virtual ~IWorkDayDialogs() = default;

    // The date dialog preset to `date`, with the caption as window caption and
    // label. True on OK, with the chosen date stored in `date`.
    virtual bool AskDate(QDate &date, const QString &caption) = 0;
    // The new-day dialog preset to `date` and the holiday box; it accepts only a
    // date after the last working day of `year`, not in the future and not yet a
    // working day. True on OK, with the date and the holiday box stored.
    virtual bool AskNewDayDate(QDate &date, bool &holiday, int year, const QString &caption) = 0;
};

} // namespace wx::core
