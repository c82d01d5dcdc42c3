#pragma once
// Names that the layer has to write into SQL text itself (generators, procedures)
// because Firebird cannot take them as parameters. Only plain unquoted
// identifiers pass, so nothing else can ever reach the statement text.

#include <QString>
#include <QStringView>

namespace wx::db {

// A letter followed by letters, digits, "_" or "$", at most 31 characters.
bool isPlainIdentifier(QStringView name);

// The name in upper case (how Firebird stores an unquoted name); DbError naming
// `what` when it is not a plain identifier.
QString checkedIdentifier(QStringView name, const QString &what);

} // namespace wx::db
