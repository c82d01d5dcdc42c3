#pragma once
// Turns SQL with named parameters (":NAME") into the positional form Firebird
// prepares ("?"), remembering which name stands at which position. The same name
// may appear several times; names match case-insensitively and are kept in upper
// case. Text inside string literals ('...', including Q'{...}'), quoted
// identifiers ("...") and comments (-- and /* */) is left alone, and so is "::".
// A "?" already in the text is a positional parameter without a name.
//
// PSQL bodies refer to their own variables with ":name": DDL (CREATE, ALTER,
// RECREATE) is therefore passed unchanged, and in EXECUTE BLOCK only the input
// parameter list before the top-level AS is rewritten.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace wx::db {

struct RewrittenSql {
    QString sql;
    // One entry per "?" of `sql` in order: the parameter's name in upper case, or
    // an empty string for a "?" that was already positional.
    QStringList names;
};

class ParameterRewriter {
public:
    static RewrittenSql rewrite(QStringView sql);
};

} // namespace wx::db
