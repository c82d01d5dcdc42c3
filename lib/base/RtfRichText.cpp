#include "lib/base/RtfRichText.h"

#include "lib/base/CodePage1250.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace wx {

namespace {

const QString kBraceDamage = QStringLiteral("nawiasy klamrowe { } nie pasują do siebie");

// Groups whose content is not text of the document: tables, whose entries end
// with ";", and the rest.
enum class Skip { None, Table, Other };

Skip destinationKind(const QString &word)
{
    static const QStringList kTables{QStringLiteral("fonttbl"),     QStringLiteral("colortbl"),
                                     QStringLiteral("stylesheet"),  QStringLiteral("listtable"),
                                     QStringLiteral("listoverridetable"), QStringLiteral("rsidtbl"),
                                     QStringLiteral("generator"),   QStringLiteral("latentstyles"),
                                     QStringLiteral("xmlnstbl")};
    static const QStringList kOthers{
        QStringLiteral("info"),    QStringLiteral("pict"),    QStringLiteral("header"),  QStringLiteral("footer"),
        QStringLiteral("headerl"), QStringLiteral("headerr"), QStringLiteral("footerl"), QStringLiteral("footerr"),
        QStringLiteral("object"),  QStringLiteral("themedata"), QStringLiteral("datastore"), QStringLiteral("field"),
        QStringLiteral("fldinst")};
    if (kTables.contains(word))
        return Skip::Table;
    return kOthers.contains(word) ? Skip::Other : Skip::None;
}

// Where "\rtf" starts a text that is RTF: at its start behind one "{", or
// behind a brace lost, doubled or turned around.
qsizetype rtfHeaderAt(const QString &text)
{
    const qsizetype at = text.indexOf(QStringLiteral("\\rtf"));
    return at >= 0 && at <= 2 ? at : -1;
}

// Why the braces of the RTF text do not pair up; empty when they do.
QString braceDamage(const QString &text, qsizetype headerAt)
{
    if (text.left(headerAt) != u"{")
        return kBraceDamage;
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\') {
            ++i; // "\{", "\}" and "\\" are characters, not braces
        } else if (c == u'{') {
            ++depth;
        } else if (c == u'}') {
            --depth;
            if (depth < 0 || (depth == 0 && !text.mid(i + 1).trimmed().isEmpty()))
                return kBraceDamage;
        }
    }
    return depth == 0 ? QString() : kBraceDamage;
}

struct Style {
    bool bold = false;
    bool italic = false;
    Skip skip = Skip::None;
    int unicodeFallback = 1; // characters after \uN that stand in for it

    bool skipped() const { return skip != Skip::None; }
};

class RtfReader {
public:
    // `damaged`: the braces do not pair up, so the groups cannot be trusted to
    // say where a table ends (see the header).
    RtfReader(const QString &rtf, bool damaged) : m_rtf(rtf), m_damaged(damaged) {}

    QString html()
    {
        m_styles.push_back(Style());
        while (m_at < m_rtf.size()) {
            const QChar c = m_rtf.at(m_at++);
            if (c == u'{') {
                m_styles.push_back(m_styles.back());
                m_groupStart = true;
                continue;
            }
            const bool groupStart = std::exchange(m_groupStart, false);
            if (c == u'}') {
                endGroup();
            } else if (c == u'\\') {
                controlSymbolOrWord(groupStart);
            } else if (c != u'\r' && c != u'\n') {
                text(c);
            }
        }
        // Text still held at the end is a table cut short, not the clause.
        endParagraph(false);
        return m_paragraphs.join(QString());
    }

private:
    Style &style() { return m_styles.back(); }

    void endGroup()
    {
        if (m_styles.size() <= 1)
            return;
        const Skip ended = style().skip;
        m_styles.pop_back();
        // A table that ended with text past its last entry: the text is the clause's.
        if (ended == Skip::Table && !style().skipped())
            flushRunOn();
    }

