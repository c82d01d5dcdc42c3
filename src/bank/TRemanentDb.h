#pragma once
// The yearly stocktaking (REMAN): the opening stock of every currency for a
// year, taken by hand, from the previous year's closing stock, and applied by
// the database's recomputation of the year from its first day. Rows saved but
// not applied leave the year's stocks as they were until "Zastosuj".

#include "lib/base/Money.h"

#include <QDate>
#include <QList>
#include <QString>

namespace wx::core {
class IDatabase;
}

namespace wx::bank {

struct RemanentRow {
    QString currency;
    Money quantity;
    Money value;
};

inline const QString kOnlyPeriod = QStringLiteral("To jest jedyny okres pracy.");
inline const QString kNoWorkDays = QStringLiteral("Brak dni roboczych w okresie ");
inline const QString kOldestPeriod = QStringLiteral("Wybrany rok jest najstarszym okresem pracy.");

struct LoadOutcome {
    bool loaded = false;
    QString message; // why nothing was loaded
    int rows = 0;
};

class TRemanentDb {
public:
    explicit TRemanentDb(core::IDatabase &database) : m_database(database) {}

    // The year's rows in the order of the currency table.
    QList<RemanentRow> Rows(int year);
    // Adds the currency's row of the year or replaces its values.
    void Store(int year, const RemanentRow &row);
    void Remove(int year, const QString &currency);
    // The currency codes of WALUTY, in their table order.
    QStringList Currencies();

    // Takes the closing stock of the year after `year` in `yearsNewestFirst`
    // (its last working day) as the opening stock of `year`, in one write
    // transaction.
    LoadOutcome LoadPreviousYear(const QList<int> &yearsNewestFirst, int year);
    // Stores the rows whose currency exists in WALUTY; the others are skipped.
    int StoreKnown(int year, const QList<RemanentRow> &rows);
    // The database's recomputation from 1 January of the year to `today`, in
    // its own transaction; an error is logged and raised.
    void Apply(int year, const QDate &today);

private:
    core::IDatabase &m_database;
};

} // namespace wx::bank
