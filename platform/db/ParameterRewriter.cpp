#include "platform/db/ParameterRewriter.h"

namespace wx::db {

namespace {

bool isIdentifierStart(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}

bool isIdentifierPart(QChar c)
{
    return isIdentifierStart(c) || (c >= u'0' && c <= u'9') || c == u'$';
}

// Walks the text token by token; knows where literals, quoted identifiers and
// comments end so that their content is never taken for a parameter.
class Scanner {
public:
    explicit Scanner(QStringView sql) : m_sql(sql) {}

    bool atEnd() const { return m_pos >= m_sql.size(); }
    qsizetype pos() const { return m_pos; }
    QChar peek(qsizetype ahead = 0) const
    {
        return m_pos + ahead < m_sql.size() ? m_sql[m_pos + ahead] : QChar();
    }

    // Skips a literal, quoted identifier or comment starting here; false when
    // none starts here.
    bool skipQuotedOrComment()
    {
        const QChar c = peek();
        if (c == u'\'' || c == u'"') {
            skipDelimited(c);
            return true;
        }
        if ((c == u'q' || c == u'Q') && peek(1) == u'\'' && !previousIsIdentifierPart() && !peek(2).isNull()) {
            skipAlternativeQuote();
            return true;
        }
        if (c == u'-' && peek(1) == u'-') {
            while (!atEnd() && peek() != u'\n')
                ++m_pos;
            return true;
        }
        if (c == u'/' && peek(1) == u'*') {
            m_pos += 2;
            while (!atEnd() && !(peek() == u'*' && peek(1) == u'/'))
                ++m_pos;
            m_pos = qMin(m_pos + 2, m_sql.size());
            return true;
        }
        return false;
    }

    // Reads an identifier-like word starting here (may be empty).
    QStringView word()
    {
        const qsizetype start = m_pos;
        if (!atEnd() && isIdentifierStart(peek())) {
            while (!atEnd() && isIdentifierPart(peek()))
                ++m_pos;
        }
        return m_sql.mid(start, m_pos - start);
    }

    // The next word, skipping blanks and comments; empty when something else follows.
    QStringView nextWord()
    {
        for (;;) {
            while (!atEnd() && peek().isSpace())
                ++m_pos;
            if (!(peek() == u'-' && peek(1) == u'-') && !(peek() == u'/' && peek(1) == u'*'))
                break;
            skipQuotedOrComment();
        }
        return word();
    }

    void advance(qsizetype n = 1) { m_pos += n; }
    bool previousIsIdentifierPart() const { return m_pos > 0 && isIdentifierPart(m_sql[m_pos - 1]); }

private:
    // '...' or "..." where a doubled quote stands for itself.
    void skipDelimited(QChar quote)
    {
        ++m_pos;
        while (!atEnd()) {
            if (peek() == quote) {
                if (peek(1) == quote) {
                    m_pos += 2;
                    continue;
                }
                ++m_pos;
                return;
            }
            ++m_pos;
        }
    }

    // Q'<d>...<d>' where the closing delimiter of ( [ { < is its mirror.
    void skipAlternativeQuote()
    {
        const QChar open = peek(2);
        QChar close = open;
        if (open == u'(') close = u')';
        else if (open == u'[') close = u']';
        else if (open == u'{') close = u'}';
        else if (open == u'<') close = u'>';
        m_pos += 3;
        while (!atEnd() && !(peek() == close && peek(1) == u'\''))
            ++m_pos;
        m_pos = qMin(m_pos + 2, m_sql.size());
    }

    QStringView m_sql;
    qsizetype m_pos = 0;
};

enum class Scope { Whole, UntilTopLevelAs, Nothing };

Scope rewriteScope(QStringView sql)
{
    Scanner scanner(sql);
    const QStringView first = scanner.nextWord();
    auto is = [](QStringView w, const char *keyword) { return w.compare(QLatin1StringView(keyword), Qt::CaseInsensitive) == 0; };
    if (is(first, "CREATE") || is(first, "ALTER") || is(first, "RECREATE"))
        return Scope::Nothing;
    if (is(first, "EXECUTE") && is(scanner.nextWord(), "BLOCK"))
        return Scope::UntilTopLevelAs;
    return Scope::Whole;
}

} // namespace

RewrittenSql ParameterRewriter::rewrite(QStringView sql)
{
    RewrittenSql out;
    const Scope scope = rewriteScope(sql);
    if (scope == Scope::Nothing) {
        out.sql = sql.toString();
        return out;
    }
    out.sql.reserve(sql.size());
    Scanner scanner(sql);
    int depth = 0;
    qsizetype copiedUpTo = 0;
    auto copyUpTo = [&](qsizetype end) {
        out.sql += sql.mid(copiedUpTo, end - copiedUpTo);
        copiedUpTo = end;
    };
    while (!scanner.atEnd()) {
        if (scanner.skipQuotedOrComment())
            continue;
        const QChar c = scanner.peek();
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == u'?') {
            out.names << QString();
        } else if (c == u':' && scanner.peek(1) == u':') {
            scanner.advance(2);
            continue;
        } else if (c == u':' && isIdentifierStart(scanner.peek(1))) {
            const qsizetype start = scanner.pos();
            scanner.advance();
            const QStringView name = scanner.word();
            copyUpTo(start);
            out.sql += QChar(u'?');
            copiedUpTo = scanner.pos();
            out.names << name.toString().toUpper();
            continue;
        } else if (isIdentifierStart(c) && !scanner.previousIsIdentifierPart()) {
            const QStringView w = scanner.word();
            if (scope == Scope::UntilTopLevelAs && depth == 0 && w.compare(QLatin1StringView("AS"), Qt::CaseInsensitive) == 0)
                break;
            continue;
        }
        scanner.advance();
    }
    copyUpTo(sql.size());
    return out;
}

} // namespace wx::db
