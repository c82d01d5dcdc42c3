#pragma once
// The transaction history's operations on one saved transaction, by its link
// number: cancelling it and deleting a cancelled one. Both run the engine's
// procedure in a transaction of their own, which reverses or removes what the
// transaction booked (stock, funds, desk rows, cash documents).
//
// With cashier settlement on, a cancel takes out of the desk's till what the
// transaction brought in (the currency of a purchase, the złoty of a sale), on
// its day and on every later day the desk carried on from it: it is refused,
// rolled back, when it would take any of them below 0 (DeskHoldingGuard), and
// the refusal says which desk and how much it holds (Refusal).
//
// A lock conflict is not an error: it is logged, rolled back and `conflict` is
// set, for the caller to wait and try again (RetryOnLockConflict). Any other
// error is logged, rolled back and raised again.

#include "src/core/sql/TSqlDataHelper.h"

#include <QObject>

#include <optional>

namespace wx::core {
class DeskHoldingGuard;
class TAppParams;
} // namespace wx::core

namespace wx::trading {

class TdmTransView : public QObject, private core::TSqlDataHelper {
    Q_OBJECT
public:
    TdmTransView(core::IDatabase &database, const core::TAppParams &params, QObject *parent = nullptr);

    void SetLinkId(qint64 linkId) { m_linkId = linkId; }
    qint64 LinkId() const { return m_linkId; }

    void Cancel(bool &conflict);
    void Delete(bool &conflict);
    // Why the last cancel was refused; nothing when it ran or met a lock.
    const std::optional<QString> &Refusal() const { return m_refusal; }

private:
    // `till` holds the desks the link moved to what they hold.
    void runProcedure(const QString &procedure, const core::SqlParams &params, const QString &operation,
                      bool &conflict, core::DeskHoldingGuard *till = nullptr);

    const core::TAppParams &m_params;
    qint64 m_linkId = 0;
    std::optional<QString> m_refusal;
};

} // namespace wx::trading
