#pragma once
// The macros of a named query: "@@name%default@" in the stored text is spliced
// with a condition before the query is prepared. Spliced text is SQL, so only
// the conditions the launchers build from fixed fragments, checked currency
// codes and integers are let in (IsLauncherCondition); typed text never is.

#include <QHash>
#include <QString>

namespace wx::reports {

// The text with every macro replaced by its value, or by its default when the
// value is missing or empty.
QString ExpandSqlMacros(const QString &text, const QHash<QString, QString> &values);

// True for "1=1", "A.NRKASY=<n>" and the register filter of the selection
// window: lines joined by "and", each a bracketed alternative of
// A.WALUTA='<code>' or of A.RODZAJ=<n>, "a.status=0" or "b.przelew=0".
bool IsLauncherCondition(const QString &condition);

} // namespace wx::reports
