/*
 * Builds the landscape banded remanent forms. RemanentForm makes the page header, the title, the
 * column header, detail and summary bands, and the two summary blocks, while each subclass sets
 * the band heights and lays out its columns in addColumns. Data arrives through successive
 * SetDataSet calls whose order gives their meaning. The first call is the main table behind the
 * detail rows and column sums, the second the PLN row, and the third and fourth the bank and
 * non-bank payments, each drawn as a section in the summary band. Summary cells hold functions
 * that read m_main and m_pln when called, so data set after the bands were built still appears.
 */
#include "src/reports/RemanentForms.h"

#include "lib/base/NumberFormat.h"
#include "src/printing/RowSetRows.h"
#include "src/printing/forms/FormShape.h"
#include "src/reports/MoneyColumn.h"
#include "src/reports/ReportFormParts.h"

namespace wx::reports {

namespace {

using printing::BandKind;
using printing::FormAlign;
using printing::FormBand;
using printing::FormBox;

// The mask for detail cells and column sums; the summary blocks use FormatAmountDot instead.
const QString kMask = QStringLiteral("###,###,##0.00");
// The height of one text line in the form's units; every vertical offset below is a multiple of
// it, sometimes plus 1.
constexpr qreal kLine = 5;
constexpr qreal kLabelWidth = 55, kAmountWidth = 30;
// The RODZAJ value that counts a non-bank row as an outflow; every other kind counts as supply.
constexpr int kOutflowKind = 6;

Money sumOf(const db::RowSet &rows, const QString &field)
{
    Money sum;
    for (int row = 0; row < rows.rowCount(); ++row)
        sum += MoneyOf(rows.value(row, field));
    return sum;
}

} // namespace

RemanentForm::RemanentForm(const core::TAppParams &params, QString summaryTitle, QString plnTitle)
    : m_summaryTitle(std::move(summaryTitle)), m_plnTitle(std::move(plnTitle))
{
    page.landscape = true;
    setFont(QStringLiteral("Arial"), 7);
    // The printed width is read once after the page is set to landscape, and the header, title and
    // footer all use it.
    m_width = FormPrintedWidth(*this);
    FormPageHeader(*this, params, m_width);
    m_title = FormTitleBand(*this, m_width);
}

RemanentForm::~RemanentForm() = default;

void RemanentForm::build(qreal detailHeight, qreal sumsHeight)
{
    // The column header is one unit taller than a detail row, for example 6 for a detail row 5
    // high.
    FormBand &header = addBand(BandKind::ColumnHeader, detailHeight + 1);
    header.frame.bottom = true;
    FormBand &detail = addBand(BandKind::Detail, detailHeight);
    m_summary = &addBand(BandKind::Summary, sumsHeight);
    m_summary->frame.top = true;
    addColumns(header, detail, *m_summary);
    // The summary blocks start 3 below the band's sum rows: at 9 for TRapRemanentForm (sums 6) and
    // at 19 for TRapRemanentV2Form (sums 16).
    addSummaries(sumsHeight + 3);
    FormPageFooter(*this, m_width);
}

QString RemanentForm::rowAmount(const QString &field) const
{
    // With no row source yet, or with a Null value, the cell stays blank instead of showing zero.
    const QVariant value = rows ? rows->value(field) : QVariant();
    return value.isNull() ? QString() : formatNumber(kMask, MoneyOf(value));
}

QString RemanentForm::sumText(const QString &field) const
{
    return formatNumber(kMask, Sum(field));
}

Money RemanentForm::Sum(const QString &field) const
{
    // Sums run over every row of m_main at the moment they are called, whichever row the detail
    // band is on.
    return sumOf(m_main, field);
}

Money RemanentForm::Pln(const QString &field) const
{
    // Only the first row of the PLN set is read; an empty set gives zero.
    return m_pln.rowCount() > 0 ? MoneyOf(m_pln.value(0, field)) : Money();
}

void RemanentForm::addSummaries(qreal top)
{
    FormBand &band = *m_summary;
    // Each call captures one field name and returns the text function for that summary line.
    const auto sum = [this](const char *field) {
        return [this, field] { return FormatAmountDot(Sum(QLatin1String(field))); };
    };
    // The PLN block starts one block width plus a gap to the right: 55 + 30 + 10 = 95.
    const qreal plnLeft = kLabelWidth + kAmountWidth + 10;
    FormCaption(band, {0, top, kLabelWidth + kAmountWidth, kLine}, m_summaryTitle).font.bold = true;
    FormCaption(band, {plnLeft, top, kLabelWidth + kAmountWidth, kLine}, m_plnTitle).font.bold = true;
    const std::pair<const char *, std::function<QString()>> currencies[] = {
        {"Wartość początkowa dewiz", sum("BOW")},
        {"Wartość zakupu dewiz:", sum("ZAKW")},
        {"Wartość wpłat dewiz", sum("PRZW")},
        {"Koszt sprzedaży:", sum("KOSZT_SPRZEDAZ")},
        {"Wartość wypłat dewiz:", sum("ROZW")},
        {"Wartość końcowa dewiz:", sum("BZW")},
        {"Wartość sprzedaży dewiz:", sum("SPRW")},
        {"Prowizja ze sprzedaży dewiz:", sum("PROWIZJA_SPRZEDAZ")},
        {"Prowizja z wymiany dewiz:", sum("PROWIZJA_INNE")},
        {"Prowizja razem:",
         [this] { return FormatAmountDot(Sum(QStringLiteral("PROWIZJA_SPRZEDAZ")) + Sum(QStringLiteral("PROWIZJA_INNE"))); }},
    };
    // Lines start one unit below the bold block title, at top + 6, each 5 further down.
    qreal y = top + kLine + 1;
    for (const auto &[caption, text] : currencies) {
        FormCaption(band, {0, y, kLabelWidth, kLine}, QString::fromUtf8(caption));
        FormComputed(band, {kLabelWidth, y, kAmountWidth, kLine}, text, FormAlign::Right);
        y += kLine;
    }
    // An empty PLN query leaves the PLN figures blank.
    const auto pln = [this](std::function<Money()> figure) {
        return [this, figure] { return m_pln.rowCount() > 0 ? FormatAmountDot(figure()) : QString(); };
    };
    const auto plnField = [this](const char *field) { return [this, field] { return Pln(QLatin1String(field)); }; };
    // The last line adds the PLN closing balance BZ to the summed closing value BZW of the
    // currencies.
    const std::pair<const char *, std::function<QString()>> plnLines[] = {
        {"Wartość początkowa dewiz", pln(plnField("BO"))},
        {"Inne przychody ", pln(plnField("PRZ"))},
        {"Inne rozchody", pln(plnField("ROZ"))},
        {"Zakup dewiz:", pln(plnField("ZAK"))},
        {"Sprzedaż dewiz:", pln(plnField("SPR"))},
        {"Wartość końcowa PLN:", pln(plnField("BZ"))},
        {"Wartość całkowita:", pln([this] { return Pln(QStringLiteral("BZ")) + Sum(QStringLiteral("BZW")); })},
    };
    qreal plnY = top + kLine + 1;
    for (const auto &[caption, text] : plnLines) {
        FormCaption(band, {plnLeft, plnY, kLabelWidth, kLine}, QString::fromUtf8(caption));
        FormComputed(band, {plnLeft + kLabelWidth, plnY, kAmountWidth, kLine}, text, FormAlign::Right);
        plnY += kLine;
    }
    // The sections' column labels, at the top of the PLN summary.
    const qreal left = 2 * plnLeft;
    // The sections sit in a third block at 2 × 95 = 190, to the right of the PLN summary.
    FormCaption(band, {left, top, 20, kLine}, QStringLiteral("Waluta"));
    FormCaption(band, {left + 20, top, 35, kLine}, QStringLiteral("Odprowadzenia"), FormAlign::Right);
    FormCaption(band, {left + 55, top, 35, kLine}, QStringLiteral("Zasilenia"), FormAlign::Right);
    // Sections added later start right under these labels and move m_sectionTop down as they grow.
    m_sectionTop = top + kLine + 1;
    // The band takes the longer of the two blocks: the currency block has ten lines and the PLN
    // block seven.
    band.height = std::max(y, plnY) + 1;
}

void RemanentForm::addSection(const QString &heading, const QList<std::tuple<QString, Money, Money>> &lines)
{
    // An empty list adds neither heading nor frame, so the next section takes its place.
    if (lines.isEmpty())
        return;
    FormBand &band = *m_summary;
    const qreal left = 2 * (kLabelWidth + kAmountWidth + 10);
    FormCaption(band, {left, m_sectionTop, 90, kLine}, heading, FormAlign::Centre);
    // The frame around the heading is 90 wide: the currency column of 20 plus two amount columns
    // of 35.
    auto &frame = band.add<printing::FormShape>({left, m_sectionTop, 90, kLine});
    frame.shape = printing::FormShape::Shape::Frame;
    m_sectionTop += kLine;
    for (const auto &[currency, outflow, supply] : lines) {
        FormCaption(band, {left, m_sectionTop, 20, kLine}, currency);
        FormCaption(band, {left + 20, m_sectionTop, 35, kLine}, FormatAmountDot(outflow), FormAlign::Right);
        FormCaption(band, {left + 55, m_sectionTop, 35, kLine}, FormatAmountDot(supply), FormAlign::Right);
        m_sectionTop += kLine;
    }
    // The band only grows, so a short section never cuts the longer summary blocks.
    band.height = std::max(band.height, m_sectionTop + 1);
}

void RemanentForm::SetTitle(const QString &title)
{
    // Changes the caption of the title band made in the constructor.
    m_title->caption = title;
}

void RemanentForm::SetDataSet(const db::RowSet &data)
{
    // The call count, not the data, decides what a set means, so callers pass main, PLN, bank and
    // non-bank in that order; a fifth or later call does nothing.
    switch (++m_calls) {
    case 1:
        m_main = data;
        m_rows = std::make_unique<core::RowSetRows>(m_main, QStringLiteral("memRemanent"));
        // The row source reads m_main, the member this form keeps, rather than the caller's set.
        rows = m_rows.get();
        break;
    case 2:
        m_pln = data;
        break;
    case 3: {
        QList<std::tuple<QString, Money, Money>> lines;
        for (int row = 0; row < data.rowCount(); ++row)
            lines.append({data.value(row, QStringLiteral("WALUTA")).toString(),
                          MoneyOf(data.value(row, QStringLiteral("WYPLATY"))),
                          MoneyOf(data.value(row, QStringLiteral("WPLATY")))});
        // In the bank section WYPLATY shows as the outflow and WPLATY as the supply.
        addSection(QStringLiteral("Wpłaty/wypłaty bankowe (do PZKAN)"), lines);
        break;
    }
    case 4: {
        // Rows are grouped by currency in order of first appearance. For example, USD of kind 6
        // with 100 and USD of another kind with 40 give one USD line with outflow 100 and supply
        // 40.
        m_nonBank.clear();
        for (int row = 0; row < data.rowCount(); ++row) {
            const QString currency = data.value(row, QStringLiteral("WALUTA")).toString();
            auto found = std::find_if(m_nonBank.begin(), m_nonBank.end(),
                                      [&](const TNonBankSummaryData &d) { return d.currency == currency; });
            if (found == m_nonBank.end())
                found = m_nonBank.insert(m_nonBank.end(), TNonBankSummaryData{currency, {}, {}});
            const Money quantity = MoneyOf(data.value(row, QStringLiteral("ILOSC")));
            if (data.value(row, QStringLiteral("RODZAJ")).toInt() == kOutflowKind)
                found->outflow += quantity;
            else
                found->supply += quantity;
        }
        QList<std::tuple<QString, Money, Money>> lines;
        for (const TNonBankSummaryData &d : m_nonBank)
            lines.append({d.currency, d.outflow, d.supply});
        addSection(QStringLiteral("Wpłaty/wypłaty pozabankowe"), lines);
        break;
    }
    default:
        break;
    }
}

TRapRemanentForm::TRapRemanentForm(const core::TAppParams &params)
    : RemanentForm(params, QStringLiteral("Podsumowanie walut"), QStringLiteral("Podsumowanie PLN"))
{
    // build runs here, in the subclass constructor, so its call to addColumns reaches this class's
    // layout: detail rows one line high, sums one line plus 1.
    build(kLine, kLine + 1);
}

void TRapRemanentForm::addColumns(FormBand &header, FormBand &detail, FormBand &sums)
{
    const struct {
        const char *field, *caption;
        bool summed;
    } columns[] = {
        {"BO", "Stan początkowy", false},       {"BOW", "Wartość początkowa", true},
        {"PRZYCHOD", "Przychody", false},       {"PRZYCHODW", "Wartość przychodów", true},
        {"ROZCHOD", "Rozchody", false},         {"ROZCHODW", "Wartość rozchodów", true},
        {"KOSZT", "Koszt rozchodu", true},      {"PROWIZJA", "Prowizja", true},
        {"BZW", "Wartość końcowa", true},       {"BZ", "Stan końcowy", false},
    };
    const qreal first = 15;
    // Ten amount columns share equally the width left of the 15-wide currency column.
    const qreal step = (Width() - first) / std::size(columns);
    FormCaption(header, {0, 0, first, kLine}, QStringLiteral("Waluta"));
    FormField(detail, {0, 0, first, kLine}, QStringLiteral("WALUTA"));
    qreal x = first;
    for (const auto &c : columns) {
        const QString name = QLatin1String(c.field);
        FormCaption(header, {x, 0, step, kLine}, QString::fromUtf8(c.caption), FormAlign::Right);
        FormComputed(detail, {x, 0, step, kLine}, [this, name] { return rowAmount(name); }, FormAlign::Right);
        // Only columns marked summed get a total; the quantity columns have none.
        if (c.summed)
            FormComputed(sums, {x, 1, step, kLine}, [this, name] { return sumText(name); }, FormAlign::Right);
        x += step;
    }
}

TRapRemanentV2Form::TRapRemanentV2Form(const core::TAppParams &params)
    : RemanentForm(params, QStringLiteral("Podsumowanie walut w kasie"), QStringLiteral("Podsumowanie PLN w kasie"))
{
    // Two-line detail rows (quantity above value) and three sum rows.
    build(2 * kLine, 3 * kLine + 1);
}

void TRapRemanentV2Form::addColumns(FormBand &header, FormBand &detail, FormBand &sums)
{
    // Each column: the quantity row's caption and field, the value row's; the
    // sums under the value row, and those of KOSZT and PROWIZJA in a third row.
    const struct {
        const char *quantityCaption, *quantityField, *valueCaption, *valueField;
        const char *quantitySum, *extraSum;
    } columns[] = {
        {"Stan początkowy", "BO", "Wartość początkowa", "BOW", nullptr, nullptr},
        {"Zakup", "ZAK", "Zakup w PLN", "ZAKW", nullptr, nullptr},
        {"Wpłaty", "PRZ", "Wpłaty w PLN", "PRZW", nullptr, nullptr},
        {"Sprzedaż", "SPR", "Sprzedaż w PLN", "SPRW", nullptr, nullptr},
        {"Wypłaty", "ROZ", "Wypłaty w PLN", "ROZW", nullptr, nullptr},
        {"Koszt sprzedaży", "KOSZT_SPRZEDAZ", "Koszt  wypłat", "KOSZT_INNE", "KOSZT_SPRZEDAZ", "KOSZT"},
        {"Prowizja", "PROWIZJA_SPRZEDAZ", "Prowizja z wymiany", "PROWIZJA_INNE", "PROWIZJA_SPRZEDAZ", "PROWIZJA"},
        {"Stan na kontach", "SALDO_KONT", "Stan na kontach PLN", "SALDO_KONT_WART", nullptr, nullptr},
        {"Stan w kasie", "BZ", "Wartość w PLN", "BZW", nullptr, nullptr},
    };
    const qreal first = 15;
    // Nine data columns plus the Razem column, so the width after the currency column is split
    // into ten.
    const qreal step = (Width() - first) / (std::size(columns) + 1);
    FormCaption(header, {0, 0, first, kLine}, QStringLiteral("Waluta"));
    FormField(detail, {0, 0, first, kLine}, QStringLiteral("WALUTA"));
    qreal x = first;
    for (const auto &c : columns) {
        const QString quantity = QLatin1String(c.quantityField), value = QLatin1String(c.valueField);
        FormCaption(header, {x, 0, step, kLine}, QString::fromUtf8(c.quantityCaption), FormAlign::Right);
        FormCaption(header, {x, kLine, step, kLine}, QString::fromUtf8(c.valueCaption), FormAlign::Right);
        FormComputed(detail, {x, 0, step, kLine}, [this, quantity] { return rowAmount(quantity); }, FormAlign::Right);
        FormComputed(detail, {x, kLine, step, kLine}, [this, value] { return rowAmount(value); }, FormAlign::Right);
        // Only the KOSZT and PROWIZJA columns have a quantity-row sum, while every column sums its
        // value row.
        if (c.quantitySum) {
            const QString name = QLatin1String(c.quantitySum);
            FormComputed(sums, {x, 1, step, kLine}, [this, name] { return sumText(name); }, FormAlign::Right);
        }
        FormComputed(sums, {x, 1 + kLine, step, kLine}, [this, value] { return sumText(value); }, FormAlign::Right);
        if (c.extraSum) {
            const QString name = QLatin1String(c.extraSum);
            FormComputed(sums, {x, 1 + 2 * kLine, step, kLine}, [this, name] { return sumText(name); }, FormAlign::Right);
        }
        x += step;
    }
    // "Razem": the desk's and the accounts' together.
    const auto both = [this](const char *a, const char *b) {
        return [this, a, b] {
            // Blank before a row source exists; otherwise it adds the two fields of the current
            // row.
            if (!rows)
                return QString();
            return formatNumber(kMask, MoneyOf(rows->value(QLatin1String(a))) + MoneyOf(rows->value(QLatin1String(b))));
        };
    };
    FormCaption(header, {x, 0, step, kLine}, QStringLiteral("Razem"), FormAlign::Right);
    FormCaption(header, {x, kLine, step, kLine}, QStringLiteral("Razem w PLN"), FormAlign::Right);
    FormComputed(detail, {x, 0, step, kLine}, both("SALDO_KONT", "BZ"), FormAlign::Right);
    FormComputed(detail, {x, kLine, step, kLine}, both("SALDO_KONT_WART", "BZW"), FormAlign::Right);
    // Only the value row of Razem is totalled: BZW plus SALDO_KONT_WART over all rows of m_main.
    FormComputed(sums, {x, 1 + kLine, step, kLine},
             [this] { return formatNumber(kMask, Sum(QStringLiteral("BZW")) + Sum(QStringLiteral("SALDO_KONT_WART"))); },
             FormAlign::Right);
}

} // namespace wx::reports
