#pragma once
// Internal to platform/db: what the database says about a stored procedure's
// parameters, read once per attachment.

#include <QList>
#include <QString>
#include <QStringList>

namespace wx::db {

struct ProcedureInfo {
    struct Input {
        QString name;
        bool hasDefault = false;
        // The default as an SQL expression ("'PLN'"), from RDB$DEFAULT_SOURCE.
        QString defaultExpression;
    };

    QString name;
    QList<Input> inputs;   // in declaration order
    QStringList outputs;   // in declaration order
};

} // namespace wx::db
