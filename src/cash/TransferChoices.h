#pragma once
// What the transfer dialog offers: the desks open on the day besides the
// sending one, the cashiers, the cashier of a desk's day and the currencies the
// sending desk holds.

#include "lib/base/Money.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace wx::core {
class IDatabase;
}

namespace wx::cash {

struct Choice {
    int id = 0;
    QString name;
};

struct DeskStock {
    QString currency;
    Money balance;
};

class TransferChoices {
public:
    explicit TransferChoices(core::IDatabase &database) : m_database(database) {}

    // Every cashier by name.
    QList<Choice> Cashiers() const;
    // The desks with a day on the date other than `desk`, with their terminal names.
    QList<Choice> OtherOpenDesks(int desk, const QDate &date) const;
    // The desk's terminal name (the number as text when it has none).
    QString DeskName(int desk) const;
    // Whether the desk has a day on the date (with or without its cashier).
    bool HasDay(int desk, const QDate &date) const;
    // The cashier of the desk's day; nothing when the desk has no day then or
    // the day has no cashier yet.
    std::optional<Choice> DeskCashier(int desk, const QDate &date) const;
    // The currencies with a balance above 0 in the desk, in table order.
    QList<DeskStock> Stocks(int desk, const QDate &date) const;

private:
    core::IDatabase &m_database;
};

// Why a transfer from the desk has no desk to go to: the desk has no day of
// its own on the date, or no other desk has one.
QString NoDestinationReason(int desk, bool deskHasDay, const QDate &date);

// Why the desk, which has its day on the date, offers no currency: it holds
// none, and on a day that started from 0 while its previous day held money,
// why and what to do (as every refusal for want of a desk's cash says).
QString NoCurrencyReason(core::IDatabase &database, int desk, const QDate &date);

} // namespace wx::cash
