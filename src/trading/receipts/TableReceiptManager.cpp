/*
 * Lays out the tabular text receipts. The constructor fixes the total width from the six column
 * widths. The title, column header, line rows and totals are emitted through the base manager's
 * line helpers. The Layout settings select the currency column width, the price column width,
 * whether the currency name is shown and whether the transfer note is printed.
 */
#include "src/trading/receipts/TableReceiptManager.h"

#include "lib/base/AmountInWords.h"
#include "lib/base/NumberFormat.h"
#include "lib/base/StrPadding.h"
#include "src/core/helpers/DisplayFormats.h"
#include "src/printing/DocumentNumbers.h"
#include "src/trading/receipts/PaymentTexts.h"

namespace wx::trading {

namespace {
constexpr int kAmountWidth = 16;
constexpr int kCashierBlockWidth = 30;
} // namespace

TableReceiptManager::TableReceiptManager(const TransactionPrinting &printing, core::IDatabase &database,
                                         Layout layout)
    : TReceiptMgrBase(printing, database), m_layout(layout)
{
    // The total width is the sum of the six columns. With the 80-column layout {26, 12} this is
    // 5+9+26+12+12+16 = 80.
    InitLayout(5 + 9 + layout.currencyWidth + 12 + layout.priceWidth + 16);
}

QList<printing::RowColumn> TableReceiptManager::columns(bool captions) const
{
    // For captions, the kind and currency columns use a second value of 2 instead of 0; the other
    // columns keep the same value in both cases.
    const int centredOrLeft = captions ? 2 : 0;
    return {{5, 2}, {9, centredOrLeft}, {m_layout.currencyWidth, centredOrLeft},
            {12, 1}, {m_layout.priceWidth, 1}, {16, 1}};
}

void TableReceiptManager::PrintTitle()
{
    const QString number = core::FormatNumberOfDay(Model().Number, Model().Desk, Model().Date.date());
    if (Model().PurchasesOnly) {
        // The centred title is cut to the width, so a long number never spills onto a second line.
        AddLine(Centered(QStringLiteral("DOWÓD ZAKUPU NR ") + number, Width()).left(Width()));
    } else if (Model().SalesOnly) {
        AddLine(Centered(QStringLiteral("DOWÓD SPRZEDAŻY NR ") + number, Width()).left(Width()));
    } else {
        // A mixed transaction's title is split over two centred lines, with the number on the
        // second.
        AddCentered(QStringLiteral("DOWÓD ZAKUPU/SPRZEDAŻY "));
        AddCentered(number);
    }
    PrintCustomer();
}

void TableReceiptManager::PrintCustomer()
{
    // A bearer customer gets a single line and no customer text.
    if (Model().IsBearer) {
        AddLine(QStringLiteral("KLIENT: OKAZICIEL"));
        return;
    }
    AddLine(QStringLiteral("KLIENT:"));
    AddCustomerText();
}

void TableReceiptManager::PrintColumnHeader()
{
    AddItemSeparator();
    AddLine(printing::FormatRow(columns(true), {QStringLiteral("Lp."), QStringLiteral("Rodzaj"), QStringLiteral("Waluta"),
                                                 QStringLiteral("Ilość"), QStringLiteral("Cena"),
                                                 QStringLiteral("Wartość")}));
    AddItemSeparator();
}

void TableReceiptManager::PrintLine(int row, int number)
{
    QString currency = Model().LineCurrency(row);
    // The name and country are trimmed together, so a currency missing from the register adds only
    // a trailing blank after the code.
    if (m_layout.currencyWithName)
        currency += QLatin1Char(' ')
                    + (Model().CurrencyName(row) + QLatin1Char(' ') + Model().CurrencyCountry(row)).trimmed();
    AddLine(printing::FormatRow(
        columns(false), {QString::number(number), LineKindText(Model().LineKind(row)),
                         currency, core::FormatMoneyDotShort(Model().LineQuantity(row)),
                         core::FormatQtyDot(Model().LinePrice(row)), core::FormatMoneyDot(Model().LineValue(row))}));
}

void TableReceiptManager::PrintTotals()
{
    const Money balance = Model().Balance;
    // The amount is right-aligned in 16 characters and the whole line right-aligned to the width.
    // A zero balance prints "0.00" instead of going through the format.
    const QString amount =
        StrPadLeft(balance.isZero() ? QStringLiteral("0.00") : FormatFloatDot(QStringLiteral("###,###,##0.00"), balance.abs()),
                   kAmountWidth, QLatin1Char(' '));
    AddLine(StrPadLeft(PaymentLabel(balance) + amount, Width(), QLatin1Char(' ')));
    for (const QString &line : WrapParts(QStringLiteral("Słownie: ") + AmountInWords(balance.abs()), Width()))
        AddLine(line);
    // The transfer note needs both the layout setting and the transaction's PRZELEW flag.
    if (m_layout.printsTransfer && Model().PaidByTransfer) {
        AddLine(QStringLiteral("ZAPŁACONO PRZELEWEM"));
        AddEmptyLines(1);
    }
    AddEmptyLines(1);
    // The cashier block is the last 30 columns of the line; at 80 columns it is indented by 50.
    // The name is cut to 30 so it stays inside the block.
    const QString indent(Width() - kCashierBlockWidth, QLatin1Char(' '));
    AddLine(indent + StrCenter(QStringLiteral("Kasjer walutowy"), kCashierBlockWidth, QLatin1Char(' ')));
    AddLine(indent + StrCenter(Printing().CashierName(Model().CashierId).left(kCashierBlockWidth), kCashierBlockWidth,
                               QLatin1Char(' ')));
    AddEmptyLines(1);
}

} // namespace wx::trading
