/*
 * Prints the 40-column text document. The article caption and each line's currency sit on their
 * own line, above a three-column row for quantity, price and value.
 */
#include "src/trading/receipts/TTextDocument40.h"

#include "src/trading/receipts/TTransakcjaModel.h"

namespace wx::trading {

// The columns of 12, 10 and 18 add up to exactly the 40 of the width.
TTextDocument40::TTextDocument40(const TTransakcjaModel &model, const TransactionPrinting &printing)
    : TTextDocumentBase(model, printing, 40), m_layout{{12, Centre}, {10, Right}, {18, Right}}
{
}

void TTextDocument40::PrintDocumentHeader()
{
    AddCentered(Title());
    AddCentered(Model.GetDocumentNumber());
}

void TTextDocument40::PrintCustomerDetails()
{
    AddSeparator(false);
    AddLine(QStringLiteral("Artykuł"));
    AddRow(m_layout, {QStringLiteral("Ilość"), QStringLiteral("Cena"), QStringLiteral("Wartość")});
    AddSeparator(true);
}

void TTextDocument40::PrintLine(int row)
{
    const QString currency = Model.LineCurrency(row) + QLatin1Char(' ') + Model.CurrencyName(row);
    // In a mixed transaction the currency is prefixed with the line's kind.
    AddLeftLines(Model.Mixed ? KindText(row) + QLatin1Char(' ') + currency : currency);
    AddRow(m_layout, {DocumentQuantity(Model.LineQuantity(row)), DocumentPrice(Model.LinePrice(row)),
                      DocumentValue(Model.LineValue(row))});
}

} // namespace wx::trading
