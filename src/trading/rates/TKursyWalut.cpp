/*
 * Builds the fixed-width text report of one day's rates. SetParams must run first: it checks that
 * the parameter is a valid QDate and loads that day's rows into m_rates. BuildReport then refills
 * the inherited Lines() from those rows. The single column table kColumns drives the captions, the
 * data cells and, through lineWidth, the width of every rule and header line.
 */
#include "src/trading/rates/TKursyWalut.h"

#include "lib/base/AppDefaults.h"
#include "lib/base/DateTimeFormat.h"
#include "lib/base/NumberFormat.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/office/OfficeHeaderLines.h"
#include "src/trading/rates/TKursyDb.h"

#include <stdexcept>

namespace wx::trading {

namespace {

enum class Align { Left, Right, Centre };

// A non-empty format marks a numeric column. Its value is formatted with FormatFloatDot, and an
// overflow turns into "#" instead of being cut.
struct ReportColumn {
    QString field;
    QString caption;
    QString format; // empty: the text as it is
    int width;
    Align align;
};

const QString kSeparator = QStringLiteral(" ");
const QList<ReportColumn> kColumns = {
    {QStringLiteral("WALUTA"), QStringLiteral("waluta"), {}, 6, Align::Centre},
    {QStringLiteral("NAZWA"), QStringLiteral("Nazwa waluty"), {}, 21, Align::Left},
    {QStringLiteral("MNOZNIK"), QStringLiteral("Kurs za X"), QStringLiteral("###,###,##0"), 14, Align::Right},
    {QStringLiteral("KURSZ"), QStringLiteral("Kurs zakupu"), QStringLiteral("###,###,##0.######"), 14, Align::Right},
    {QStringLiteral("KURSS"), QStringLiteral("Kurs sprzedaży"), QStringLiteral("###,###,##0.######"), 14,
     Align::Right},
};
// The caption lines printed; the captions here have one line each.
constexpr int kCaptionLines = 2;

// Padded to the width by the alignment (centred: the odd blank on the right); a
// longer text comes back as it is.
QString aligned(const QString &text, Align align, int width)
{
    // Centring "USD" in width 6 leaves 3 blanks missing: 1 goes left and 2 go right, giving " USD
    // ".
    if (text.size() >= width)
        return text;
    const qsizetype missing = width - text.size();
    switch (align) {
    case Align::Left: return text + QString(missing, QLatin1Char(' '));
    case Align::Right: return QString(missing, QLatin1Char(' ')) + text;
    case Align::Centre: return QString(missing / 2, QLatin1Char(' ')) + text + QString(missing - missing / 2, QLatin1Char(' '));
    }
    return text;
}

// A number wider than its column fills it with "#": a shortened number would be
// read as another one. A longer text is cut to the column.
QString cell(const QString &text, const ReportColumn &column)
{
    // A name of 25 characters in the 21-wide column is cut to its first 21. A 15-character rate in
    // a 14-wide column becomes 14 "#".
    if (!column.format.isEmpty() && text.size() > column.width)
        return QString(column.width, QLatin1Char('#'));
    return aligned(text, column.align, column.width).left(column.width);
}

int lineWidth()
{
    // There is one separator before each column and one after the last. That is 6 × 1 + (6 + 21 +
    // 14 + 14 + 14) = 75 characters.
    int width = int(kSeparator.size()) * int(kColumns.size() + 1);
    for (const ReportColumn &column : kColumns)
        width += column.width;
    return width;
}

// A line with the left text at the start and the right text at the end.
QString headerPair(const QString &left, const QString &right, int width)
{
    // An empty left text puts the right text flush right. When both fit, the gap absorbs the rest;
    // for example, 40 + 30 characters in 75 leave 5 blanks. When they do not fit, they are joined
    // by one blank and cut to the width.
    if (left.isEmpty())
        return QString(qMax(0, width - int(right.size())), QLatin1Char(' ')) + right;
    if (left.size() + right.size() <= width)
        return left + QString(width - left.size() - right.size(), QLatin1Char(' ')) + right;
    return (left + QLatin1Char(' ') + right).left(width);
}

} // namespace

TKursyWalut::TKursyWalut(core::IDatabase &database, const core::TAppParams &params)
    : TDefaultReport(params), m_database(database), m_params(params), m_clock(&QDateTime::currentDateTime)
{
}

void TKursyWalut::SetParams(const QVariant &params)
{
    // The variant must hold a QDate itself; a date passed as text is refused, as is an invalid
    // date.
    if (params.metaType().id() != QMetaType::QDate || !params.toDate().isValid())
        throw std::invalid_argument("TKursyWalut - niepoprawne parametry");
    TKursyDb(m_database).LoadRatesOfDay(m_rates, params.toDate());
}

void TKursyWalut::BuildReport()
{
    const int width = lineWidth();
    const QString rule(width, QLatin1Char('-'));
    QStringList &lines = Lines();
    // Cleared first, so building twice never doubles the lines.
    lines.clear();

    QStringList left;
    for (const QString &line : core::OfficeIdentification().ReportHeaderLines())
        left << line;
    QStringList right;
    if (m_params.Param(core::param::kShowReportPrintTime).GetAsBoolean())
        right << QStringLiteral("Czas wydruku: ") + formatDateTime(QStringLiteral("yyyy/mm/dd hh:nn"), m_clock());
    if (m_params.Param(core::param::kShowReportPrintedBy).GetAsBoolean())
        right << QStringLiteral("Wydrukował: ") + m_params.Login().CashierName();
    // There are as many header lines as the longer list. value(i) gives an empty string for the
    // shorter side, so that side is simply blank.
    for (int i = 0; i < qMax(left.size(), right.size()); ++i)
        lines << headerPair(left.value(i), right.value(i), width);
    // A blank line and then the centred title.
    for (const QString &centred : {QString(), Title()})
        lines << aligned(centred, Align::Centre, width);

    lines << rule;
    // Only the first caption line has text; the second is made of blank cells, so both lines keep
    // the column layout.
    for (int captionLine = 1; captionLine <= kCaptionLines; ++captionLine) {
        QString line = kSeparator;
        for (const ReportColumn &column : kColumns)
            line += cell(captionLine == 1 ? column.caption : QString(), column) + kSeparator;
        lines << line;
    }
    lines << rule;

    for (int row = 0; row < m_rates.rowCount(); ++row) {
        QStringList cells;
        for (const ReportColumn &column : kColumns) {
            const QVariant value = m_rates.value(row, column.field);
            QString text;
            // A null field gives a blank cell, never "0".
            if (!value.isNull())
                text = column.format.isEmpty() ? value.toString() : FormatFloatDot(column.format, value.toDouble());
            cells << cell(text, column);
        }
        // Built with the same separators as the caption lines, so data columns line up under the
        // captions.
        lines << kSeparator + cells.join(kSeparator) + kSeparator;
    }
    lines << rule;
    // A blank line and then the program version close the report.
    lines << QString() << QStringLiteral("Wersja: ") + GetAppFileVersion();
}

} // namespace wx::trading
