#include "lib/fiscal/drivers/DriverFormats.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/NumberFormat.h"
#include "lib/base/RegionalSettings.h"
#include "lib/fiscal/TReceipt.h"

#include <QRegularExpression>

#include <algorithm>

namespace wx::fiscal {

std::int64_t Power10(int exponent)
{
    std::int64_t result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

int ExtraPriceDecimals(double price)
{
    const QString text = formatNumber(QStringLiteral("0.######"), price);
    const qsizetype separator = text.indexOf(RegionalSettings::current().decimalSeparator);
    if (separator < 0)
        return 0;
    const auto decimals = static_cast<int>(text.size() - separator - 1);
    return decimals > 2 ? decimals - 2 : 0;
}

PrinterSaleLine ScaleForPrinter(const TReceiptLine &line)
{
    const std::int64_t scale = Power10(ExtraPriceDecimals(line.Price()));
    PrinterSaleLine scaled;
    scaled.lot = std::max(1, line.Multiplier()) * scale;
    scaled.quantity = line.Quantity().toDouble() / static_cast<double>(scaled.lot);
    scaled.price = line.Price() * static_cast<double>(scale);
    scaled.lotUnit = (scaled.lot == 1 ? QString() : QString::number(scaled.lot)) + QStringLiteral("szt");
    return scaled;
}

ReceiptOutcome SettleUnconfirmedReceiptEnd(std::optional<int> lastReceiptBefore, const PrinterStateAfterEnd &state)
{
    if (!state.answered)
        return ReceiptOutcome::Unknown;
    if (state.receiptOpen)
        return ReceiptOutcome::NotPrinted;
    if (!lastReceiptBefore || !state.lastReceipt)
        return ReceiptOutcome::Unknown;
    return *state.lastReceipt > *lastReceiptBefore ? ReceiptOutcome::Printed : ReceiptOutcome::NotPrinted;
}

Money SignedBalance(const TReceipt &receipt)
{
    Money balance;
    for (const auto &line : receipt.Lines()) {
        if (line->IsPurchase())
            balance -= line->Value();
        else
            balance += line->Value();
    }
    return balance;
}

namespace {

constexpr NumberSeparators kConfirmationSeparators{QChar(u'.'), QChar(u' ')};

} // namespace

QString FormatConfirmationNumber(const QString &mask, Money value)
{
    return formatNumber(mask, value, kConfirmationSeparators);
}

QString FormatConfirmationNumber(const QString &mask, double value)
{
    return formatNumber(mask, value, kConfirmationSeparators);
}

QString ConfirmationPrice(const TReceiptLine &line)
{
    const QString price = FormatConfirmationNumber(QStringLiteral("0.00####"), line.Price());
    return line.Multiplier() > 1 ? price + QStringLiteral(" za ") + line.Unit() : price;
}

QString FormatConfirmationDate(const QDateTime &date)
{
    RegionalSettings settings = RegionalSettings::current();
    settings.dateSeparator = QLatin1Char('-');
    return formatShortDate(date.date(), settings);
}

QString SerialDeviceName(const QString &port)
{
    static const QRegularExpression comPort(QStringLiteral("^COM([1-9][0-9]*)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = comPort.match(port.trimmed());
    if (!match.hasMatch())
        return port;
    return QStringLiteral("/dev/ttyS") + QString::number(match.captured(1).toInt() - 1);
}

QStringList FooterLines(const QString &text)
{
    if (text.isEmpty())
        return {};
    return text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
}

} // namespace wx::fiscal
