/*
 * Prints the 30-column text document: the title and document number centred, a separator in place
 * of the customer block, then three label-and-value rows for each line.
 */
#include "src/trading/receipts/TTextDocument30.h"

#include "lib/base/NumberFormat.h"
#include "src/printing/TextRowFormat.h"
#include "src/trading/receipts/TTransakcjaModel.h"

namespace wx::trading {

TTextDocument30::TTextDocument30(const TTransakcjaModel &model, const TransactionPrinting &printing)
    : TTextDocumentBase(model, printing, 30)
{
}

void TTextDocument30::PrintDocumentHeader()
{
    AddCentered(Title());
    AddCentered(Model.GetDocumentNumber());
}

void TTextDocument30::PrintCustomerDetails()
{
    AddSeparator(true);
}

void TTextDocument30::PrintLine(int row)
{
    // The first row labels the quantity with the line's kind. The quantity uses its own pattern
    // instead of DocumentQuantity, while price and value use the shared formatters.
    AddLine(printing::LabelValue(KindText(row),
                                 FormatFloatDot(QStringLiteral("########0.##"), Model.LineQuantity(row)) + QLatin1Char(' ')
                                     + Model.LineCurrency(row),
                                 Width()));
    AddLine(printing::LabelValue(QStringLiteral("CENA ZA 1 SZT :"), DocumentPrice(Model.LinePrice(row)), Width()));
    AddLine(printing::LabelValue(QStringLiteral("WARTOŚĆ :"), DocumentValue(Model.LineValue(row)), Width()));
}

} // namespace wx::trading
