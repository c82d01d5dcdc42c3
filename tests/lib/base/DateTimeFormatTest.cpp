/*
 * Tests formatDateTime and its companions, with Polish regional settings, against fixed
 * expectations, then checks them at scale against a plain reference formatter kept here. The
 * reference walks the format once. Quoted text is copied, and '/' and ':' become the settings'
 * separators. A run of one letter in either case picks a field by its length, and 'm' right after
 * an 'h' run means minutes. The comparison runs every listed format over many dates, times and
 * settings, reporting at most five mismatches per format. The last test checks that the output
 * follows the current format text and settings.
 */
#include "lib/base/DateTimeFormat.h"

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

#include <random>
#include <vector>

using namespace wx;

namespace {

// The formatting as first written, plain and slow, kept here as the yardstick
// the fast one must match character for character.
namespace reference {


// The value with at least `width` digits, zeros in front.
void appendNumber(QString &out, int value, int width)
{
    // Negative values, such as years before 1, go through QString::number so the sign is kept,
    // then are padded on the left to the width.
    if (value < 0) {
        out += QString::number(value).rightJustified(width, QChar('0'));
        return;
    }
    // Sixteen places hold any non-negative int, which has at most ten digits.
    char digits[16];
    int count = 0;
    // The do-while emits at least one digit, so zero gives "0".
    do {
        digits[count++] = char('0' + value % 10);
        value /= 10;
    } while (value > 0);
    // Zeros only fill up to the width and never cut a longer value: year 123456 under yyyy writes
    // all six digits.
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
        // Quoted text is copied without its quotes. An unclosed quote runs to the end of the
        // format, so "unclosed yyyy writes unclosed yyyy literally, and i lands past the end.
        if (c == QChar('"') || c == QChar('\'')) {
            const qsizetype close = fmt.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? n : close;
            out += fmt.mid(i + 1, end - i - 1);
            i = end + 1;
            continue;
        }
        // Case is folded with QChar::toUpper, so letters outside ASCII that upper-case into A–Z,
        // such as ſ into S, count as format letters. A character still outside A–Z is copied.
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
        // The run counts letters in either case, so "Mm" is one two-letter month field.
        while (i + count < n && fmt[i + count].toUpper() == token)
            ++count;
        // Only letters update lastLetter. In "hh:mm" the colon leaves H in place, so mm writes
        // minutes, and in "hh mm dd mm" the second mm follows D and writes the month.
        if (token == QChar('M') && lastLetter == QChar('H'))
            token = QChar('N');
        lastLetter = token;

        switch (token.unicode()) {
        case 'Y':
            // One or two letters give the year modulo 100 as two digits. Three or more give at
            // least four digits, so yyy and yyyyy write the full year.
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
            // timeOf is called only in the time fields, so a format without them never asks for a
            // time. One letter writes the bare number and two or more pad it to two digits.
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
            // A letter with no field, such as c or a, is copied as the run was written.
            out += fmt.mid(i, count);
            break;
        }
        i += count;
    }
    return out;
}


QString referenceFormat(const QString &fmt, const QDateTime &value, const RegionalSettings &settings)
{
    if (!value.isValid())
        return {};
    const QTime time = value.time();
    return format(fmt, value.date(), [&time] { return time; }, settings);
}

QString referenceFormat(const QString &fmt, const QDate &value, const RegionalSettings &settings)
{
    if (!value.isValid())
        return {};
    // A date alone formats with its time read as midnight.
    return format(fmt, value, [] { return QTime(0, 0); }, settings);
}

QString referenceFormat(const QString &fmt, const QTime &value, const RegionalSettings &settings)
{
    if (!value.isValid())
        return {};
    // A time alone is put on 1899-12-30, so any date field in the format writes that day.
    return format(fmt, QDate(1899, 12, 30), [&value] { return value; }, settings);
}

QString referenceDayStart(const QString &fmt, const QDate &value, const RegionalSettings &settings)
{
    // An invalid date or one outside years 1 to 9999 goes the full QDateTime way, which gives
    // empty text when that value is invalid. Otherwise the time is the moment the day starts,
    // looked up only if a time field asks.
    if (!value.isValid() || value.year() < 1 || value.year() > 9999)
        return referenceFormat(fmt, value.startOfDay(), settings);
    return format(fmt, value, [&value] { return value.startOfDay().time(); }, settings);
}

} // namespace reference

} // namespace

