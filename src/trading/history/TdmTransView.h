#pragma once
// The transaction history's operations on one saved transaction, by its link
// number: cancelling it and deleting a cancelled one. Both run the engine's
// procedure in a transaction of their own, which reverses or removes what the
// transaction booked (stock, funds, desk rows, cash documents).
//
// A lock conflict is not an error: it is logged, rolled back and `conflict` is
// set, for the caller to wait and try again (RetryOnLockConflict). Any other
// error is logged, rolled back and raised again.

#include "src/core/sql/TSqlDataHelper.h"

#include <QObject>

namespace wx::trading {

class TdmTransView : public QObject, private core::TSqlDataHelper {
    Q_OBJECT
public:
    explicit TdmTransView(core::IDatabase &database, QObject *parent = nullptr);

    void SetLinkId(qint64 linkId) { m_linkId = linkId; }
    qint64 LinkId() const { return m_linkId; }

    void Cancel(bool &conflict);
    void Delete(bool &conflict);

private:
    void runProcedure(const QString &procedure, const core::SqlParams &params, const QString &operation,
                      bool &conflict);

    qint64 m_linkId = 0;
};

} // namespace wx::trading
