#pragma once
// Computes the PZ-KAN purchases and sales of a period from the transaction lines
// and copies them into the PZ-KAN memory table. Only lines in force count:
// kinds 1 and 2 with customers, kinds 5 and 6 when made with a bank.

#include "platform/db/RowSet.h"
#include "src/reports/PZKANTypes.h"

#include <QDate>

namespace wx::core {
class IDatabase;
}

namespace wx::reports {

class TPZKANHelper {
public:
    // `currencyList`: the codes separated by ";" (setting 10).
    explicit TPZKANHelper(const QString &currencyList);

    const QStringList &Currencies() const { return m_currencies; }
    TPzkanData &Data() { return m_data; }
    const TPzkanData &Data() const { return m_data; }

    // Adds the lines of `start` to `end`, both whole days.
    void Calculate(core::IDatabase &database, const QDate &start, const QDate &end);
    // One result row of PeriodSql (WALUTA, RODZAJ, ILOSC, WARTOSC, WARTOSCR).
    void AddRow(const db::Row &row);
    // Appends one row per entry in order: LP from 0, WALUTA and the purchases
    // and sales.
    void FillDataSet(db::RowSet &table) const;

    // One row per currency, kind and bank flag. A sale to a bank counts each
    // line at its settled value when it has one, else at its book value, so
    // settled and unsettled lines of one currency add up line by line.
    static QString PeriodSql();

private:
    QStringList m_currencies;
    TPzkanData m_data;
};

} // namespace wx::reports
