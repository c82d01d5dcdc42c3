/*
 * Builds a JSON object as text: each Add turns a value into its JSON form and stores it with the
 * quoted name, and Text joins the stored members in insertion order.
 */
#include "src/cash/OrderedJsonWriter.h"

namespace wx::cash {

QByteArray OrderedJsonWriter::Quoted(const QString &text)
{
    QByteArray out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        switch (code) {
        case u'"': out += "\\\""; break;
        case u'\\': out += "\\\\"; break;
        case u'\b': out += "\\b"; break;
        case u'\f': out += "\\f"; break;
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        default:
            if (code < 0x20 || code > 0x7e)
                out += QStringLiteral("\\u%1").arg(int(code), 4, 16, QLatin1Char('0')).toLatin1();
            else
                out += char(code);
        }
    }
    out += '"';
    return out;
}

void OrderedJsonWriter::addRaw(const QString &name, const QByteArray &value)
{
    m_members << Quoted(name) + ": " + value;
}

void OrderedJsonWriter::Add(const QString &name, const QString &value)
{
    addRaw(name, Quoted(value));
}

void OrderedJsonWriter::Add(const QString &name, std::int64_t value)
{
    addRaw(name, QByteArray::number(qint64(value)));
}

void OrderedJsonWriter::Add(const QString &name, Money value)
{
    addRaw(name, value.toString(2).toLatin1());
}

QByteArray OrderedJsonWriter::Text() const
{
    // No members gives "{}" on one line; otherwise a comma follows every member but the last.
    if (m_members.isEmpty())
        return "{}";
    QByteArray out = "{\n";
    for (qsizetype i = 0; i < m_members.size(); ++i) {
        out += "  " + m_members[i];
        out += i + 1 < m_members.size() ? ",\n" : "\n";
    }
    out += '}';
    return out;
}

} // namespace wx::cash
