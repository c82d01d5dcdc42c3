#pragma once
// The line dialog as the transaction window sees it, for tests: each call takes
// the next queued line, asks the window's merge callback as the real dialog
// does, appends the line when told to and reports OK; a refused line reports
// Cancel (the real dialog would stay open until the cashier gave up).

#include "src/trading/retail/TransakcjeAdapter.h"
#include "src/trading/retail/TdmTrans.h"

#include <deque>

namespace wx::test {

struct QueuedLine {
    QString currency;
    Money quantity;
    double price = 0;
    bool giifRequired = false; // the threshold rule demanded registration
};

class FakeLineDialog {
public:
    FakeLineDialog &queue(const QString &currency, Money quantity, double price, bool giifRequired = false)
    {
        m_lines.push_back({currency, quantity, price, giifRequired});
        return *this;
    }
    int opened() const { return m_opened; }
    const std::vector<int> &mergeResults() const { return m_results; }
    // The row each opening was told a new line would replace.
    const std::vector<int> &replacedRows() const { return m_replacedRows; }

    trading::TransakcjeAdapter::LineDialog opener()
    {
        return [this](trading::TdmTrans &trans, trading::LineKind kind, const QDate &, int replacedRow, const auto &merge) {
            m_replacedRows.push_back(replacedRow);
            ++m_opened;
            if (m_lines.empty())
                return false;
            const QueuedLine line = m_lines.front();
            m_lines.pop_front();
            const int result = merge(kind, line.currency, line.quantity, line.price);
            m_results.push_back(result);
            if (result == trading::TransakcjeAdapter::kLineStays)
                return false;
            if (result == trading::TransakcjeAdapter::kLineAppend)
                trans.AppendLine(kind, line.currency, line.price, line.quantity);
            if (line.giifRequired)
                trans.SetGiifRequired(true);
            return true;
        };
    }

private:
    std::deque<QueuedLine> m_lines;
    std::vector<int> m_results;
    std::vector<int> m_replacedRows;
    int m_opened = 0;
};

} // namespace wx::test
