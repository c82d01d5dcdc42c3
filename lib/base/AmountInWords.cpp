#include "lib/base/AmountInWords.h"

#include <array>

namespace wx {

namespace {

const std::array<QString, 10> kUnits = {
    QString(), QStringLiteral("jeden"), QStringLiteral("dwa"), QStringLiteral("trzy"),
    QStringLiteral("cztery"), QStringLiteral("pięć"), QStringLiteral("sześć"),
    QStringLiteral("siedem"), QStringLiteral("osiem"), QStringLiteral("dziewięć")};

const std::array<QString, 10> kTeens = {
    QStringLiteral("dziesięć"), QStringLiteral("jedenaście"), QStringLiteral("dwanaście"),
    QStringLiteral("trzynaście"), QStringLiteral("czternaście"), QStringLiteral("piętnaście"),
    QStringLiteral("szesnaście"), QStringLiteral("siedemnaście"), QStringLiteral("osiemnaście"),
    QStringLiteral("dziewiętnaście")};

// The three forms of a scale word: exactly one, a count ending in 2-4 (not 12-14),
// all other counts.
struct ScaleWords {
    QString one;
    QString few;
    QString many;
};

const ScaleWords kThousand{QStringLiteral(" tysiąc"), QStringLiteral(" tysiące"), QStringLiteral(" tysięcy")};
const ScaleWords kMillion{QStringLiteral(" milion"), QStringLiteral(" miliony"), QStringLiteral(" milionów")};
const ScaleWords kBillion{QStringLiteral(" miliard "), QStringLiteral(" miliardy"), QStringLiteral(" miliardów")};

int digitAt(const QString &s, qsizetype i)
{
    return s[i].unicode() - '0';
}

bool allDigits(const QString &s)
{
    for (QChar c : s) {
        if (c < QChar('0') || c > QChar('9'))
            return false;
    }
    return true;
}

QString tensWords(int tens, int units)
{
    QString words;
    switch (tens) {
    case 0: words = kUnits[units]; break;
    case 1: words = kTeens[units]; break;
    case 2: words = QStringLiteral("dwadzieścia ") + kUnits[units]; break;
    case 3: words = QStringLiteral(" trzydzieści ") + kUnits[units]; break;
    case 4: words = QStringLiteral(" czterdzieści ") + kUnits[units]; break;
    default: words = kUnits[tens] + QStringLiteral("dziesiąt ") + kUnits[units]; break;
    }
    return words.isEmpty() ? words : QChar(' ') + words;
}

QString hundredsWord(int hundreds)
{
    switch (hundreds) {
    case 0: return {};
    case 1: return QStringLiteral("sto");
    case 2: return QStringLiteral("dwieście");
    case 3:
    case 4: return kUnits[hundreds] + QStringLiteral("sta");
    default: return kUnits[hundreds] + QStringLiteral("set");
    }
}

// The words of a group of one to three digits (without blanks or a scale word).
QString groupWords(const QString &group)
{
    const QString g = group.trimmed();
    if (g.isEmpty() || g.toInt() == 0)
        return {};
    const qsizetype n = g.size();
    const int units = digitAt(g, n - 1);
    QString words;
    if (n == 1)
        words = kUnits[units];
    else if (n == 2)
        words = tensWords(digitAt(g, 0), units);
    else
        words = hundredsWord(digitAt(g, 0)) + tensWords(digitAt(g, 1), units);
    return words.isEmpty() ? words : QChar(' ') + words;
}

// A thousands, millions or billions group with its scale word. A group worth
// exactly one ("1" or "001") is the scale word alone, without "jeden".
QString scaleGroupWords(const QString &group, const ScaleWords &scale)
{
    const QString g = group.trimmed();
    const int value = g.toInt();
    if (value == 0)
        return {};
    if (value == 1)
        return scale.one;
    const int units = digitAt(g, g.size() - 1);
    const bool teen = g.size() >= 2 && digitAt(g, g.size() - 2) == 1;
    const bool few = !teen && units >= 2 && units <= 4;
    return groupWords(g) + (few ? scale.few : scale.many);
}

} // namespace

QString NumberInWords(const QString &digits)
{
    const qsizetype n = digits.size();
    if (n < 1 || n > 12 || !allDigits(digits))
        return {};

    QString words;
    if (n <= 3) {
        words = groupWords(digits.rightJustified(3, QChar('0')));
    } else {
        const qsizetype width = (n + 2) / 3 * 3;
        const QString padded = digits.rightJustified(width, QChar(' '));
        const ScaleWords *scales[] = {&kBillion, &kMillion, &kThousand};
        const qsizetype groups = width / 3;
        for (qsizetype i = 0; i < groups - 1; ++i)
            words += scaleGroupWords(padded.mid(3 * i, 3), *scales[4 - groups + i]);
        words += groupWords(padded.right(3));
    }
    while (words.contains(QStringLiteral("  ")))
        words.replace(QStringLiteral("  "), QStringLiteral(" "));
    return words;
}

QString AmountTextInWords(const QString &amountText)
{
    const qsizetype point = amountText.indexOf(QChar('.'));
    if (point < 0)
        return NumberInWords(amountText);

    QString result;
    const QString zlote = NumberInWords(amountText.left(point)).trimmed();
    if (!zlote.isEmpty())
        result += zlote + QStringLiteral(" zł. ");
    const QString grosze = NumberInWords(amountText.mid(point + 1));
    if (!grosze.isEmpty())
        result += grosze + QStringLiteral(" gr. ");
    return result;
}

QString AmountInWords(Money amount)
{
    // Outside the range the grosze would still find words while the złote find none.
    const QString text = amount.toString(2);
    if (amount.isNegative() || text.indexOf(QLatin1Char('.')) > 12)
        return {};
    return AmountTextInWords(text);
}

} // namespace wx
