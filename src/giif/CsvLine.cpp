#include "src/giif/CsvLine.h"

namespace wx::giif {

namespace {

const QChar kDelimiter = u';';
const QChar kQuote = u'"';

} // namespace

QStringList splitCsvLine(const QString &line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    bool fieldStart = true;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c != kQuote)
                field += c;
            else if (i + 1 < line.size() && line.at(i + 1) == kQuote)
                field += line.at(++i);
            else
                quoted = false;
            continue;
        }
        if (c == kDelimiter) {
            fields.append(field);
            field.clear();
            fieldStart = true;
            continue;
        }
        // Only a quote that opens a field quotes; one inside a name is a plain character.
        if (c == kQuote && fieldStart)
            quoted = true;
        else
            field += c;
        fieldStart = false;
    }
    fields.append(field);
    return fields;
}

} // namespace wx::giif
