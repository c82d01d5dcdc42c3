#pragma once
// The statements of saving one retail transaction, all run in the write
// transaction a WriteScope binds the class to: the number of the day and
// desk, the customer, the header and line rows and the engine's bookings.

#include "lib/base/Money.h"
#include "src/core/sql/TSqlDataHelper.h"
#include "src/trading/retail/TransLine.h"

#include <QDate>
#include <QString>

#include <optional>

namespace wx::trading {

// One TRANSAKCJE row of a retail transaction.
struct TransLineRow {
    QDate date;
    int desk = 0;
    int number = 0;
    int lineNo = 0;
    LineKind kind = LineKind::None;
    QString currency;
    double price = 0;
    Money quantity;
    Money value;
    int cashier = 0;
    qint64 linkId = 0;
};

// The TRANSAKCJA_KLIENT row of a retail transaction.
struct TransHeaderRow {
    QDate date;
    int desk = 0;
    int number = 0;
    QString name;
    QString vatId;
    std::optional<qint64> customerId; // Null with a GIIF person
    qint64 linkId = 0;
    int giifKind = 0;
    std::optional<qint64> giifId;
};

class TransSaveDb : public core::TSqlDataHelper {
public:
    explicit TransSaveDb(core::IDatabase &database);

    // The number of a new transaction: one more than the highest number of the
    // day and desk (of purchases and sales only when `retailOnly`), moved on
    // past every number that a line or header row of the day and desk holds,
    // so that a new transaction never meets an existing row.
    int NextNumber(const QDate &date, int desk, bool retailOnly);
    // NAZWA and VATID of the customer; nothing when there is no such row.
    std::optional<std::pair<QString, QString>> FindCustomer(qint64 customerId);
    // A new KLIENCI row (BANK 0) with an id from GEN_KLIENT; returns the id.
    qint64 InsertCustomer(const QString &name, const QString &vatId);
    void InsertHeader(const TransHeaderRow &header);
    // Stores the line with an id from GEN_TRID and books it: N_ZAKUP_DEWIZ or
    // N_SPRZEDAZ_DEWIZ into the office's stock and funds (left for the
    // commit, SharedDayRows.h) and TRANSAKCJA_KASJERA into the desk's state.
    // Returns the line id.
    qint64 StoreAndBookLine(const TransLineRow &line);

private:
    db::Transaction &writeTransaction();
};

} // namespace wx::trading
