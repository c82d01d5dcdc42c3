/*
 * Formats dates and times by format letters in three stages. ParsedFormat splits a format into
 * tokens, and the tokens are taken through recentlyParsed, which keeps parsed formats. Moment
 * reads the date and the time only when a token asks for them. write appends each token's text to
 * a Text buffer that stays on the stack while the result is short. The public functions differ
 * only in where the date and the time come from.
 */
#include "lib/base/DateTimeFormat.h"

#include "lib/base/RecentlyParsed.h"

#include <QVarLengthArray>

#include <cstring>
#include <limits>
#include <memory>

namespace wx {

namespace {

// What one run of a format writes.
struct DateToken {
    enum Kind : char {
        Literal,       // text of the format
        DateSeparator,
        TimeSeparator,
        Year,          // width 2 or 4
        Month,         // width 1 or 2
        MonthName,     // width 3 short, 4 long
        Day,           // width 1 or 2
        DayName,       // width 3 short, 4 long
        ShortDate,
        Hour,
        Minute,
        Second,
        Millisecond,
    } kind;
    // For numbers this is the least count of digits, for names 3 for short and 4 for long; other
    // kinds leave it unused.
    int width;
    // Literal text is kept as a start and a length into ParsedFormat::text, so a token can be read
    // only with the format that produced it.
    int textStart; // for literals
    int textLength;
};

// A format read once into its tokens.
struct ParsedFormat {
    QString text;
    QVarLengthArray<DateToken, 16> tokens;