    // A paragraph ends inside a table: no table holds one, so the table should
    // have ended before the text that runs on to it.
    void paragraphMark()
    {
        if (style().skip == Skip::Table)
            takeRunOn();
        endParagraph(true);
    }

    void takeRunOn()
    {
        if (m_runOn.trimmed().isEmpty())
            return;
        for (Style &s : m_styles)
            s.skip = Skip::None;
        flushRunOn();
    }

    void flushRunOn()
    {
        const QString run = std::exchange(m_runOn, QString());
        if (run.trimmed().isEmpty())
            return;
        for (const QChar c : run)
            text(c);
    }

    void controlSymbolOrWord(bool groupStart)
    {
        if (m_at >= m_rtf.size())
            return;
        const QChar c = m_rtf.at(m_at);
        if (!c.isLetter()) {
            ++m_at;
            controlSymbol(c, groupStart);
            return;
        }
        QString word;
        while (m_at < m_rtf.size() && m_rtf.at(m_at).isLetter() && m_rtf.at(m_at).unicode() < 128)
            word += m_rtf.at(m_at++);
        QString digits;
        if (m_at < m_rtf.size() && m_rtf.at(m_at) == u'-')
            digits += m_rtf.at(m_at++);
        while (m_at < m_rtf.size() && m_rtf.at(m_at).isDigit())
            digits += m_rtf.at(m_at++);
        if (m_at < m_rtf.size() && m_rtf.at(m_at) == u' ')
            ++m_at; // the delimiter belongs to the word
        bool hasNumber = false;
        const int number = digits.toInt(&hasNumber);
        controlWord(word, hasNumber, number, groupStart);
    }

    void controlSymbol(QChar c, bool groupStart)
    {
        switch (c.unicode()) {
        case u'\'':
            hexLetter();
            break;
        case u'*':
            // An optional destination this reader does not know.
            if (groupStart && !style().skipped())
                style().skip = Skip::Other;
            break;
        case u'~':
            text(QChar(0xA0));
            break;
        case u'_':
            text(QChar(u'-'));
            break;
        case u'\\': case u'{': case u'}':
            text(c);
            break;
        case u'\r': case u'\n':
            paragraphMark();
            break;
        default: // "\-" optional hyphen and the rest
            break;
        }
    }

    void hexLetter()
    {
        bool ok = false;
        const int byte = m_rtf.mid(m_at, 2).toInt(&ok, 16);
        if (!ok)
            return;
        m_at += 2;
        text(fromCp1250(QByteArray(1, char(byte))).at(0));
    }

    void controlWord(const QString &word, bool hasNumber, int number, bool groupStart)
    {
        // A destination whose "{" was lost starts where its word stands.
        if (const Skip kind = destinationKind(word); kind != Skip::None && (groupStart || m_damaged)) {
            if (!style().skipped())
                style().skip = kind;
            return;
        }
        if (word == u"par") {
            paragraphMark();
        } else if (word == u"line") {
            appendHtml(QStringLiteral("<br>"));
        } else if (word == u"tab") {
            text(QChar(u' '));
        } else if (word == u"b") {
            style().bold = !hasNumber || number != 0;
        } else if (word == u"i") {
            style().italic = !hasNumber || number != 0;
        } else if (word == u"plain") {
            style().bold = false;
            style().italic = false;
        } else if (word == u"uc") {
            style().unicodeFallback = std::max(0, number);
        } else if (word == u"u" && hasNumber) {
            text(QChar(char16_t(number < 0 ? number + 65536 : number)));
            skipFallback();
        } else if (word == u"emdash") {
            text(QChar(0x2014));
        } else if (word == u"endash") {
            text(QChar(0x2013));
        } else if (word == u"bullet") {
            text(QChar(0x2022));
        } else if (word == u"lquote" || word == u"rquote") {
            text(word == u"lquote" ? QChar(0x2018) : QChar(0x2019));
        } else if (word == u"ldblquote" || word == u"rdblquote") {
            text(word == u"ldblquote" ? QChar(0x201E) : QChar(0x201D));
        }
    }

