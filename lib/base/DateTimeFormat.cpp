#include "lib/base/DateTimeFormat.h"

namespace wx {

namespace {

QString number(int value, int width)
{
    return QString::number(value).rightJustified(width, QChar('0'));
}

// Formats `date` and `time` (either may be invalid when the format does not ask
// for its part; an absent part reads as zero).
QString format(const QString &fmt, const QDate &date, const QTime &time, const RegionalSettings &settings,
               int depth = 0)
{
    QString out;
    QChar lastLetter; // the last format letter seen, upper-cased
    const qsizetype n = fmt.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = fmt[i];
        if (c == QChar('"') || c == QChar('\'')) {
            const qsizetype close = fmt.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? n : close;
            out += fmt.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        QChar token = c.toUpper();
        if (token.unicode() < 'A' || token.unicode() > 'Z') {
            if (c == QChar('/'))
                out += settings.dateSeparator;
            else if (c == QChar(':'))
                out += settings.timeSeparator;
            else
                out += c;
            ++i;
            continue;
        }
        qsizetype count = 1;
        while (i + count < n && fmt[i + count].toUpper() == token)
            ++count;
        if (token == QChar('M') && lastLetter == QChar('H'))
            token = QChar('N');
        lastLetter = token;

        switch (token.unicode()) {
        case 'Y':
            out += count <= 2 ? number(date.year() % 100, 2) : number(date.year(), 4);
            break;
        case 'M':
            if (count <= 2)
                out += number(date.month(), int(count));
            else
                out += (count == 3 ? settings.shortMonthNames : settings.longMonthNames)[date.month() - 1];
            break;
        case 'D':
            if (count <= 2)
                out += number(date.day(), int(count));
            else if (count <= 4)
                out += (count == 3 ? settings.shortDayNames : settings.longDayNames)[date.dayOfWeek() % 7];
            else if (depth == 0)
                out += format(settings.shortDateFormat, date, time, settings, depth + 1);
            break;
        case 'H':
            out += number(time.hour(), count >= 2 ? 2 : 1);
            break;
        case 'N':
            out += number(time.minute(), count >= 2 ? 2 : 1);
            break;
        case 'S':
            out += number(time.second(), count >= 2 ? 2 : 1);
            break;
        case 'Z':
            out += number(time.msec(), count >= 3 ? 3 : 1);
            break;
        default:
            out += fmt.mid(i, count);
            break;
        }
        i += count;
    }
    return out;
}

} // namespace

QString formatDateTime(const QString &fmt, const QDateTime &value, const RegionalSettings &settings)
{
    if (!value.isValid())
        return {};
    return format(fmt, value.date(), value.time(), settings);
}

QString formatDateTime(const QString &fmt, const QDate &value, const RegionalSettings &settings)
{
    if (!value.isValid())
        return {};
    return format(fmt, value, QTime(0, 0), settings);
}

QString formatDateTime(const QString &fmt, const QTime &value, const RegionalSettings &settings)
{
    if (!value.isValid())
        return {};
    return format(fmt, QDate(1899, 12, 30), value, settings);
}

QString formatShortDate(const QDate &date, const RegionalSettings &settings)
{
    return formatDateTime(settings.shortDateFormat, date, settings);
}

QString formatLongTime(const QTime &time, const RegionalSettings &settings)
{
    return formatDateTime(settings.longTimeFormat, time, settings);
}

} // namespace wx
