/*
 * Prints the 50-column text document. Its header shows the document title rather than the number,
 * and each line puts the currency name on its own line above a row of code, quantity, price and
 * value.
 */
#include "src/trading/receipts/TTextDocument50.h"

#include "src/trading/receipts/TTransakcjaModel.h"

namespace wx::trading {

// The columns of 10, 12, 10 and 18 add up to the width of 50.
TTextDocument50::TTextDocument50(const TTransakcjaModel &model, const TransactionPrinting &printing)
    : TTextDocumentBase(model, printing, 50), m_layout{{10, Left}, {12, Right}, {10, Right}, {18, Right}}
{
}

void TTextDocument50::PrintDocumentHeader()
{
    AddCentered(Title());
    AddCentered(Model.GetDocumentTitle());
}

void TTextDocument50::PrintCustomerDetails()
{
    AddSeparator(false);
    AddRow(m_layout, {QStringLiteral("Kod"), QStringLiteral("Ilość"), QStringLiteral("Cena"), QStringLiteral("Wartość")});
    AddSeparator(true);
}

void TTextDocument50::PrintLine(int row)
{
    AddLeftLines(Model.Mixed ? KindText(row) + QLatin1Char(' ') + Model.CurrencyName(row) : Model.CurrencyName(row));
    AddRow(m_layout, {Model.LineCurrency(row), DocumentQuantity(Model.LineQuantity(row)),
                      DocumentPrice(Model.LinePrice(row)), DocumentValue(Model.LineValue(row))});
}

} // namespace wx::trading