    // The characters that readers without Unicode show in place of \uN.
    void skipFallback()
    {
        for (int left = style().unicodeFallback; left > 0 && m_at < m_rtf.size(); --left) {
            const QChar c = m_rtf.at(m_at);
            if (c == u'{' || c == u'}')
                return;
            if (c == u'\\' && m_rtf.mid(m_at, 2) == u"\\'")
                m_at += 4;
            else if (c == u'\\')
                return;
            else
                ++m_at;
        }
    }

    void text(QChar c)
    {
        if (style().skipped()) {
            // In a damaged clause a table's text is held until it proves to be
            // an entry (it ends with ";") or the clause's own.
            if (m_damaged && style().skip == Skip::Table) {
                if (c == u';')
                    m_runOn.clear();
                else
                    m_runOn += c;
            }
            return;
        }
        const Style &current = style();
        if (current.bold != m_openBold || current.italic != m_openItalic) {
            closeRun();
            if (current.bold)
                m_paragraph += QStringLiteral("<b>");
            if (current.italic)
                m_paragraph += QStringLiteral("<i>");
            m_openBold = current.bold;
            m_openItalic = current.italic;
        }
        m_paragraph += QString(c).toHtmlEscaped();
        m_hasText = true;
    }

    void appendHtml(const QString &html)
    {
        if (!style().skipped())
            m_paragraph += html;
    }

    void closeRun()
    {
        if (m_openItalic)
            m_paragraph += QStringLiteral("</i>");
        if (m_openBold)
            m_paragraph += QStringLiteral("</b>");
        m_openBold = false;
        m_openItalic = false;
    }

    // `explicitBreak`: a \par, which ends even an empty paragraph.
    void endParagraph(bool explicitBreak)
    {
        if (style().skipped())
            return;
        closeRun();
        if (explicitBreak || !m_paragraph.isEmpty())
            m_paragraphs << QStringLiteral("<p>") + m_paragraph + QStringLiteral("</p>");
        m_paragraph.clear();
        if (!explicitBreak && !m_hasText)
            m_paragraphs.clear();
    }

    const QString &m_rtf;
    const bool m_damaged;
    QString m_runOn; // a damaged table's text since its last ";"
    qsizetype m_at = 0;
    std::vector<Style> m_styles;
    bool m_groupStart = false;
    QString m_paragraph;
    QStringList m_paragraphs;
    bool m_openBold = false;
    bool m_openItalic = false;
    bool m_hasText = false;
};

} // namespace

RtfReading ReadRtfText(const QString &clause)
{
    // A byte-order mark left in front is no text of the clause.
    const QString rtf = clause.startsWith(QChar(0xFEFF)) ? clause.mid(1) : clause;
    const QString trimmed = rtf.trimmed();
    if (const qsizetype headerAt = rtfHeaderAt(trimmed); headerAt >= 0) {
        RtfReading reading;
        reading.damage = braceDamage(trimmed, headerAt);
        // What stands where the group's "{" belongs is no text of the clause.
        const QString source = trimmed.left(headerAt) == u"{" ? rtf : trimmed.mid(headerAt);
        reading.html = RtfReader(source, !reading.damage.isEmpty()).html();
        return reading;
    }
    // A clause saved as plain text under the RTF name: its lines are its paragraphs.
    RtfReading reading;
    if (trimmed.isEmpty())
        return reading;
    QString text = rtf;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString &line : text.split(QLatin1Char('\n')))
        reading.html += QStringLiteral("<p>") + line.toHtmlEscaped() + QStringLiteral("</p>");
    return reading;
}

QString RtfToRichText(const QString &rtf)
{
    return ReadRtfText(rtf).html;
}

} // namespace wx