TEST(DateTimeFormat, FormatLetters)
{
    const RegionalSettings pl = RegionalSettings::polish();
    const QDateTime at(QDate(2024, 3, 5), QTime(7, 8, 9, 45)); // a Tuesday
    struct Case { const char *format; const char *expected; };
    const Case cases[] = {
        {"yyyy-mm-dd hh:nn:ss.zzz", "2024-03-05 07:08:09.045"},
        {"yyyy-MM-dd HH:mm:ss", "2024-03-05 07:08:09"},
        {"yy/m/d h:n:s z", "24-3-5 7:8:9 45"},
        {"dddd, d mmmm yyyy", "wtorek, 5 marzec 2024"},
        {"ddd dd mmm", "wt. 05 mar"},
        {"ddddd", "2024-03-05"},
        {"hh\"h\"nn 'mm'", "07h08 mm"},
        {"mm:ss", "03:09"},
        {"hh:mm", "07:08"},
        {"hh mm dd mm", "07 08 05 03"},
        {"[x]", "[x]"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formatDateTime(QString::fromUtf8(c.format), at, pl), QString::fromUtf8(c.expected)) << c.format;

    EXPECT_EQ(formatDateTime("dddd", QDate(2024, 3, 10), pl), "niedziela");
    EXPECT_EQ(formatDateTime("dddd", QDate(2024, 3, 11), pl), QString::fromUtf8("poniedziałek"));
    EXPECT_EQ(formatDateTime("mmmm", QDate(2024, 10, 1), pl), QString::fromUtf8("październik"));
    EXPECT_EQ(formatDateTime("yyyy", QDateTime(), pl), "");
}

TEST(DateTimeFormat, ShortDateAndLongTimeFollowTheSettings)
{
    const RegionalSettings pl = RegionalSettings::polish();
    EXPECT_EQ(formatShortDate(QDate(2024, 12, 31), pl), "2024-12-31");
    EXPECT_EQ(formatLongTime(QTime(23, 5, 0), pl), "23:05:00");
    EXPECT_EQ(formatShortDate(QDate(), pl), "");

    RegionalSettings other = pl;
    other.shortDateFormat = "dd/mm/yyyy";
    // '/' in the format writes the date separator and ':' the time separator, both '.' here.
    other.dateSeparator = '.';
    other.longTimeFormat = "hh:nn";
    other.timeSeparator = '.';
    EXPECT_EQ(formatShortDate(QDate(2024, 12, 31), other), "31.12.2024");
    EXPECT_EQ(formatLongTime(QTime(23, 5, 0), other), "23.05");

    const RegionalSettings saved = RegionalSettings::current();
    // The overloads without settings use the current ones. The saved settings are put back so the
    // change does not reach later tests.
    RegionalSettings::setCurrent(other);
    EXPECT_EQ(formatShortDate(QDate(2024, 12, 31)), "31.12.2024");
    RegionalSettings::setCurrent(saved);
}

namespace {

// The formats the program writes dates with, and formats at the edges.
const char *const kDateFormats[] = {
    "yyyy/mm/dd", "yyyy-MM-dd", "yy/mm/dd", "yymmdd", "yyyy/mm/dd hh:nn", "ddddd ddd", "ddddd", "dddd",
    "mmmm", "mmm", "d/m/yy", "hh:mm", "HH:MM:SS", "h:m:s z", "zzz", "hh mm dd mm", "yyyyy", "y", "yyy",
    "dddddd", "'lit'\"x\"", "\"unclosed yyyy", "'", "", "c", "am/pm", "[x] q", "mm:ss", "Mm dD",
    "nn hhm", "hhmmss", "hh\"h\"nn 'mm'", "yyyy/mm/dd hh:nn:ss.zzz",
    // Letters that upper-case into format letters.
    "ſſs ıy éÉ ā",
    // Longer than any short text kept on the stack.
    "dddd dddd, d mmmm mmmm yyyy yyyy/mm/dd hh:nn:ss.zzz 'a literal that goes on and on' ddddd",
};

std::vector<QDate> dateSpread()
{
    std::vector<QDate> dates = {QDate(), QDate(1, 1, 1), QDate(9999, 12, 31), QDate(10000, 1, 1), QDate(0, 1, 1),
                                QDate(-1, 12, 31), QDate(-45, 3, 15), QDate(1899, 12, 30), QDate(2000, 2, 29),
                                QDate(2024, 3, 31), QDate(2024, 10, 27), QDate(123456, 7, 8)};
    // A fixed seed makes the 300 random dates the same in every run.
    std::mt19937 random(3);
    std::uniform_int_distribution<qint64> day(QDate(1990, 1, 1).toJulianDay(), QDate(2040, 12, 31).toJulianDay());
    for (int i = 0; i < 300; ++i)
        dates.push_back(QDate::fromJulianDay(day(random)));
    return dates;
}

std::vector<RegionalSettings> settingsSpread()
{
    RegionalSettings other = RegionalSettings::polish();
    // This short date format has a time part, so ddddd writes the time too. The time separator is
    // a character outside ASCII.
    other.shortDateFormat = "dd/mm/yyyy hh:nn";
    other.dateSeparator = '.';
    other.timeSeparator = QChar(u'\u2236');
    RegionalSettings selfNaming = RegionalSettings::polish();
    // This short date format names ddddd itself, which exercises the depth limit.
    selfNaming.shortDateFormat = "ddddd yy/mm/dd";
    return {RegionalSettings::polish(), other, selfNaming};
}

} // namespace

TEST(DateTimeFormat, MatchesTheReferenceForEveryFormat)
{
    const std::vector<QDate> dates = dateSpread();
    // The invalid QTime is included so both formatters meet it alongside each date.
    const QTime times[] = {QTime(0, 0), QTime(7, 8, 9, 45), QTime(23, 59, 59, 999), QTime(12, 30), QTime()};
    for (const RegionalSettings &settings : settingsSpread()) {
        for (const char *formatText : kDateFormats) {
            const QString fmt = QString::fromUtf8(formatText);
            int mismatches = 0;
            const auto compare = [&](const QString &actual, const QString &expected, const QString &what) {
                // Every mismatch is counted but only the first five are reported, and the total is
                // checked once per format.
                if (actual != expected && ++mismatches <= 5)
                    ADD_FAILURE() << "format \"" << formatText << "\" " << what.toStdString() << ": "
                                  << actual.toStdString() << " instead of " << expected.toStdString();
            };
            for (const QDate &date : dates) {
                const QString what = date.toString(Qt::ISODate);
                compare(formatDateTime(fmt, date, settings), reference::referenceFormat(fmt, date, settings), what);
                compare(formatDayStart(fmt, date, settings), reference::referenceDayStart(fmt, date, settings),
                        what + " day start");
                for (const QTime &time : times) {
                    const QDateTime at(date, time);
                    compare(formatDateTime(fmt, at, settings), reference::referenceFormat(fmt, at, settings),
                            at.toString(Qt::ISODateWithMs));
                }
            }
            for (const QTime &time : times)
                compare(formatDateTime(fmt, time, settings), reference::referenceFormat(fmt, time, settings),
                        time.toString(Qt::ISODateWithMs));
            EXPECT_EQ(mismatches, 0) << formatText;
        }
    }
}

TEST(DateTimeFormat, FormatsAlikeInTextButNotInMemoryFormatAlike)
{
    const RegionalSettings pl = RegionalSettings::polish();
    const QDate date(2024, 3, 5);
    QString fmt = QStringLiteral("yyyy/mm/dd");
    EXPECT_EQ(formatDateTime(fmt, date, pl), "2024-03-05");
    // Editing one character of the same string in place must change the output, so a format cannot
    // be recognised by its storage alone.
    fmt[0] = u'x';
    EXPECT_EQ(formatDateTime(fmt, date, pl), "x2024-03-05");
    // Forty distinct formats pass through before the edited one is formatted again.
    for (int i = 1; i <= 40; ++i) // more formats than any cache keeps
        EXPECT_EQ(formatDateTime(QString(i, u'x') + QStringLiteral("dd"), date, pl), QString(i, u'x') + "05");
    EXPECT_EQ(formatDateTime(fmt, date, pl), "x2024-03-05");

    // The short date format is read anew when the settings change.
    RegionalSettings other = pl;
    EXPECT_EQ(formatDateTime("ddddd", date, other), "2024-03-05");
    other.shortDateFormat = "dd.mm.yy";
    // Changing the short date format on the same settings object must change what ddddd writes.
    EXPECT_EQ(formatDateTime("ddddd", date, other), "05.03.24");
}
