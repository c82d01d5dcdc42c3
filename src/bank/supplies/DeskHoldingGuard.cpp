/*
 * Guards a desk's holdings against a change made inside one transaction. Remember snapshots each
 * desk's STANY_KASY rows from the given day onward before the change. Holds reads them again
 * afterwards and fails when any row has fallen below zero further than it stood, and Refusal turns
 * that recorded shortage into a message. m_before is filled index for index with m_desks, so
 * Remember must run before Holds. After Remember with cashier settlement off, no desks are kept
 * and Holds always passes.
 */
#include "src/bank/supplies/DeskHoldingGuard.h"

#include "src/bank/DeskRowProcedure.h"
#include "src/bank/supplies/SupplyChecks.h"
#include "src/cash/CashDocumentEntry.h"
#include "src/core/connection/IDatabase.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"

namespace wx::bank {

namespace {

const QString kDeskRowsSql =
    QStringLiteral("select DATA, WALUTA, BZ from STANY_KASY where NRKASY = :NRKASY and DATA >= :DATA");

} // namespace

DeskHoldingGuard::DeskHoldingGuard(core::IDatabase &database, const core::TAppParams &params)
    : m_database(database), m_on(params.Param(core::param::kCashierSettlementEnabled).GetAsBoolean())
{
}

DeskHoldingGuard::Rows DeskHoldingGuard::read(db::Transaction &transaction, const DeskDay &desk) const
{
    db::Statement query = m_database.NewQuery(transaction, kDeskRowsSql);
    query.set(QStringLiteral("NRKASY"), desk.desk).set(QStringLiteral("DATA"), desk.date);
    db::ResultSet cursor = query.open(transaction);
    Rows rows;
    while (cursor.next())
        rows[{cursor.value(0).toDate(), cursor.value(1).toString().trimmed()}] =
            cursor.value(2).isNull() ? Money() : cursor.value(2).value<Money>();
    return rows;
}

void DeskHoldingGuard::Remember(db::Transaction &transaction, const QList<DeskDay> &desks)
{
    // Clearing first means a reused guard never compares against an older snapshot or reports an
    // older shortage.
    m_desks.clear();
    m_before.clear();
    m_shortage.reset();
    if (!m_on)
        return;
    m_desks = desks;
    for (const DeskDay &desk : desks) {
        // N_KASA_ZAPEWNIJ runs for each listed currency of the desk and day before the snapshot is
        // read.
        for (const QString &currency : desk.currencies)
            RunDeskRowProcedure(m_database, transaction, QStringLiteral("N_KASA_ZAPEWNIJ"), desk.desk, desk.date,
                                currency);
        m_before.append(read(transaction, desk));
    }
}

bool DeskHoldingGuard::Holds(db::Transaction &transaction)
{
    m_shortage.reset();
    for (qsizetype i = 0; i < m_desks.size(); ++i) {
        const Rows &before = m_before[i];
        for (const auto &[key, held] : read(transaction, m_desks[i])) {
            const auto was = before.find(key);
            const Money wasHeld = was == before.end() ? Money() : was->second;
            // For example, 100 before and -20 after fails, while -50 before and -30 after passes,
            // as does a row staying at -50. A row absent before counts from zero, so any negative
            // value in it fails.
            if (held.isNegative() && held < wasHeld) {
                m_shortage = core::DeskHolding{m_desks[i].desk, key.second, wasHeld, {}};
                m_shortageDay = key.first;
                return false;
            }
        }
    }
    return true;
}

std::optional<QString> DeskHoldingGuard::Refusal() const
{
    if (!m_shortage)
        return std::nullopt;
    const core::DeskHolding holding = core::WithUncarriedNotice(m_database, *m_shortage, m_shortageDay);
    // The local currency gets the cash shortage message; any other currency gets the desk-currency
    // one.
    if (holding.currency == core::TAppParams::GetLocalCurrency())
        return core::DeskShortageMessage(cash::kNotEnoughCash, holding);
    return NotEnoughDeskCurrencyMessage(holding);
}

} // namespace wx::bank
