/*
 * Builds the A4 voucher's layout once, in the constructor, as bands whose texts are lambdas. Each
 * value is therefore read from the current model when the form prints, not when it is built.
 * Positions sit in a frame 190 wide that is split into columns. The detail band prints a line at a
 * time, with Row() giving the row. The amount to pay comes from the model's Balance, not from a
 * sum of the rows.
 */
#include "src/trading/vouchers/TDowodB5Report.h"

#include "src/trading/receipts/TTransakcjaModel.h"
#include "src/trading/vouchers/VoucherBands.h"
#include "src/trading/vouchers/VoucherTexts.h"

namespace wx::trading {

using namespace printing;
using namespace vouchers;

TDowodB5Report::TDowodB5Report(const TransactionPrinting &printing) : TransactionVoucher(printing)
{
    addOfficeBlock(m_form, [this] { return OfficeLines(); });

    FormBand &title = m_form.addBand(BandKind::Title, 22);
    // The title text and the document title are joined with no separator. The cancel line below
    // stays empty unless the transaction is cancelled.
    addText(title, {0, 4, 190, 6}, [this] { return TitleText() + Model().GetDocumentTitle(); },
            FormAlign::Centre, kTitleFont);
    addText(title, {0, 11, 190, 5}, [this] { return QStringLiteral("z dnia ") + Model().GetDateText(); },
            FormAlign::Centre);
    addText(title, {0, 16, 190, 5},
            [this] { return Model().HasCancelled ? QStringLiteral("!!! OPERACJA ANULOWANA !!!") : QString(); },
            FormAlign::Centre, kBold);

    FormBand &customer = m_form.addBand(BandKind::Title, 8);
    addText(customer, {0, 1, 20, 5}, QStringLiteral("Klient:"), FormAlign::Left, kBold);
    addLines(customer, {20, 1, 170, 5}, [this] { return Model().CustomerLines(); });

    FormBand &captions = m_form.addBand(BandKind::ColumnHeader, 7);
    captions.frame = {true, true, false, false};
    addText(captions, {0, 1, 10, 5}, QStringLiteral("Lp."), FormAlign::Left, kBold);
    // This caption spans both the kind text (10 to 30) and the currency name (30 to 70) of the
    // detail band.
    addText(captions, {10, 1, 60, 5}, QStringLiteral("Waluta / Artykuł"), FormAlign::Left, kBold);
    addText(captions, {70, 1, 35, 5}, QStringLiteral("Ilość dewiz"), FormAlign::Right, kBold);
    addText(captions, {105, 1, 45, 5}, QStringLiteral("Cena dewiz za 1 szt."), FormAlign::Right, kBold);
    addText(captions, {150, 1, 40, 5}, QStringLiteral("Wartość dewiz"), FormAlign::Right, kBold);

    FormBand &line = m_form.addBand(BandKind::Detail, 6);
    // Ties the band to the row counter that Row() reads in the lambdas below.
    TrackRow(line);
    // LP, ILOSC, CENA1 and WARTOSC are data fields. Only the quantity and the value get a display
    // mask here, and LP is switched to left alignment.
    addField(line, {0, 0.5, 10, 5}, QStringLiteral("LP")).align = FormAlign::Left;
    addText(line, {10, 0.5, 20, 5}, [this] { return KindColumn(Row()); });
    addText(line, {30, 0.5, 40, 5}, [this] { return Model().CurrencyName(Row()); });
    addField(line, {70, 0.5, 35, 5}, QStringLiteral("ILOSC"), QStringLiteral("###,###,##0.##"));
    addField(line, {105, 0.5, 45, 5}, QStringLiteral("CENA1"));
    addField(line, {150, 0.5, 40, 5}, QStringLiteral("WARTOSC"), QStringLiteral("###,###,##0.00"));

    FormBand &summary = m_form.addBand(BandKind::Summary, 30);
    summary.frame.top = true;
    // The label, the figures and the words all read Model().Balance, not a sum of the printed
    // rows.
    addText(summary, {0, 3, 60, 5}, [this] { return VoucherPaymentLabel(Model().Balance); }, FormAlign::Left, kBold);
    addText(summary, {60, 3, 40, 5}, [this] { return VoucherAmount(Model().Balance); }, FormAlign::Right, kBold);
    addText(summary, {0, 9, 20, 5}, QStringLiteral("Słownie:"));
    addLines(summary, {20, 9, 170, 5}, [this] { return QStringList{VoucherAmountInWords(Model().Balance)}; });
    addText(summary, {0, 17, 15, 5}, QStringLiteral("Kasa:"));
    addText(summary, {15, 17, 20, 5}, [this] { return QString::number(Model().Desk); });
    addText(summary, {100, 17, 35, 5}, QStringLiteral("Kasjer walutowy:"));
    addText(summary, {135, 17, 55, 5}, [this] { return CashierName(); });
    addText(summary, {0, 23, 190, 5},
            [this] { return Model().PaidByTransfer ? QStringLiteral("ZAPŁACONO PRZELEWEM") : QString(); },
            FormAlign::Left, kBold);

    // A second summary band, so the footer text prints after the amounts.
    FormBand &footer = m_form.addBand(BandKind::Summary, 6);
    addLines(footer, {0, 1, 190, 5}, [this] { return FooterLines(); }, FormAlign::Centre);

    // Added last, after the footer. Its text and whether it prints come from RodoHtml and
    // NotBearer at print time.
    addRodoBand(m_form, [this] { return RodoHtml(); }, [this] { return NotBearer(); });
}

} // namespace wx::trading
