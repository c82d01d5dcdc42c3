#pragma once
// What travels to a fiscal printer: a header and the lines, both owned by the
// receipt.

#include "lib/fiscal/TReceiptHeader.h"
#include "lib/fiscal/TReceiptLine.h"

#include <memory>
#include <vector>

namespace wx::fiscal {

class TReceipt {
public:
    TReceipt();

    const TReceiptHeader &Header() const { return *m_header; }
    TReceiptHeader &Header() { return *m_header; }
    const std::vector<std::unique_ptr<TReceiptLine>> &Lines() const { return m_lines; }

    // Both take ownership; the previous header or lines are freed.
    void SetHeader(std::unique_ptr<TReceiptHeader> header);
    void SetLines(std::vector<std::unique_ptr<TReceiptLine>> lines);
    void AddLine(std::unique_ptr<TReceiptLine> line);

private:
    std::unique_ptr<TReceiptHeader> m_header;
    std::vector<std::unique_ptr<TReceiptLine>> m_lines;
};

} // namespace wx::fiscal
