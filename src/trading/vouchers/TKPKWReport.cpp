/*
 * Builds the banded form of the KP/KW cash document from a single table row. The constructor lays
 * out a title band and one detail band, whose labels read the row through Text when the form
 * draws. SetDataSet keeps only the first row of its copy and points the form's rows at it, so the
 * detail band prints once, or not at all when the table is empty.
 */
#include "src/trading/vouchers/TKPKWReport.h"

#include "src/printing/RowSetRows.h"
#include "src/trading/vouchers/VoucherBands.h"
#include "src/trading/vouchers/VoucherTexts.h"

namespace wx::trading {

using namespace printing;
using namespace vouchers;

TKPKWReport::TKPKWReport(CashierNames cashierName) : m_cashierName(std::move(cashierName))
{
    addOfficeBlock(m_form, [] { return VoucherOfficeBlock(); });

    FormBand &title = m_form.addBand(BandKind::Title, 18);
    addText(title, {0, 4, 190, 6}, [this] { return Title(); }, FormAlign::Centre, kTitleFont);
    addText(title, {0, 11, 190, 5}, [this] { return QStringLiteral("Data transakcji: ") + Text(QStringLiteral("DATA")); },
            FormAlign::Centre);

    FormBand &detail = m_form.addBand(BandKind::Detail, 36);
    detail.frame = {true, true, false, false};
    addText(detail, {0, 3, 40, 5}, QStringLiteral("Opis transakcji:"), FormAlign::Left, kBold);
    addLines(detail, {40, 3, 150, 5}, [this] { return QStringList{Text(QStringLiteral("OPIS"))}; });
    addText(detail, {0, 10, 40, 5}, QStringLiteral("Kwota transakcji:"), FormAlign::Left, kBold);
    // The amount goes through a grouped two-decimal mask with the "zł" suffix, read from the same
    // row as the other labels.
    addText(detail, {40, 10, 60, 5}, [this] { return Text(QStringLiteral("KWOTA"), QStringLiteral("###,###,##0.00 zł")); },
            FormAlign::Left, kBold);
    addText(detail, {0, 19, 20, 5}, QStringLiteral("Nr kasy:"));
    addText(detail, {20, 19, 20, 5}, [this] { return Text(QStringLiteral("NRKASY")); });
    addText(detail, {100, 19, 20, 5}, QStringLiteral("Kasjer:"));
    addText(detail, {120, 19, 70, 5}, [this] {
        // Takes the cashier from NRKASJERA; without a name lookup the field stays empty.
        return m_cashierName ? m_cashierName(cellValue(m_table, 0, QStringLiteral("NRKASJERA")).toInt()) : QString();
    });
    addText(detail, {0, 27, 190, 5},
            [this] { return CancelledBanner(m_table, QStringLiteral("!!! DOKUMENT ANULOWANY !!!")); },
            FormAlign::Centre, kBold);
}

TKPKWReport::~TKPKWReport() = default;

void TKPKWReport::SetDataSet(const db::RowSet &table)
{
    m_table = table;
    // Every row after the first is dropped, because the detail band prints once per row and the
    // document must appear only once.
    while (m_table.rowCount() > 1)
        m_table.removeRow(m_table.rowCount() - 1);
    m_rows = std::make_unique<core::RowSetRows>(m_table);
    m_form.rows = m_rows.get();
}

QString TKPKWReport::Text(const QString &field, const QString &format) const
{
    return cellText(m_table, 0, field, format);
}

QString TKPKWReport::Title() const
{
    // RODZAJ 1 makes a KP; any other value gives a KW, including a missing cell, since an invalid
    // value converts to 0.
    const bool in = cellValue(m_table, 0, QStringLiteral("RODZAJ")).toInt() == 1;
    QString title = in ? QStringLiteral("DOWÓD WPŁATY - KP ") : QStringLiteral("DOWÓD WYPŁATY - KW ");
    // The number reads NRTRANS, "/ ", NRKASY, "/", DATA, so it starts with the transaction, unlike
    // the currency voucher, which starts with the desk.
    title += Text(QStringLiteral("NRTRANS")) + QStringLiteral("/ ") + Text(QStringLiteral("NRKASY")) + u'/' +
             Text(QStringLiteral("DATA"));
    // With DEPOZYT 1 a deposit note is added that depends on the direction: money paid in is a
    // return from the deposit, and money paid out goes into it.
    if (cellValue(m_table, 0, QStringLiteral("DEPOZYT")).toInt() == 1)
        title += in ? QStringLiteral(" /ZWROT Z DEPOZYTU/") : QStringLiteral(" /WPŁATA DO DEPOZYTU/");
    return title;
}

} // namespace wx::trading
