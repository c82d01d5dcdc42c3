/*
 * Converts text to and from code page 1250 through Qt's string codecs, and lists the characters
 * the page cannot hold by checking each one against the set of characters its 256 bytes decode to,
 * built on first use.
 */
#include "lib/base/CodePage1250.h"

#include <QSet>
#include <QStringDecoder>
#include <QStringEncoder>

namespace wx {

namespace {

// The characters of the 256 bytes of the code page, read once.
const QSet<char16_t> &cp1250Characters()
{
    // Bytes the page leaves unassigned decode to the replacement character and are left out of the
    // set.
    static const QSet<char16_t> characters = [] {
        QByteArray bytes(256, '\0');
        for (int i = 0; i < 256; ++i)
            bytes[i] = char(i);
        QSet<char16_t> set;
        for (const QChar c : fromCp1250(bytes))
            if (c != QChar::ReplacementCharacter)
                set.insert(c.unicode());
        return set;
    }();
    return characters;
}

} // namespace

QByteArray toCp1250(const QString &text)
{
    QStringEncoder encoder("windows-1250");
    Q_ASSERT(encoder.isValid());
    return encoder.encode(text);
}

QString fromCp1250(const QByteArray &bytes)
{
    QStringDecoder decoder("windows-1250");
    Q_ASSERT(decoder.isValid());
    return decoder.decode(bytes);
}

QStringList charactersOutsideCp1250(const QString &text)
{
    const QSet<char16_t> &fits = cp1250Characters();
    QStringList outside;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QString character(text.at(i));
        // A surrogate pair is never in the set, so it is reported as one two-unit entry; a lone
        // surrogate is reported alone.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            character += text.at(++i);
        else if (fits.contains(text.at(i).unicode()))
            continue;
        if (!outside.contains(character))
            outside << character;
    }
    return outside;
}

} // namespace wx
