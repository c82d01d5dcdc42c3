/*
 * Converts the printer's VAT rates between three forms: FetchVatRates asks the printer and turns
 * each rate into a row, WriteVatRateFile stores the rows as tab-separated lines, and
 * ReadVatRateFile turns such lines back into rows. VatRateFilePath gives both file calls their
 * path, and an empty path makes reading return no rows and writing fail.
 */
#include "src/core/options/VatRateList.h"

#include "lib/base/AtomicFileWrite.h"
#include "lib/fiscal/IFiscalPrinter.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace wx::core {

namespace {
const QChar kTab = QLatin1Char('\t');
constexpr qint64 kMaxFileSize = 64 * 1024;
} // namespace

QString VatRateFilePath(const QString &supportFolder, const QString &printerName)
{
    // A name such as "../x" or "a\b" could point outside the support folder, so it gets the empty
    // path.
    if (printerName.isEmpty() || printerName.contains(QLatin1Char('/')) || printerName.contains(QLatin1Char('\\'))
        || printerName.contains(QStringLiteral("..")))
        return {};
    return QDir(supportFolder).filePath(printerName + QStringLiteral(".txt"));
}

std::vector<VatRateRow> ReadVatRateFile(const QString &path)
{
    std::vector<VatRateRow> rows;
    QFile file(path);
    if (path.isEmpty() || file.size() > kMaxFileSize || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rows;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(kTab);
        bool isNumber = false;
        const int id = fields.value(0).toInt(&isNumber);
        if (fields.size() < 4 || !isNumber)
            continue;
        // Fields after the third are joined back with tabs, so a note that holds a tab reads back
        // as it was written.
        rows.push_back({id, fields.mid(3).join(kTab), fields[1], fields[2] == QStringLiteral("1")});
    }
    return rows;
}

bool WriteVatRateFile(const QString &path, const std::vector<VatRateRow> &rows, QString *problem)
{
    QString text;
    for (const VatRateRow &row : rows) {
        QString note = row.note;
        // A newline in a note would split the rate over two lines.
        note.replace(QLatin1Char('\n'), QLatin1Char(' '));
        text += QString::number(row.id) + kTab + row.value + kTab + (row.active ? u'1' : u'0') + kTab + note + u'\n';
    }
    const QString reason = path.isEmpty() ? QStringLiteral("brak nazwy pliku") : tryWriteFileAtomically(path, text.toUtf8());
    if (problem)
        *problem = reason;
    return reason.isEmpty();
}

std::optional<std::vector<VatRateRow>> FetchVatRates(fiscal::IFiscalPrinter &printer)
{
    QList<fiscal::TStawkaVat> rates;
    if (!printer.VatTaxes(rates))
        return std::nullopt;
    std::vector<VatRateRow> rows;
    rows.reserve(rates.size());
    for (const fiscal::TStawkaVat &rate : rates)
        rows.push_back({rate.Index, rate.Text, QString::number(rate.Value, 'f', 2), rate.Active});
    return rows;
}

} // namespace wx::core
