#pragma once
// The lines of a transaction being entered, as the line dialog sees them: the
// totals its checks add the new line to, and where an accepted line goes.

#include "src/trading/retail/ITransLines.h"

namespace wx::trading {

class TdmTrans;

class TdmTransLines : public ITransLines {
public:
    // `replacedRow`: the row a new line of its currency replaces (the focused row
    // when same-currency lines replace one another), left out of that currency's
    // totals; -1 for none.
    explicit TdmTransLines(TdmTrans &trans, int replacedRow = -1) : m_trans(trans), m_replacedRow(replacedRow) {}

    Money PlnOutflowTotal(const QString &currency) const override;
    Money SaleQuantityTotal(const QString &currency) const override;
    void AppendLine(const PozTransLine &line) override;
    void SetGiifRequired() override;

private:
    // The amount summed over the lines of the kind (of one currency, or all for an
    // empty code), leaving out the row a new line of `newLineCurrency` replaces.
    Money sum(LineKind kind, Money (*amount)(const TransLine &), const QString &currency,
              const QString &newLineCurrency) const;

    TdmTrans &m_trans;
    int m_replacedRow;
};

} // namespace wx::trading
