#pragma once
// Works on a test database the way the program does: each operation in one
// write transaction with the program's options, storing its rows and calling
// the engine's procedures in the program's order (cashier settlement on, so
// every line and cash document is also booked into its desk). Each committed
// operation is recorded in a LedgerModel, which therefore always describes
// exactly what the database holds.

#include "support/LedgerModel.h"

#include "platform/db/Attachment.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace wx::test {

struct LineInput {
    int kind = kPurchase;
    QString currency;
    Money quantity;
    Money value;
};

// One STANY_KASY row as the database holds it.
struct DeskRow {
    Money bo;
    DeskTurnovers turnovers;
    std::optional<Money> stanFakt;
    Money bz, roznica;
};

// The engine's rows: stock per currency and day, funds per day, desk rows.
struct Books {
    std::map<QString, std::map<QDate, StockFigures>> stock;
    std::map<QDate, FundsFigures> funds;
    std::map<std::tuple<int, QDate, QString>, DeskRow> desks;
};

Books readBooks(const db::Attachment &attachment);
// Every figure of the books against the model; the message names each
// difference.
::testing::AssertionResult booksMatchModel(const Books &books, const LedgerModel &model);
// Two readings of the books, figure by figure.
::testing::AssertionResult booksEqual(const Books &a, const Books &b);

class OfficeDriver {
public:
    OfficeDriver(const db::Attachment &attachment, LedgerModel &model);

    // Runs `work` in one write transaction with the program's options and
    // commits it; rolls back and rethrows on any error.
    void inTransaction(const std::function<void(db::Transaction &)> &work);

    void addCurrency(const QString &code, int table, bool gold = false);
    void setStocktaking(int year, const QString &currency, Money quantity, Money value);
    // A new working day (its rows follow from the database).
    void openDay(const QDate &day);
    // Opens a desk's day, carrying the previous desk day's closing.
    void openDeskDay(const QDate &day, int desk, int cashier = 1);

    // A buy/sell transaction (or one supply or outflow line) saved as the
    // program saves it; returns its link number.
    qint64 saveTransaction(const QDate &day, int desk, const std::vector<LineInput> &lines);
    // A KP (1) or KW (2) document. One dated before `workingDate` makes the
    // funds be recomputed from its day on, as the program does.
    qint64 saveCashDocument(const QDate &day, int desk, int kind, Money amount, const QDate &workingDate);
    // Deletes a document and recomputes the funds from its day on.
    void deleteCashDocument(qint64 id);
    void transfer(const QDate &day, int fromDesk, int toDesk, const QString &currency, Money amount);
    // N_ANULUJ_TRANS; returns its RESULT.
    int cancel(qint64 linkId);
    // N_USUN_TRANS.
    void remove(qint64 linkId);

    // The line ids of a link number, as stored.
    std::vector<qint64> tridsOf(qint64 linkId);

    const db::Attachment &attachment() const { return m_attachment; }
    LedgerModel &model() { return m_model; }

private:
    const db::Attachment &m_attachment;
    LedgerModel &m_model;
};

// Runs one EXECUTE PROCEDURE or DML text with named values in its own
// committed transaction.
void runCommitted(const db::Attachment &attachment, const QString &sql,
                  const std::vector<std::pair<QString, QVariant>> &values = {});
// The first value of the first row of a query in a read transaction.
QVariant queryValue(const db::Attachment &attachment, const QString &sql,
                    const std::vector<std::pair<QString, QVariant>> &values = {});

} // namespace wx::test
