/*
 * Prints the text document at the width it is given, with the currency name in the first column of
 * each row. For a mixed transaction, the kind goes on its own line above the row.
 */
#include "src/trading/receipts/TTextDocument60.h"

#include "src/trading/receipts/TTransakcjaModel.h"

namespace wx::trading {

// The other three columns take 40, so the first column gets the rest: 20 at width 60 and 40 at
// width 80.
TTextDocument60::TTextDocument60(const TTransakcjaModel &model, const TransactionPrinting &printing, int width)
    : TTextDocumentBase(model, printing, width), m_layout{{width - 40, Left}, {12, Right}, {10, Right}, {18, Right}}
{
}

void TTextDocument60::PrintDocumentHeader()
{
    AddCentered(Title());
    AddCentered(Model.GetDocumentTitle());
}

void TTextDocument60::PrintCustomerDetails()
{
    AddSeparator(false);
    AddRow(m_layout, {QStringLiteral("Artykuł"), QStringLiteral("Ilość"), QStringLiteral("Cena"), QStringLiteral("Wartość")});
    AddSeparator(true);
}

void TTextDocument60::PrintLine(int row)
{
    if (Model.Mixed)
        AddLine(KindText(row));
    AddRow(m_layout, {Model.CurrencyName(row), DocumentQuantity(Model.LineQuantity(row)),
                      DocumentPrice(Model.LinePrice(row)), DocumentValue(Model.LineValue(row))});
}

} // namespace wx::trading
