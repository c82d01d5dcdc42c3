#pragma once
// The reads of the NBP windows over CURRENCYFIXING, each in a read-only
// transaction of its own, so every call shows what is stored now.

#include "platform/db/RowSet.h"

#include <QDate>

namespace wx::core {
class IDatabase;
}

namespace wx::trading {

class NbpFixingTables {
public:
    explicit NbpFixingTables(core::IDatabase &database) : m_database(database) {}

    // The distinct fixing dates of every source, newest first (FIXINGDATE).
    db::RowSet TableDates();
    // CURRENCY, PRICEDIV, RATEA of the date's rows of every source, by currency.
    db::RowSet TableOfDate(const QDate &date);
    // IDSOURCE, CURRENCY, FIXINGDATE, PRICEDIV, RATEB, RATES, RATEA of the NBP's
    // rows of the date, by currency.
    db::RowSet NbpTableOfDate(const QDate &date);

private:
    db::RowSet read(const QString &sql, const QDate &date);

    core::IDatabase &m_database;
};

} // namespace wx::trading
