#include "lib/base/RtfRichText.h"

#include "lib/base/CodePage1250.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace wx {

namespace {

// Groups whose content is not text of the document.
bool isSkippedDestination(const QString &word)
{
    static const QStringList kDestinations{
        QStringLiteral("fonttbl"), QStringLiteral("colortbl"), QStringLiteral("stylesheet"), QStringLiteral("info"),
        QStringLiteral("pict"),    QStringLiteral("header"),   QStringLiteral("footer"),     QStringLiteral("headerl"),
        QStringLiteral("headerr"), QStringLiteral("footerl"),  QStringLiteral("footerr"),    QStringLiteral("object"),
        QStringLiteral("listtable"), QStringLiteral("listoverridetable"), QStringLiteral("rsidtbl"),
        QStringLiteral("generator"), QStringLiteral("latentstyles"), QStringLiteral("themedata"),
        QStringLiteral("datastore"), QStringLiteral("xmlnstbl"), QStringLiteral("field"), QStringLiteral("fldinst")};
    return kDestinations.contains(word);
}

struct Style {
    bool bold = false;
    bool italic = false;
    bool skipped = false;
    int unicodeFallback = 1; // characters after \uN that stand in for it
};

class RtfReader {
public:
    explicit RtfReader(const QString &rtf) : m_rtf(rtf) {}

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
                if (m_styles.size() > 1)
                    m_styles.pop_back();
            } else if (c == u'\\') {
                controlSymbolOrWord(groupStart);
            } else if (c != u'\r' && c != u'\n') {
                text(c);
            }
        }
        endParagraph(false);
        return m_paragraphs.join(QString());
    }

private:
    Style &style() { return m_styles.back(); }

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
            if (groupStart)
                style().skipped = true;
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
            endParagraph(true);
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
        if (groupStart && isSkippedDestination(word)) {
            style().skipped = true;
            return;
        }
        if (word == u"par") {
            endParagraph(true);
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
        if (style().skipped)
            return;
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
        if (!style().skipped)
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
        if (style().skipped)
            return;
        closeRun();
        if (explicitBreak || !m_paragraph.isEmpty())
            m_paragraphs << QStringLiteral("<p>") + m_paragraph + QStringLiteral("</p>");
        m_paragraph.clear();
        if (!explicitBreak && !m_hasText)
            m_paragraphs.clear();
    }

    const QString &m_rtf;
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

QString RtfToRichText(const QString &rtf)
{
    if (rtf.trimmed().startsWith(QStringLiteral("{\\rtf")))
        return RtfReader(rtf).html();
    // A clause saved as plain text under the RTF name: its lines are its paragraphs.
    QString html;
    if (rtf.trimmed().isEmpty())
        return html;
    QString text = rtf;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString &line : text.split(QLatin1Char('\n')))
        html += QStringLiteral("<p>") + line.toHtmlEscaped() + QStringLiteral("</p>");
    return html;
}

} // namespace wx
