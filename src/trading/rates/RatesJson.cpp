/*
 * Builds the text of "kursy.json" by hand, line by line with CR LF endings, and the SHA-256
 * checksum it ends with. RatesJsonText writes the timestamp, one object per rate row in the row
 * set's order, then the checksum that RatesJsonChecksum computes over the same rows and timestamp.
 * Both pass the rates through numberText, so the hashed digits are exactly the digits written. The
 * checksum prefix goes into the hash but never into the file.
 */
#include "src/trading/rates/RatesJson.h"

#include "lib/base/CodePage1250.h"
#include "lib/base/Money.h"
#include "lib/base/NumberFormat.h"
#include "platform/db/RowSet.h"

#include <QCryptographicHash>

#include <array>

namespace wx::core {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
// The rates that the checksum covers, in the order it takes them.
const std::array<QString, 4> kCheckedRates = {QStringLiteral("KURSZ"), QStringLiteral("KURSS"),
                                              QStringLiteral("KURSZ_HURT"), QStringLiteral("KURSS_HURT")};

// "#0.######" with "." and no grouping, as quantities and rates are written for
// other programs.
QString numberText(const QVariant &value)
{
    // Money values go through their own FormatFloatDot overload; anything else, a Null value
    // included, is taken as a double, and a Null becomes 0.
    const QString mask = QStringLiteral("#0.######");
    if (value.metaType() == QMetaType::fromType<Money>())
        return FormatFloatDot(mask, value.value<Money>());
    return FormatFloatDot(mask, value.toDouble());
}

QString integerText(const QVariant &value)
{
    // A Null board position is written as "0", so the unquoted "indeks" is still a number.
    return QString::number(value.isNull() ? 0 : value.toLongLong());
}

// A JSON string literal; the codes never need escapes, but a stray quote must not
// break the file for its readers.
QString quoted(const QString &text)
{
    QString result = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == u'"' || c == u'\\') {
            result += u'\\';
            result += c;
        } else if (c.unicode() < 0x20)
            result += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            result += c;
    }
    return result + u'"';
}

// The value comes already formatted, quoted or bare: keyLine(3, "waluta", "\"EUR\"", true) gives
// three blanks, "waluta": "EUR", a comma and CR LF.
QString keyLine(int indent, const QString &key, const QString &value, bool comma)
{
    return QString(indent, u' ') + quoted(key) + QStringLiteral(": ") + value + (comma ? QStringLiteral(",") : QString())
        + kCrLf;
}

} // namespace

QString RatesJsonTimestamp(const QDateTime &when)
{
    // Fourteen zero-padded digits on a 24-hour clock, with no separators.
    return when.toString(QStringLiteral("yyyyMMddHHmmss"));
}

QString RatesJsonChecksum(const QString &prefix, const db::RowSet &rates, const QString &timestamp)
{
    QString text = prefix;
    for (int row = 0; row < rates.rowCount(); ++row) {
        // Per row, the code and the four rates are joined with no separator, in kCheckedRates
        // order; changing that order or numberText's format changes every checksum.
        text += rates.value(row, QStringLiteral("WALUTA")).toString();
        for (const QString &field : kCheckedRates)
            text += numberText(rates.value(row, field));
    }
    text += timestamp;
    // The text is hashed as code page 1250 bytes; toHex gives 64 lower-case hex digits.
    return QString::fromLatin1(QCryptographicHash::hash(toCp1250(text), QCryptographicHash::Sha256).toHex());
}

QString RatesJsonText(const db::RowSet &rates, const QString &timestamp, const QString &checksumPrefix)
{
    QString text = QStringLiteral("{") + kCrLf;
    text += keyLine(2, QStringLiteral("timestamp"), quoted(timestamp), true);
    text += QStringLiteral("  ") + quoted(QStringLiteral("kursy")) + QStringLiteral(": [") + kCrLf;
    for (int row = 0; row < rates.rowCount(); ++row) {
        const auto value = [&](const char *field) { return rates.value(row, QString::fromLatin1(field)); };
        text += QStringLiteral("  {") + kCrLf;
        text += keyLine(3, QStringLiteral("waluta"), quoted(value("WALUTA").toString()), true);
        text += keyLine(3, QStringLiteral("mnoznik"), numberText(value("MNOZNIK")), true);
        // Unquoted, so a currency without a board position must still give a number.
        text += keyLine(3, QStringLiteral("indeks"), integerText(value("TABLICA")), true);
        text += keyLine(3, QStringLiteral("kupno"), numberText(value("KURSZ")), true);
        text += keyLine(3, QStringLiteral("sprzedaz"), numberText(value("KURSS")), true);
        text += keyLine(3, QStringLiteral("kupno_hurt"), numberText(value("KURSZ_HURT")), true);
        text += keyLine(3, QStringLiteral("kupno_sprzedaz"), numberText(value("KURSS_HURT")), false);
        // Every row object but the last gets a comma; with no rows, the "[" line is followed
        // directly by "],".
        text += QStringLiteral("  }") + (row + 1 < rates.rowCount() ? QStringLiteral(",") : QString()) + kCrLf;
    }
    text += QStringLiteral("  ],") + kCrLf;
    // The checksum is computed again from the same rows and timestamp, so it always matches the
    // rows just written.
    text += keyLine(2, QStringLiteral("checksum"), quoted(RatesJsonChecksum(checksumPrefix, rates, timestamp)), false);
    text += QStringLiteral("}") + kCrLf;
    return text;
}

} // namespace wx::core
