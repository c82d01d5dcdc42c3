#pragma once
// The lines of a transaction being entered, as the line dialog sees them: the
// totals its checks add the new line to, and where an accepted line goes.

#include "src/trading/ITransLines.h"

namespace wx::trading {

class TdmTrans;

class TdmTransLines : public ITransLines {
public:
    explicit TdmTransLines(TdmTrans &trans) : m_trans(trans) {}

    Money PurchaseValueTotal() const override;
    Money SaleQuantityTotal(const QString &currency) const override;
    void AppendLine(const TPozTransLine &line) override;
    void SetGiifRequired() override;

private:
    Money sum(int kind, const QString &column, const QString &currency) const;

    TdmTrans &m_trans;
};

} // namespace wx::trading
