/*
 * Builds the texts the vouchers share: the office block, from the identification lines and
 * optional settings lines, and the balance as a label, in figures and in words.
 */
#include "src/trading/vouchers/VoucherTexts.h"

#include "lib/base/AmountInWords.h"
#include "lib/base/NumberFormat.h"
#include "src/core/office/OfficeHeaderLines.h"
#include "src/core/settings/TAppParams.h"
#include "src/trading/receipts/PaymentTexts.h"

namespace wx::trading {

QStringList VoucherOfficeBlock(const core::TAppParams *params)
{
    QStringList lines;
    // Identification lines are kept even when empty. Settings lines are skipped when they hold
    // only whitespace, but a kept line is added untrimmed.
    for (const QString &line : core::OfficeIdentification().HeaderLines())
        lines << line;
    if (params) {
        for (const int code : {core::param::kDocumentHeaderLine1, core::param::kDocumentHeaderLine2,
                               core::param::kDocumentHeaderLine3, core::param::kDocumentHeaderLine4}) {
            const QString line = params->Param(code).GetAsString();
            if (!line.trimmed().isEmpty())
                lines << line;
        }
    }
    return lines;
}

QString VoucherPaymentLabel(Money balance)
{
    // The receipts' texts; a voucher puts a colon before its amount.
    const QString label = PaymentLabel(balance).trimmed();
    // The colon is added only for a nonzero balance; at zero the trimmed label stands on its own.
    return balance.isZero() ? label : label + u':';
}

QString VoucherAmount(Money balance)
{
    // The sign is dropped because the label carries the direction, so a balance of -150 prints as
    // 150.00.
    return FormatFloatDot(QStringLiteral("###,###,##0.00"), balance.abs());
}

QString VoucherAmountInWords(Money balance)
{
    return AmountInWords(balance.abs());
}

} // namespace wx::trading
