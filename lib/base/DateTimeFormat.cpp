#include "lib/base/DateTimeFormat.h"

namespace wx {

namespace {

// The value with at least `width` digits, zeros in front.
void appendNumber(QString &out, int value, int width)
{
    if (value < 0) {
        out += QString::number(value).rightJustified(width, QChar('0'));
        return;
    }
    char digits[16];
    int count = 0;
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (int i = count; i < width; ++i)
        out += QChar('0');
    while (count > 0)
        out += QChar(digits[--count]);
}

// Formats `date` and the time `timeOf()` gives, asked only when the format
// writes a part of the time (either may be invalid when the format does not ask
// for its part; an absent part reads as zero).
template <typename TimeOf>
QString format(const QString &fmt, const QDate &date, const TimeOf &timeOf, const RegionalSettings &settings,
               int depth = 0)
{
    QString out;
    out.reserve(fmt.size() + 8);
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
            if (count <= 2)
                appendNumber(out, date.year() % 100, 2);
            else
                appendNumber(out, date.year(), 4);
            break;
        case 'M':
            if (count <= 2)
                appendNumber(out, date.month(), int(count));
            else
                out += (count == 3 ? settings.shortMonthNames : settings.longMonthNames)[date.month() - 1];
            break;
        case 'D':
            if (count <= 2)
                appendNumber(out, date.day(), int(count));
            else if (count <= 4)
                out += (count == 3 ? settings.shortDayNames : settings.longDayNames)[date.dayOfWeek() % 7];
            else if (depth == 0)
                out += format(settings.shortDateFormat, date, timeOf, settings, depth + 1);
            break;
        case 'H':
            appendNumber(out, timeOf().hour(), count >= 2 ? 2 : 1);
            break;
        case 'N':
            appendNumber(out, timeOf().minute(), count >= 2 ? 2 : 1);
            break;
        case 'S':
            appendNumber(out, timeOf().second(), count >= 2 ? 2 : 1);
            break;
        case 'Z':
            appendNumber(out, timeOf().msec(), count >= 3 ? 3 : 1);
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
    const QTime time = value.time();
    return format(fmt, value.date(), [&time] { return time; }, settings);
}

QString formatDateTime(const QString &fmt, const QDate &value, const RegionalSettings &settings)
{
    if (!value.isValid())
        return {};
    return format(fmt, value, [] { return QTime(0, 0); }, settings);
}

QString formatDayStart(const QString &fmt, const QDate &value, const RegionalSettings &settings)
{
    // Beyond the calendar's years the date-time's own range decides.
    if (!value.isValid() || value.year() < 1 || value.year() > 9999)
        return formatDateTime(fmt, value.startOfDay(), settings);
    return format(fmt, value, [&value] { return value.startOfDay().time(); }, settings);
}

QString formatDateTime(const QString &fmt, const QTime &value, const RegionalSettings &settings)
{
    if (!value.isValid())
        return {};
    return format(fmt, QDate(1899, 12, 30), [&value] { return value; }, settings);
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
