#pragma once
// The transaction history's operations on one saved transaction, by its link
// number: cancelling it and deleting a cancelled one. Both run the engine's
// procedure in a transaction of their own, which reverses or removes what the
// transaction booked (stock, funds, desk rows, cash documents).
//
// Each first holds the rows of the desks its lines and cash documents moved
// (ClosedWorkDayGuard): a transaction of the session's working day, which
// another desk has closed by opening a later day, is refused as a save on
// that day is (Refusal), and a desk opening the next day meanwhile waits for
// the change, so the new day carries it.
//
// With cashier settlement on, a cancel takes out of the desk's till what the
// transaction brought in (the currency of a purchase, the złoty of a sale), on
// its day and on every later day the desk carried on from it: it is refused,
// rolled back, when it would take any of them below 0 (DeskHoldingGuard), and
// the refusal says which desk and how much it holds (Refusal).
//
// Another desk holding the rows for a moment makes the whole operation run
// again at once, as a save does; when that desk keeps them through every try,
// it is logged, rolled back and `conflict` is set, with nothing changed. Any
// other error is logged, rolled back and raised again.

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
    // Why the last cancel or delete was refused, nothing stored; nothing when
    // it ran or met a lock.
    const std::optional<QString> &Refusal() const { return m_refusal; }

private:
    // `till` holds the desks the link moved to what they hold; `cancelling`
    // tells which of the link's lines the operation changes (the active ones,
    // or every one of a cancelled link).
    void runProcedure(const QString &procedure, const core::SqlParams &params, const QString &operation,
                      bool cancelling, bool &conflict, core::DeskHoldingGuard *till = nullptr);
    void runOnce(const QString &procedure, const core::SqlParams &params, bool cancelling,
                 core::DeskHoldingGuard *till);

    const core::TAppParams &m_params;
    qint64 m_linkId = 0;
    std::optional<QString> m_refusal;
};

} // namespace wx::trading
