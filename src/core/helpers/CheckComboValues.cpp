/*
 * Parses the two check-combo value forms and turns them into filter text. CheckedCaptions walks
 * the length-prefixed items and CheckedIndices splits the comma list; both take the text after the
 * prefix from itemsPart and read every number through strictInteger. The SQL builders check the
 * field name first and then each caption as it is read, so bad input throws before any text is
 * returned, even when nothing is checked.
 */
#include "src/core/helpers/CheckComboValues.h"

#include "lib/base/SharedTypes.h"
#include "platform/db/SqlIdentifier.h"

#include <algorithm>
#include <stdexcept>

namespace wx::core {

namespace {

// What follows the first ";"; everything when there is none.
QString itemsPart(const QString &value)
{
    // indexOf gives -1 when there is no ";", so mid(0) keeps the whole value; for "x;3:EUR" it
    // gives 1 and mid(2) yields "3:EUR".
    return value.mid(value.indexOf(QLatin1Char(';')) + 1);
}

// A whole decimal number, nothing else around it.
int strictInteger(const QString &text)
{
    bool ok = false;
    const int number = text.toInt(&ok);
    // Beyond what toInt accepts, a leading "+" and any surrounding whitespace are refused, so "+3"
    // and " 3" throw; a leading "-" still passes.
    if (!ok || text.isEmpty() || text.at(0) == QLatin1Char('+') || text.trimmed() != text)
        throw std::invalid_argument(QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
    return number;
}

bool isCurrencyCode(const QString &caption)
{
    if (caption.isEmpty())
        return false;
    for (const QChar c : caption) {
        // Compares against ASCII ranges only, so a non-ASCII letter such as "Ł" makes the caption
        // fail.
        const bool letter = (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
        const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!letter && !digit)
            return false;
    }
    return true;
}

// A column name, optionally with its table alias: "WALUTA", "A.WALUTA".
QString checkedFieldName(const QString &fieldName)
{
    const QStringList parts = fieldName.split(QLatin1Char('.'));
    // "A.WALUTA" splits into two parts and passes only if both are plain identifiers; "S.A.WALUTA"
    // has three parts and is refused.
    const bool valid = parts.size() <= 2
        && std::all_of(parts.begin(), parts.end(), [](const QString &part) { return db::isPlainIdentifier(part); });
    if (!valid)
        throw std::invalid_argument(QStringLiteral("Niepoprawna nazwa pola filtra: %1").arg(fieldName).toStdString());
    return fieldName;
}

std::invalid_argument malformed(const QString &value)
{
    return std::invalid_argument(QStringLiteral("'%1' is not a valid check combo value").arg(value).toStdString());
}

QString alternatives(const QStringList &terms)
{
    return QLatin1Char('(') + terms.join(QStringLiteral(" or ")) + QLatin1Char(')');
}

// The checked captions of a caption-form value, in order.
QStringList CheckedCaptions(const QString &value)
{
    const QString items = itemsPart(value);
    QStringList captions;
    qsizetype pos = 0;
    while (pos < items.size()) {
        const qsizetype colon = items.indexOf(QLatin1Char(':'), pos);
        if (colon < 0)
            throw malformed(value);
        const int length = strictInteger(items.mid(pos, colon - pos));
        // The length must fit in what remains, so "5:EUR" throws instead of reading past the end.
        if (length < 0 || colon + 1 + length > items.size())
            throw malformed(value);
        // A caption may itself hold ":" or digits, since only its length decides where it ends.
        captions << items.mid(colon + 1, length);
        // For "3:EUR3:USD": the colon at 1 gives length 3 and "EUR", pos moves to 5; the colon at
        // 6 gives "USD", pos becomes 10, the size, and the loop ends.
        pos = colon + 1 + length;
    }
    return captions;
}

// The checked indexes of an index-form value, in order.
QList<int> CheckedIndices(const QString &value)
{
    const QString items = itemsPart(value);
    QList<int> indices;
    // Without this, splitting "" would yield one empty item, which strictInteger rejects.
    if (items.isEmpty())
        return indices;
    for (const QString &item : items.split(QLatin1Char(',')))
        indices << strictInteger(item);
    return indices;
}

} // namespace

int CountCheckedCaptions(const QString &value)
{
    return int(CheckedCaptions(value).size());
}

QString CheckedCaptionsToSql(const QString &value, const QString &fieldName)
{
    const QString field = checkedFieldName(fieldName);
    QStringList terms;
    for (const QString &caption : CheckedCaptions(value)) {
        if (!isCurrencyCode(caption))
            throw std::invalid_argument(QStringLiteral("Niepoprawny kod waluty w filtrze: %1").arg(caption).toStdString());
        terms << field + QStringLiteral("='") + caption + QLatin1Char('\'');
    }
    return alternatives(terms);
}

QString CheckedIndicesToSql(const QString &value, const QString &fieldName)
{
    const QString field = checkedFieldName(fieldName);
    QStringList terms;
    // The field is checked before the loop, so a bad field name throws even when no index is
    // checked.
    for (const int index : CheckedIndices(value))
        terms << field + QLatin1Char('=') + QString::number(index + 1);
    return alternatives(terms);
}

QString CheckedCaptionsText(const QString &value)
{
    return CheckedCaptions(value).join(QLatin1Char(','));
}

QString CheckedKindCodesText(const QString &value)
{
    QStringList codes;
    for (const int index : CheckedIndices(value))
        codes << TransKindCodes[index + 1];
    // Nothing checked gives "()".
    return QLatin1Char('(') + codes.join(QLatin1Char(',')) + QLatin1Char(')');
}

} // namespace wx::core