    void parse(const QString &format)
    {
        text = QString(format.constData(), format.size()); // its own copy: the caller's may change
        tokens.clear();
        QChar lastLetter; // the last format letter seen, upper-cased
        const qsizetype n = text.size();
        qsizetype i = 0;
        while (i < n) {
            const QChar c = text[i];
            // A quote opens literal text that runs to the same quote character; when there is
            // none, the text runs to the end and i passes n, ending the loop.
            if (c == QChar('"') || c == QChar('\'')) {
                const qsizetype close = text.indexOf(c, i + 1);
                const qsizetype end = close < 0 ? n : close;
                add(DateToken::Literal, 0, i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            QChar letter = c.toUpper();
            // Any character that does not upper-case into A to Z, Polish letters included, is one
            // literal character unless it is "/" or ":".
            if (letter.unicode() < 'A' || letter.unicode() > 'Z') {
                if (c == QChar('/'))
                    add(DateToken::DateSeparator);
                else if (c == QChar(':'))
                    add(DateToken::TimeSeparator);
                else
                    add(DateToken::Literal, 0, i, 1);
                ++i;
                continue;
            }
            // A run of one letter in either case is one token: "dD" counts 2 and is a two-digit
            // day.
            qsizetype count = 1;
            while (i + count < n && text[i + count].toUpper() == letter)
                ++count;
            // Only letter runs update lastLetter, so in "hh:mm" the colon does not part them and
            // "mm" becomes minutes; after "ss", "mm" is the month again.
            if (letter == QChar('M') && lastLetter == QChar('H'))
                letter = QChar('N');
            lastLetter = letter;
            addLetters(letter.unicode(), int(count), i);
            i += count;
        }
    }

private:
    void add(DateToken::Kind kind, int width = 0, qsizetype textStart = 0, qsizetype textLength = 0)
    {
        tokens.push_back({kind, width, int(textStart), int(textLength)});
    }

    // Example widths: "y" and "yy" give 2 digits, "yyy" or more give 4; "mmmmm" is the long month
    // name; "zz" is width 1, as "z" is.
    void addLetters(char16_t letter, int count, qsizetype at)
    {
        switch (letter) {
        case 'Y':
            add(DateToken::Year, count <= 2 ? 2 : 4);
            break;
        case 'M':
            add(count <= 2 ? DateToken::Month : DateToken::MonthName, count <= 2 ? count : count == 3 ? 3 : 4);
            break;
        case 'D':
            if (count <= 2)
                add(DateToken::Day, count);
            else if (count <= 4)
                add(DateToken::DayName, count);
            else
                add(DateToken::ShortDate);
            break;
        case 'H':
            add(DateToken::Hour, count >= 2 ? 2 : 1);
            break;
        case 'N':
            add(DateToken::Minute, count >= 2 ? 2 : 1);
            break;
        case 'S':
            add(DateToken::Second, count >= 2 ? 2 : 1);
            break;
        case 'Z':
            add(DateToken::Millisecond, count >= 3 ? 3 : 1);
            break;
        // A run of any other letter is copied as it stands.
        default:
            add(DateToken::Literal, 0, at, count);
            break;
        }
    }
};

// The year, month and day of a date. Consecutive calls mostly ask for one
// day, so the last answer is kept.
void partsOf(const QDate &date, int &year, int &month, int &day)
{
    struct Parts {
        qint64 julianDay = std::numeric_limits<qint64>::min();
        int year = 0;
        int month = 0;
        int day = 0;
    };
    // Kept per thread, so threads that format at once need no lock and do not overwrite each
    // other's last day.
    thread_local Parts last;
    if (date.toJulianDay() != last.julianDay) {
        date.getDate(&last.year, &last.month, &last.day);
        last.julianDay = date.toJulianDay();
    }
    year = last.year;
    month = last.month;
    day = last.day;
}

// The date and the time a format writes, each worked out when first asked
// (either may be invalid when the format does not ask for its part; an absent
// part reads as zero).
template <typename DateOf, typename TimeOf>
class Moment {
public:
    // Only references to the getters are kept, so the getters must outlive the Moment, as the
    // locals and arguments of the format functions do.
    Moment(const DateOf &dateOf, const TimeOf &timeOf) : m_dateOf(dateOf), m_timeOf(timeOf) {}

    // The date with its parts already read.
    void setDate(const QDate &date, int year, int month, int day)
    {
        m_date = date;
        m_year = year;
        m_month = month;
        m_day = day;
        m_hasDate = true;
    }

    const QDate &date()
    {
        if (!m_hasDate) {
            m_date = m_dateOf();
            partsOf(m_date, m_year, m_month, m_day);
            m_hasDate = true;
        }
        return m_date;
    }
    int year()
    {
        date();
        return m_year;
    }
    int month()
    {
        date();
        return m_month;
    }
    int day()
    {
        date();
        return m_day;
    }

    const QTime &time()
    {
        // The time getter runs only for hour, minute, second or millisecond tokens, which lets
        // formatDayStart skip working out the start of the day.
        if (!m_hasTime) {
            m_time = m_timeOf();
            m_hasTime = true;
        }
        return m_time;
    }

private:
    const DateOf &m_dateOf;
    const TimeOf &m_timeOf;
    QDate m_date;
    QTime m_time;
    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
    bool m_hasDate = false;
    bool m_hasTime = false;
};

// The text written, on the stack while it is short.
class Text {
public:
    Text() = default;
    // Not copyable: m_data may point into the object's own m_inline array.
    Text(const Text &) = delete;
    Text &operator=(const Text &) = delete;

    void append(QChar c) { *room(1) = c.unicode(); ++m_size; }
    void append(const QChar *text, qsizetype length)
    {
        std::memcpy(room(length), text, std::size_t(length) * sizeof(char16_t));
        m_size += length;
    }
    void append(const QString &text) { append(text.constData(), text.size()); }

    // The value with at least `width` digits, zeros in front.
    void appendNumber(int value, int width)
    {
        // Values 0 to 99 with width up to 2 are written directly: 7 gives "07" at width 2 and "7"
        // at width 1, and 12 gives "12" at either.
        if (value >= 0 && value < 100 && width <= 2) { // days, months, hours and the like
            char16_t *out = room(2);
            if (value >= 10 || width == 2)
                *out++ = char16_t(u'0' + value / 10);
            *out++ = char16_t(u'0' + value % 10);
            m_size = out - m_data;
            return;
        }
        // Negative values are left to QString::number and padded on the left with zeros up to
        // width.
        if (value < 0) {
            append(QString::number(value).rightJustified(width, QChar('0')));
            return;
        }
        // Twelve units hold the ten digits of any positive int. The digits come out lowest first
        // and are copied back reversed after the zero padding: a millisecond of 5 at width 3
        // becomes "005".
        char16_t reversed[12];
        int count = 0;
        do {
            reversed[count++] = char16_t(u'0' + value % 10);
            value /= 10;
        } while (value > 0);
        char16_t *out = room(qMax(count, width));
        for (int i = count; i < width; ++i)
            *out++ = u'0';
        while (count > 0)
            *out++ = reversed[--count];
        m_size = out - m_data;
    }

    QString toString() const { return QString(reinterpret_cast<const QChar *>(m_data), m_size); }

private:
    char16_t *room(qsizetype length)
    {
        // Each growth at least doubles the capacity; the first one moves the text from m_inline to
        // the heap, and every growth leaves earlier pointers from room invalid.
        if (m_size + length > m_capacity) {
            m_capacity = qMax(2 * m_capacity, m_size + length);
            auto larger = std::make_unique<char16_t[]>(std::size_t(m_capacity));
            std::memcpy(larger.get(), m_data, std::size_t(m_size) * sizeof(char16_t));
            m_heap = std::move(larger);
            m_data = m_heap.get();
        }
        return m_data + m_size;
    }

    char16_t m_inline[64];
    std::unique_ptr<char16_t[]> m_heap;
    char16_t *m_data = m_inline;
    qsizetype m_capacity = 64;
    qsizetype m_size = 0;
};

template <typename DateOf, typename TimeOf>
void write(Text &out, const ParsedFormat &format, Moment<DateOf, TimeOf> &moment, const RegionalSettings &settings,
           bool inShortDate = false)
{
    for (const DateToken &token : format.tokens) {
        switch (token.kind) {
        case DateToken::Literal:
            out.append(format.text.constData() + token.textStart, token.textLength);
            break;
        case DateToken::DateSeparator:
            out.append(settings.dateSeparator);
            break;
        case DateToken::TimeSeparator:
            out.append(settings.timeSeparator);
            break;
        case DateToken::Year:
            // A two-digit year is the year modulo 100: 2024 writes "24", and 2005 writes "05".
            out.appendNumber(token.width == 2 ? moment.year() % 100 : moment.year(), token.width);
            break;
        case DateToken::Month:
            out.appendNumber(moment.month(), token.width);
            break;
        case DateToken::MonthName:
            out.append((token.width == 3 ? settings.shortMonthNames : settings.longMonthNames)[moment.month() - 1]);
            break;
        case DateToken::Day:
            out.appendNumber(moment.day(), token.width);
            break;
        case DateToken::DayName:
            // dayOfWeek runs from 1 for Monday to 7 for Sunday; modulo 7 puts Sunday at 0, so the
            // day name lists start with Sunday.
            out.append((token.width == 3 ? settings.shortDayNames
                                         : settings.longDayNames)[moment.date().dayOfWeek() % 7]);
            break;
        case DateToken::ShortDate:
            // Written once: a short date format naming itself writes nothing there.
            if (!inShortDate) {
                ParsedFormat shortDate; // apart from the kept formats, which it could push out
                shortDate.parse(settings.shortDateFormat);
                write(out, shortDate, moment, settings, true);
            }
            break;
        case DateToken::Hour:
            out.appendNumber(moment.time().hour(), token.width);
            break;
        case DateToken::Minute:
            out.appendNumber(moment.time().minute(), token.width);
            break;
        case DateToken::Second:
            out.appendNumber(moment.time().second(), token.width);
            break;
        case DateToken::Millisecond:
            out.appendNumber(moment.time().msec(), token.width);
            break;
        }
    }
}

template <typename DateOf, typename TimeOf>
QString format(const QString &fmt, Moment<DateOf, TimeOf> &moment, const RegionalSettings &settings)
{
    Text out;
    write(out, recentlyParsed<ParsedFormat>(fmt), moment, settings);
    return out.toString();
}

template <typename DateOf, typename TimeOf>
QString format(const QString &fmt, const DateOf &dateOf, const TimeOf &timeOf, const RegionalSettings &settings)
{
    Moment<DateOf, TimeOf> moment(dateOf, timeOf);
    return format(fmt, moment, settings);
}

} // namespace

QString formatDateTime(const QString &fmt, const QDateTime &value, const RegionalSettings &settings)
{
    if (!value.isValid())
        return {};
    return format(fmt, [&value] { return value.date(); }, [&value] { return value.time(); }, settings);
}

QString formatDateTime(const QString &fmt, const QDate &value, const RegionalSettings &settings)
{
    if (!value.isValid())
        return {};
    // A date alone has a getter that yields midnight, so hour, minute and second letters write
    // zeros.
    return format(fmt, [&value] { return value; }, [] { return QTime(0, 0); }, settings);
}

QString formatDayStart(const QString &fmt, const QDate &value, const RegionalSettings &settings)
{
    int year = 0;
    int month = 0;
    int day = 0;
    if (value.isValid())
        partsOf(value, year, month, day);
    // Beyond the calendar's years the date-time's own range decides.
    if (!value.isValid() || year < 1 || year > 9999)
        return formatDateTime(fmt, value.startOfDay(), settings);
    // Example: 10 March 2024 takes this path with the year 2024 read above; the year 10000 would
    // have gone through formatDateTime of startOfDay instead.
    const auto dateOf = [&value] { return value; };
    // The start of the day in local time may differ from 00:00 where a clock change skips
    // midnight; it is worked out only when a time token asks for it.
    const auto timeOf = [&value] { return value.startOfDay().time(); };
    Moment moment(dateOf, timeOf);
    // The date and its parts are set up front, so partsOf is not run again and the dateOf getter
    // is never called.
    moment.setDate(value, year, month, day);
    return format(fmt, moment, settings);
}

QString formatDateTime(const QString &fmt, const QTime &value, const RegionalSettings &settings)
{
    if (!value.isValid())
        return {};
    // A time alone is written on 30 December 1899, and that is the day any date letters in its
    // format show.
    return format(fmt, [] { return QDate(1899, 12, 30); }, [&value] { return value; }, settings);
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
