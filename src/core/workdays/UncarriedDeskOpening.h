#pragma once
// A desk's day that started from 0 while the drawer's previous desk day (the
// engine's source of the day, under the old number when the desk was
// renumbered since) held money:
// the opening states are carried only from a settled day or with setting 70,
// so the cashier must be told, or the first purchase meets an empty desk
// without a word why.

#include <QDate>
#include <QString>

#include <optional>

namespace wx::core {

class IDatabase;

// The notice for the desk's day on the date, when every opening state of the
// day is 0 and its source ended holding money (its count, else its closing
// state, above 0), naming the source's number when it is another; nothing
// otherwise.
std::optional<QString> UncarriedDeskOpeningNotice(IDatabase &database, int desk, const QDate &date);

} // namespace wx::core
