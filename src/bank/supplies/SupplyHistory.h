#pragma once
// The deposit and withdrawal history's work on one saved supply or outflow:
// the day's list, cancelling (the engine's N_ANULUJ_TRANS with the operation's
// bank operations switched off), deleting a cancelled one (N_USUN_TRANS with
// its bank operations), correcting a supply's price (its KW or PLN-account
// payment follows) and replacing the currency. Each runs in one write
// transaction that also recalculates the accounts touched and, for the
// corrections, the stocks, funds and desk rows from the operation's day, so a
// lock conflict leaves nothing half done. An outflow with settlements is
// neither cancelled nor given another currency: its settlements go first.
// With cashier settlement on, a cancel or correction that would take more
// from a desk's till than it holds is refused as an outflow beyond the desk
// (DeskHoldingGuard).
//
// A cancel, removal or correction first holds the rows of the desks its lines
// and cash documents moved (ClosedWorkDayGuard): one of the session's working
// day, which another desk has closed by opening a later day, is refused as a
// save on that day is, and a desk opening the next day meanwhile carries it.
// Another desk holding the rows for a moment makes the whole change run again
// at once, as a save does.

#include "lib/base/Money.h"
#include "platform/db/RowSet.h"
#include "src/core/sql/NumberClash.h"

#include <QDate>
#include <QString>

namespace wx::core {
class IDatabase;
class TAppParams;
} // namespace wx::core

namespace wx::bank {

inline const QString kHasSettlements =
    QStringLiteral("Ta wypłata ma rozliczenia: usuń je najpierw w oknie rozliczeń.");
inline const QString kHasBankOperations = QStringLiteral(
    "Ta operacja ma operacje na koncie bankowym: waluty nie można zmienić. Anuluj ją i wprowadź ponownie.");
inline const QString kNotCancelled = QStringLiteral("Usunąć można tylko anulowaną operację.");
inline const QString kCustomerNameTooLong = QStringLiteral("Nazwa klienta jest zbyt długa: najwyżej 512 znaków.");
inline const QString kHistoryLockConflict = core::NotDoneAnotherDeskHolds(QStringLiteral("Operacji nie wykonano"));

struct HistoryOutcome {
    bool done = false;
    QString message; // why not, when not done
};

// Whether a new price asks "Nowa cena jest różna w od starej o …": more than
// 5 % away from the old one, compared in whole millionths.
bool PriceChangeAsks(double oldPrice, double newPrice);
// |old - new| x 100 / old, for the question.
double PriceChangePercent(double oldPrice, double newPrice);

// The foreign currency codes of the register except `except` (all when
// empty), in order: a supply line never takes the local currency.
QStringList ForeignCurrencies(core::IDatabase &database, const QString &except = {});

class SupplyHistory {
public:
    SupplyHistory(core::IDatabase &database, const core::TAppParams &params) : m_database(database), m_params(params) {}

    // Kind 5 and 6 lines of the day with their cashier, fiscal log id, header
    // name and customer name, ordered by DATA, NRKASY, NRTRANS, LP.
    db::RowSet LoadDay(const QDate &date);
    // The settlements of an outflow line ordered by date.
    db::RowSet Settlements(qint64 trid);

    HistoryOutcome Cancel(qint64 linkId);
    HistoryOutcome Delete(qint64 linkId);
    // New CENA1 and WARTOSC (quantity x price, two places) of an active supply.
    HistoryOutcome CorrectPrice(qint64 trid, double newPrice);
    HistoryOutcome CorrectCurrency(qint64 trid, const QString &newCurrency);
    // "&Zmień": the operation's header takes the customer, who is added to
    // KLIENCI first when `customerId` is not there (a new one typed in); the
    // header's and lines' BANK become the customer's kind (1 bank, 2 the third
    // kind, else 0). One write transaction.
    HistoryOutcome SetCustomerData(qint64 linkId, qint64 customerId, const QString &name, const QString &vatId,
                                   int bankKind);
    // The header back to the bearer customer 0.
    HistoryOutcome SetBearer(qint64 linkId);
    QStringList OtherCurrencies(const QString &except) { return ForeignCurrencies(m_database, except); }

private:
    core::IDatabase &m_database;
    const core::TAppParams &m_params;
};

} // namespace wx::bank
