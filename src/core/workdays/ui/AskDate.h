#pragma once
// The question for a date through the date dialog "Wybór daty".

#include <QDate>
#include <QString>

namespace wx::core {

// The date dialog with the caption as its title (when not empty) and its text,
// preset to the date (today when the date is not valid). On "Wybór" the chosen date
// is stored in `date`. Returns whether "Wybór" was pressed.
bool AskDate(QDate &date, const QString &caption);

} // namespace wx::core
