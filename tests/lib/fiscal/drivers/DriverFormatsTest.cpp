// What both drivers compute alike: the price scaling in either regional format,
// the signed balance, what an unconfirmed receipt end came to and the serial
// device of an older port name.
#include "DriverFixture.h"

#include "lib/fiscal/drivers/DriverFormats.h"

using namespace wx;
using namespace wx::fiscal;
using namespace wx::fiscal::test;

namespace {

TEST(ExtraPriceDecimals, DecimalsBeyondTwoInEitherRegionalFormat)
{
    // This copy of the Polish settings uses a dot for decimals and a comma for thousands, so every
    // case runs under both formats.
    RegionalSettings dot = RegionalSettings::polish();
    dot.decimalSeparator = QLatin1Char('.');
    dot.thousandSeparator = QLatin1Char(',');
    for (const RegionalSettings &settings : {RegionalSettings::polish(), dot}) {
        SCOPED_TRACE(settings.decimalSeparator.toLatin1());
        // The pinned settings hold for this loop pass, so ExtraPriceDecimals reads them.
        PinnedRegionalSettings pinned(settings);
        // The expected count is the number of decimals beyond two: 4.2315 has four, so 2; 0.0275
        // gives 2; 0.123 gives 1; 0.000001 gives 4. Whole prices and prices with one or two
        // decimals give 0.
        const std::pair<double, int> cases[] = {{4.25, 0}, {4.2, 0}, {100, 0}, {1234.5, 0}, {0.0275, 2},
                                                {4.2315, 2}, {0.123, 1}, {0.000001, 4}, {1000.0, 0}};
        for (const auto &[price, k] : cases)
            EXPECT_EQ(ExtraPriceDecimals(price), k) << price;
    }
    // Power10(n) is ten to the n, and 1 for zero.
    EXPECT_EQ(Power10(0), 1);
    EXPECT_EQ(Power10(4), 10000);
}

TEST(SignedBalance, PurchasesCountAgainstSales)
{
    TReceipt receipt;
    receipt.AddLine(line("EUR", "10", 4.5, "45.00"));
    receipt.AddLine(line("USD", "10", 4, "40.00", true));
    // Purchases subtract: a 45.00 sale less a 40.00 purchase is 5.00, and another 10.00 purchase
    // makes it -5.00.
    EXPECT_EQ(SignedBalance(receipt), *Money::parse(u"5.00"));
    receipt.AddLine(line("GBP", "10", 1, "10.00", true));
    EXPECT_EQ(SignedBalance(receipt), *Money::parse(u"-5.00"));
}

TEST(SettleUnconfirmedReceiptEnd, OnlyAReceiptNumberThatMovedOnMeansPrinted)
{
    using O = ReceiptOutcome;
    // before is the receipt number read before the end. after is the printer's later answer:
    // whether it answered, whether a receipt is still open, and the number it reads now. Only a
    // closed receipt whose number moved on from a known one counts as printed. An open receipt or
    // an unchanged number is not printed; any other case is unknown.
    const struct {
        const char *name;
        std::optional<int> before;
        PrinterStateAfterEnd after;
        ReceiptOutcome outcome;
    } cases[] = {
        {"numbered on", 41, {true, false, 42}, O::Printed},
        {"same number", 41, {true, false, 41}, O::NotPrinted},
        {"still open", 41, {true, true, std::nullopt}, O::NotPrinted},
        {"still open, no number before", std::nullopt, {true, true, std::nullopt}, O::NotPrinted},
        {"no answer", 41, {false, false, std::nullopt}, O::Unknown},
        {"closed, number unread", 41, {true, false, std::nullopt}, O::Unknown},
        {"closed, no number before", std::nullopt, {true, false, 42}, O::Unknown},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SettleUnconfirmedReceiptEnd(c.before, c.after), c.outcome) << c.name;
}

TEST(SerialDeviceName, ComPortsAreTheirLinuxDevices)
{
    // COMn becomes /dev/ttyS(n-1) whatever the case of the letters. COM0, a device path and an
    // empty name come back as given.
    const std::pair<const char *, const char *> cases[] = {
        {"COM1", "/dev/ttyS0"}, {"COM4", "/dev/ttyS3"},     {"com12", "/dev/ttyS11"},
        {"COM0", "COM0"},       {"/dev/ttyUSB0", "/dev/ttyUSB0"}, {"", ""}};
    for (const auto &[port, device] : cases)
        EXPECT_EQ(SerialDeviceName(QString::fromLatin1(port)), QString::fromLatin1(device)) << port;
}

TEST(ConfirmationFormats, DotDecimalsBlankThousandsAndDashedDate)
{
    PinnedRegionalSettings polish;
    // Even under Polish settings the number has a dot for decimals and blanks between thousands.
    EXPECT_EQ(FormatConfirmationNumber(QStringLiteral("###,###,##0.00"), *Money::parse(u"1234567.5")), "1 234 567.50");
    EXPECT_EQ(FormatConfirmationNumber(QStringLiteral("0.00####"), 4.2315), "4.2315");
    RegionalSettings slashed = RegionalSettings::polish();
    slashed.shortDateFormat = QStringLiteral("dd/MM/yyyy");
    slashed.dateSeparator = QLatin1Char('.');
    PinnedRegionalSettings pinned(slashed);
    // The date comes out day-month-year with dashes, ignoring the pinned slashed format and dot
    // separator.
    EXPECT_EQ(FormatConfirmationDate(QDateTime(QDate(2026, 3, 5), QTime(9, 0))), "05-03-2026");
    // The footer splits at CRLF and LF alike, and an empty footer gives no lines.
    EXPECT_EQ(FooterLines(QStringLiteral("a\r\nb\nc")), (QStringList{"a", "b", "c"}));
    EXPECT_TRUE(FooterLines({}).isEmpty());
}

} // namespace
