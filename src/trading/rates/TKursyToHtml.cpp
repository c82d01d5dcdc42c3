/*
 * Turns the current rates into an HTML page. Generate first loads three templates named by
 * settings; if any is refused or unreadable it stops before the database is touched. It then loads
 * the current rates through TKursyDb and hands them to the export handler. BuildRows renders the
 * currency rows and the gold rows from their row templates, and ReplaceText fills the page's
 * placeholders with the time and both row blocks. The page is written atomically and its path
 * logged. FormatRate and nowText hold the only per-object state: the number format read at
 * construction and a replaceable clock.
 */
#include "src/trading/rates/TKursyToHtml.h"

#include "lib/base/AppLog.h"
#include "lib/base/AtomicFileWrite.h"
#include "lib/base/BareFileName.h"
#include "lib/base/DateTimeFormat.h"
#include "lib/base/NumberFormat.h"
#include "lib/base/TPackedLog.h"
#include "lib/base/InputFile.h"
#include "lib/base/TextFileReading.h"
#include "platform/db/RowSet.h"
#include "src/core/hub/IExportHandler.h"
#include "src/core/settings/TAppParams.h"
#include "src/trading/rates/TKursyDb.h"


#include <array>

namespace wx::trading {

namespace {

// Templates are split into lines when loaded and joined again with this, so the page and every row
// always use CRLF whatever the template's own line ends were.
const QString kCrLf = QStringLiteral("\r\n");
// Level of the line that names the written page.
constexpr int kWrittenFileLogLevel = 2;

// At least as many decimals as the index, at most six.
const std::array<QString, 7> kMinDecimalsMasks = {
    QStringLiteral("0.######"), QStringLiteral("0.0#####"), QStringLiteral("0.00####"), QStringLiteral("0.000###"),
    QStringLiteral("0.0000##"), QStringLiteral("0.00000#"), QStringLiteral("0.000000"),
};

// Any value outside 0..6, negative or too large, falls back to mask 0 with no fixed decimals. For
// example 2 gives "0.00####", so 1.5 shows as "1.50", while 9 gives "0.######" and 1.5 shows as
// "1.5".
QString minDecimalsMask(int decimals)
{
    const bool listed = decimals >= 0 && decimals < int(kMinDecimalsMasks.size());
    return kMinDecimalsMasks[listed ? decimals : 0];
}

} // namespace

// The number format is read once here, so a later change to the setting reaches only a newly built
// object.
TKursyToHtml::TKursyToHtml(core::IDatabase &database, const core::TAppParams &params,
                           core::IExportHandler &exportHandler)
    : m_database(database), m_params(params), m_exportHandler(exportHandler),
      m_numberFormat(params.Param(core::param::kNumberDisplayFormat).GetAsString()),
      m_clock([] { return QDateTime::currentDateTime(); })
{
}

QString TKursyToHtml::OutputPath() const
{
    return m_params.Folders().ResourceFolder() + QString::fromLatin1(kOutputFileName);
}

QString TKursyToHtml::templatePath(const QString &fileName) const
{
    return m_params.Folders().HtmlFolder() + fileName;
}

bool TKursyToHtml::LoadTemplate(const QString &fileName, QStringList &lines) const
{
    // Checked before any path is built, so a template name can never reach a file outside the HTML
    // folder.
    if (!isBareFileName(fileName)) {
        LogMsg(QStringLiteral("Niedozwolona nazwa szablonu=") + fileName);
        return false;
    }
    // A template too large is refused (and logged) by the reading.
    const InputFile file = readInputFile(templatePath(fileName));
    if (!file.isRead())
        return false;
    lines = splitTextLines(decodeTextFile(file.bytes));
    return true;
}

QString TKursyToHtml::FormatRate(double rate, int decimalsForBoards) const
{
    // A row's own decimal count wins over the configured format. With DPT 4 the mask is "0.0000##"
    // and 4.25 shows as "4.2500". With DPT 0 and no format set it is "0.######" and shows "4.25".
    if (m_numberFormat.isEmpty() || decimalsForBoards != 0)
        return formatNumber(minDecimalsMask(decimalsForBoards), rate);
    return formatNumber(m_numberFormat, rate);
}

// The counter counts only the rows kept, so {rowclass} alternates within one kind and starts with
// roweven. Rows whose GOLD is neither "T" nor "N" appear in neither block.
QString TKursyToHtml::BuildRows(const db::RowSet &rates, const QString &rowTemplate, bool gold) const
{
    const QString kind = gold ? QStringLiteral("T") : QStringLiteral("N");
    QString rows;
    int counter = 0;
    for (int row = 0; row < rates.rowCount(); ++row) {
        const auto value = [&](const char *field) { return rates.value(row, QString::fromLatin1(field)); };
        if (value("GOLD").toString() != kind)
            continue;
        // Read per row so each currency keeps its own precision for all four rates.
        const int decimals = value("DPT").toInt();
        const auto rate = [&](const char *field) { return FormatRate(value(field).toDouble(), decimals); };
        // Names and codes are text in the page, never markup.
        const QString code = value("WALUTA").toString();
        // {mult} is written as an integer, and {cellclass} is the lower-case code, so it can serve
        // as a CSS class per currency.
        const std::pair<const char *, QString> replacements[] = {
            {"{rowclass}", counter % 2 == 0 ? QStringLiteral("roweven") : QStringLiteral("rowodd")},
            {"{cellclass}", code.toLower().toHtmlEscaped()},
            {"{waluta}", code.toHtmlEscaped()},
            {"{kraj}", value("PANSTWO").toString().toHtmlEscaped()},
            {"{nazwa}", value("NAZWA").toString().toHtmlEscaped()},
            {"{mult}", QString::number(value("MNOZNIK").toLongLong())},
            {"{buy}", rate("KURSZ")},
            {"{sale}", rate("KURSS")},
            {"{wbuy}", rate("KURSZ_HURT")},
            {"{wsale}", rate("KURSS_HURT")},
        };
        QString text = rowTemplate;
        // Each placeholder is replaced everywhere and in any letter case, in the order listed, on
        // a fresh copy of the template for every row.
        for (const auto &[pattern, replacement] : replacements)
            text = ReplaceText(text, QString::fromLatin1(pattern), replacement, kReplaceAll | kIgnoreCase);
        rows += text;
        ++counter;
    }
    return rows;
}

QString TKursyToHtml::ReplaceText(const QString &text, const QString &pattern, const QString &replacement, int flags)
{
    // With an empty pattern the text comes back unchanged in both modes.
    if (pattern.isEmpty())
        return text;
    const Qt::CaseSensitivity matching = (flags & kIgnoreCase) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QString result = text;
    if (flags & kReplaceAll)
        return result.replace(pattern, replacement, matching);
    // Without kReplaceAll only the first match is replaced; later ones stay as they are.
    const qsizetype at = result.indexOf(pattern, 0, matching);
    if (at >= 0)
        result.replace(at, pattern.size(), replacement);
    return result;
}

QString TKursyToHtml::nowText() const
{
    // Date and time as the regional settings write them; midnight shows the date alone.
    const QDateTime now = m_clock();
    QString text = formatShortDate(now.date());
    if (now.time() != QTime(0, 0))
        text += u' ' + formatLongTime(now.time());
    return text;
}

void TKursyToHtml::Generate()
{
    const QString names[] = {
        m_params.Param(core::param::kHtmlPageTemplate).GetAsString(),
        m_params.Param(core::param::kHtmlRowTemplate).GetAsString(),
        m_params.Param(core::param::kHtmlGoldRowTemplate).GetAsString(),
    };
    // The indices follow names: 0 is the page, 1 the currency row, 2 the gold row.
    QStringList templates[3];
    for (int i = 0; i < 3; ++i) {
        if (!LoadTemplate(names[i], templates[i])) {
            LogMsg(QStringLiteral("Brak pliku=") + templatePath(names[i]));
            return;
        }
    }

    db::RowSet rates;
    // The JSON export gets the same row set the page is built from, and it is sent before the page
    // is written.
    TKursyDb(m_database).LoadCurrentRates(rates);
    m_exportHandler.ExportRatesJson(rates);

    const QString currencyRows = BuildRows(rates, templates[1].join(kCrLf), false);
    const QString goldRows = BuildRows(rates, templates[2].join(kCrLf), true);
    QString page = templates[0].join(kCrLf);
    // {now} matches in any case, but {@data} and {@data-gold} must match exactly. {@data} is not a
    // prefix of {@data-gold}, so the two replacements never touch each other's marker.
    page = ReplaceText(page, QStringLiteral("{now}"), nowText(), kReplaceAll | kIgnoreCase);
    page = ReplaceText(page, QStringLiteral("{@data}"), currencyRows, kReplaceAll);
    page = ReplaceText(page, QStringLiteral("{@data-gold}"), goldRows, kReplaceAll);

    const QString path = OutputPath();
    writeFileAtomically(path, page.toUtf8());
    // The line is logged only when AppLog returns a log.
    if (TPackedLog *log = AppLog())
        log->Log(QStringLiteral("plik: ") + path, kWrittenFileLogLevel);
}

} // namespace wx::trading
