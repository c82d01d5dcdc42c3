/*
 * Builds the narrow voucher: a page 72 wide with the same parts as the A4 voucher, in small fonts,
 * and each line printed over two rows. Unlike the A4 voucher, it works out its own total while
 * printing. The form's beforePrint clears m_sum, then each detail row's beforePrint adds or
 * subtracts that line's value, and the summary lambdas read m_sum. The summary therefore has to
 * print after every detail row of the same run.
 */
#include "src/trading/vouchers/TDowodNReport.h"

#include "src/printing/forms/FormDataField.h"
#include "src/trading/receipts/PaymentTexts.h"
#include "src/trading/receipts/TTransakcjaModel.h"
#include "src/trading/vouchers/VoucherBands.h"
#include "src/trading/vouchers/VoucherTexts.h"

namespace wx::trading {

using namespace printing;
using namespace vouchers;

namespace {

// The side margins are the 3 and 3 of m_form.page below, so boxes that span the page end at 66.
constexpr qreal kWidth = 66; // 72 mm less the side margins
const FormFont kSmall{QString(), 8, false, false};
const FormFont kSmallBold{QString(), 8, true, false};

} // namespace

TDowodNReport::TDowodNReport(const TransactionPrinting &printing) : TransactionVoucher(printing)
{
    m_form.page = {72, 297, false, {3, 5, 3, 5}};
    // Clearing the sum before each print stops a second preview or print from adding onto the
    // previous run's total.
    m_form.beforePrint = [this] { m_sum = Money(); };

    addOfficeBlock(m_form, [this] { return OfficeLines(); }, kSmall);

    FormBand &title = m_form.addBand(BandKind::Title, 16);
    addLines(title, {0, 2, kWidth, 5},
             [this] {
                 // Three centred lines: the trimmed title text, the document title and the date.
                 return QStringList{TitleText().trimmed(), Model().GetDocumentTitle(),
                                    QStringLiteral("z dnia ") + Model().GetDateText()};
             },
             FormAlign::Centre, kBold);

    FormBand &customer = m_form.addBand(BandKind::Title, 6);
    addText(customer, {0, 1, 14, 4}, QStringLiteral("Klient:"), FormAlign::Left, kSmallBold);
    addLines(customer, {14, 1, kWidth - 14, 4}, [this] { return Model().CustomerLines(); }, FormAlign::Left, kSmall);

    FormBand &captions = m_form.addBand(BandKind::ColumnHeader, 6);
    captions.frame = {true, true, false, false};
    addText(captions, {0, 1, 6, 4}, QStringLiteral("Lp."), FormAlign::Left, kSmallBold);
    addText(captions, {6, 1, 26, 4}, QStringLiteral("Operacja / Ilość"), FormAlign::Left, kSmallBold);
    addText(captions, {32, 1, 17, 4}, QStringLiteral("Cena za 1 szt."), FormAlign::Right, kSmallBold);
    addText(captions, {49, 1, 17, 4}, QStringLiteral("Wartość dewiz"), FormAlign::Right, kSmallBold);

    FormBand &line = m_form.addBand(BandKind::Detail, 10);
    // Runs before each detail row prints: a line of kind 1 is subtracted and a line of any other
    // kind is added. Example: values 100.00 of kind 1 and 250.00 of kind 2 leave m_sum at 150.00.
    line.beforePrint = [this](BandPrint &) {
        const Money value = Model().LineValue(Row());
        m_sum = Model().LineKind(Row()) == 1 ? m_sum - value : m_sum + value;
    };
    TrackRow(line);
    addField(line, {0, 0.5, 6, 4}, QStringLiteral("LP"), {}, FormAlign::Left, kSmall);
    // Upper row: the operation text and the currency across the full width after Lp.
    addText(line, {6, 0.5, 60, 4},
            [this] { return LineKindText(Model().LineKind(Row())) + u' ' + Model().LineCurrency(Row()); },
            FormAlign::Left, kSmall);
    // Lower row, at 5, reads as quantity X price = value, in the spans 6 to 28, 28 to 32, 32 to
    // 49, 49 to 52 and 52 to 66.
    addField(line, {6, 5, 22, 4}, QStringLiteral("ILOSC"), QStringLiteral("###,###,##0.##"), FormAlign::Right, kSmall);
    addText(line, {28, 5, 4, 4}, QStringLiteral("X"), FormAlign::Centre, kSmall);
    addField(line, {32, 5, 17, 4}, QStringLiteral("CENA1"), {}, FormAlign::Right, kSmall);
    addText(line, {49, 5, 3, 4}, QStringLiteral("="), FormAlign::Centre, kSmall);
    addField(line, {52, 5, 14, 4}, QStringLiteral("WARTOSC"), QStringLiteral("###,###,##0.00"), FormAlign::Right, kSmall);

    FormBand &summary = m_form.addBand(BandKind::Summary, 40);
    summary.frame.top = true;
    // The label, the figures and the words all read m_sum as the last detail row left it, not
    // Model().Balance.
    addText(summary, {0, 2, 40, 5}, [this] { return VoucherPaymentLabel(m_sum); }, FormAlign::Left, kSmallBold);
    addText(summary, {40, 2, 26, 5}, [this] { return VoucherAmount(m_sum); }, FormAlign::Right, kBold);
    addText(summary, {0, 8, 14, 4}, QStringLiteral("Słownie:"), FormAlign::Left, kSmall);
    addLines(summary, {14, 8, kWidth - 14, 4}, [this] { return QStringList{VoucherAmountInWords(m_sum)}; },
             FormAlign::Left, kSmall);
    addText(summary, {0, 18, 14, 4}, QStringLiteral("Kasjer:"), FormAlign::Left, kSmall);
    addText(summary, {14, 18, kWidth - 14, 4}, [this] { return CashierName(); }, FormAlign::Left, kSmall);
    addText(summary, {0, 23, 14, 4}, QStringLiteral("Nr kasy:"), FormAlign::Left, kSmall);
    addText(summary, {14, 23, 20, 4}, [this] { return QString::number(Model().Desk); }, FormAlign::Left, kSmall);
    // The transfer and cancel notes stay empty when they do not apply, and the band keeps its
    // fixed height of 40.
    addText(summary, {0, 28, kWidth, 4},
            [this] { return Model().PaidByTransfer ? QStringLiteral("ZAPŁACONO PRZELEWEM") : QString(); },
            FormAlign::Left, kSmallBold);
    addText(summary, {0, 33, kWidth, 4},
            [this] { return Model().HasCancelled ? QStringLiteral("!!! OPERACJA ANULOWANA !!!") : QString(); },
            FormAlign::Centre, kSmallBold);

    // The footer text prints in its own summary band, after the amounts.
    FormBand &footer = m_form.addBand(BandKind::Summary, 5);
    addLines(footer, {0, 1, kWidth, 4}, [this] { return FooterLines(); }, FormAlign::Centre, kSmall);

    // Added last. Its text and whether it prints come from RodoHtml and NotBearer at print time.
    addRodoBand(m_form, [this] { return RodoHtml(); }, [this] { return NotBearer(); });
}

} // namespace wx::trading
