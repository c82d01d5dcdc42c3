/*
 * Lays out the 32-column receipt for 58 mm printers on top of TReceiptMgrBase. The constructor
 * sets the width and the line characters. The overrides fill the title, customer, column header,
 * lines and totals, with each transaction line spread over four rows that are right-aligned to the
 * width. This class's own separators use '.' and '#', while the base adds its LightChar item
 * separator after every line.
 */
#include "src/trading/receipts/TPos58ReceiptManager.h"

#include "lib/base/NumberFormat.h"
#include "lib/base/StrPadding.h"
#include "src/core/helpers/DisplayFormats.h"
#include "src/printing/DocumentNumbers.h"
#include "src/trading/receipts/PaymentTexts.h"

namespace wx::trading {

namespace {

constexpr int kWidth = 32;

// Right-aligned in the width; a longer text stays whole.
QString right(const QString &text, int width)
{
    return text.size() >= width ? text : text.rightJustified(width);
}

} // namespace

TPos58ReceiptManager::TPos58ReceiptManager(const TransactionPrinting &printing, core::IDatabase &database)
    : TReceiptMgrBase(printing, database)
{
    // Bytes 205 and 196 of the receipt printers' code page draw double and single lines.
    StrongChar = QChar(0x00CD);
    LightChar = QChar(0x00C4);
    // This must run before anything is added, because every filled, centred and aligned line reads
    // this width.
    InitLayout(kWidth);
}

void TPos58ReceiptManager::AddSeparator()
{
    AddFilledLine(QStringLiteral("."));
}

void TPos58ReceiptManager::AddStrongSeparator()
{
    AddFilledLine(QStringLiteral("#"));
}

void TPos58ReceiptManager::PrintTitle()
{
    // PurchasesOnly is tested first, so it wins when both flags are set; when neither flag is set,
    // the mixed title is used.
    AddCentered(Model().PurchasesOnly ? QStringLiteral("DOWÓD ZAKUPU ")
                : Model().SalesOnly   ? QStringLiteral("DOWÓD SPRZEDAŻY ")
                                      : QStringLiteral("DOWÓD ZAKUPU/SPRZEDAŻY "));
    AddCentered(QStringLiteral("NR ") + core::FormatNumberOfDay(Model().Number, Model().Desk, Model().Date.date()));
    PrintCustomer();
}

void TPos58ReceiptManager::PrintCustomer()
{
    AddEmptyLines(1);
    if (Model().IsBearer) {
        AddLine(QStringLiteral("KLIENT: OKAZICIEL"));
    } else {
        AddLine(QStringLiteral("KLIENT:"));
        AddCustomerText();
    }
    AddEmptyLines(1);
}

void TPos58ReceiptManager::PrintColumnHeader()
{
    AddStrongSeparator();
    // "LP." takes 3 columns and the caption is right-aligned in the rest, so the line is exactly
    // 32 wide.
    AddLine(QStringLiteral("LP.") + right(QStringLiteral("RODZAJ"), Width() - 3));
    AddLine(right(QStringLiteral("NAZWA WALUTY - PAŃSTWO"), Width()));
    AddLine(right(QStringLiteral("ILOŚĆ WALUTA X CENA ZA SZT."), Width()));
    AddLine(right(QStringLiteral("= WARTOŚĆ W PLN"), Width()));
    AddStrongSeparator();
}

void TPos58ReceiptManager::PrintLine(int row, int number)
{
    const QString numberText = QStringLiteral("#") + QString::number(number);
    AddLine(numberText + right(LineKindText(Model().LineKind(row)), Width() - int(numberText.size())));
    // The name and country are joined, trimmed and cut to the width, so this row never grows past
    // 32, unlike a long quantity row.
    AddLine(right((Model().CurrencyName(row) + QLatin1Char(' ') + Model().CurrencyCountry(row)).trimmed().left(Width()),
                  Width()));
    AddLine(right(core::FormatMoneyDotShort(Model().LineQuantity(row)) + QLatin1Char(' ') + Model().LineCurrency(row)
                      + QStringLiteral(" X ") + core::FormatQtyDot(Model().LinePrice(row)),
                  Width()));
    AddLine(right(QStringLiteral("= ") + core::FormatMoneyDot(Model().LineValue(row)), Width()));
    // Numbers start at 1, so the dot separator falls between lines and never after the last one.
    if (number < Model().LineCount())
        AddSeparator();
}

void TPos58ReceiptManager::PrintTotals()
{
    AddSeparator();
    const Money balance = Model().Balance;
    // The sign is carried by the label and the amount is printed as its absolute value: a balance
    // of -150.00 prints "WYPŁATA:" with 150.00 right-aligned in the other 24 columns.
    const QString label = balance.isNegative() ? QStringLiteral("WYPŁATA:")
                          : balance.isZero()   ? QStringLiteral("SALDO:")
                                               : QStringLiteral("WPŁATA:");
    AddLine(label + right(FormatFloatDot(QStringLiteral("###,###,##0.00"), balance.abs()), Width() - int(label.size())));
    if (Model().PaidByTransfer) {
        AddLine(QStringLiteral("ZAPŁACONO PRZELEWEM"));
        AddEmptyLines(1);
    }
    AddEmptyLines(1);
    AddLine(QStringLiteral("Kasa: #") + QString::number(Model().Desk));
    AddLine(QStringLiteral("Kasjer walutowy:"));
    AddLine(Printing().CashierName(Model().CashierId));
    AddEmptyLines(1);
}

} // namespace wx::trading
