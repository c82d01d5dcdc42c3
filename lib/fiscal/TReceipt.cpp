#include "lib/fiscal/TReceipt.h"

#include <utility>

namespace wx::fiscal {

TReceipt::TReceipt() : m_header(std::make_unique<TReceiptHeader>())
{
}

void TReceipt::SetHeader(std::unique_ptr<TReceiptHeader> header)
{
    m_header = header ? std::move(header) : std::make_unique<TReceiptHeader>();
}

void TReceipt::SetLines(std::vector<std::unique_ptr<TReceiptLine>> lines)
{
    m_lines = std::move(lines);
}

void TReceipt::AddLine(std::unique_ptr<TReceiptLine> line)
{
    m_lines.push_back(std::move(line));
}

} // namespace wx::fiscal
