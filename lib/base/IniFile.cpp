/*
 * Keeps an ini file in memory as a preamble and ordered sections of ordered lines, so a save puts
 * comments, blank lines and unread lines back in place. The constructor reads the bytes once,
 * remembers their encoding and hands the text to parse. A hash from case-folded section name to
 * position finds sections; keys are found by a linear scan of their section. Writes change only
 * the memory copy; trySave writes toText atomically unless the file was refused.
 */
#include "lib/base/IniFile.h"

#include "lib/base/AtomicFileWrite.h"
#include "lib/base/InputFile.h"

#include <QDir>
#include <QFileInfo>

namespace wx {

IniFile::IniFile(QString path) : m_path(std::move(path))
{
    const InputFile file = readInputFile(m_path);
    if (file.isRead()) {
        m_encoding = textFileEncoding(file.bytes);
        parse(decodeTextFile(file.bytes));
    }
    else if (file.outcome != InputFile::Missing)
        m_readProblem = file.problem;
    // A too-large file stays refused for the object's life, so trySave never writes a near-empty
    // ini over it; it also has a read problem, since it is not missing.
    m_refused = file.outcome == InputFile::TooLarge;
    if (m_refused)
        m_refusedReason = file.reason;
}

void IniFile::parse(const QString &text)
{
    m_preamble.clear();
    m_sections.clear();
    m_sectionIndex.clear();
    m_unread.clear();
    // Lines go to the preamble until the first valid header.
    std::vector<Line> *target = &m_preamble;
    // After a damaged header: its lines belong to no section that can be named.
    bool inDamagedSection = false;
    const QStringList lines = splitTextLines(text);
    for (int i = 0; i < lines.size(); ++i) {
        const QString &raw = lines[i];
        const QString line = raw.trimmed();
        const bool damaged = line.contains(QChar(0));
        // Blank lines and comments keep the raw line as value with an empty key, so a save writes
        // them back unchanged. A comment holding a zero character counts as damaged instead.
        if (line.isEmpty() || ((line.startsWith(QChar(';')) || line.startsWith(QChar('#'))) && !damaged)) {
            target->push_back(Line{QString(), raw});
            continue;
        }
        if (line.startsWith(QChar('['))) {
            // A damaged header falls through to the unread branch below. The flag then sends every
            // following line there until the next good header.
            inDamagedSection = damaged || !line.endsWith(QChar(']'));
            if (!inDamagedSection) {
                const QString name = line.mid(1, line.size() - 2).trimmed();
                Section *existing = findSection(name);
                // A repeated header joins the earlier section of that name; a save writes its
                // lines under the first header only.
                target = existing ? &existing->lines : &addSection(name).lines;
                continue;
            }
        }
        const qsizetype eq = line.indexOf(QChar('='));
        // eq of -1 means there is no "="; 0 means an empty key, as in "=5". i + 1 is the one-based
        // line number.
        if (damaged || inDamagedSection || eq <= 0) {
            target->push_back(Line{QString(), raw});
            m_unread.append(UnreadLine{i + 1, raw});
            continue;
        }
        // Split at the first "=": "a = b=c" gives key "a" and value "b=c"; the spacing around "="
        // is not kept.
        target->push_back(Line{line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    const auto found = m_sectionIndex.constFind(sectionKey(name));
    // Index positions follow m_sections, so any removal needs reindexSections afterwards. A
    // returned pointer lasts only until addSection's push_back may move the sections.
    return found == m_sectionIndex.cend() ? nullptr : &m_sections[*found];
}

IniFile::Section &IniFile::addSection(const QString &name)
{
    m_sectionIndex.insert(sectionKey(name), m_sections.size());
    m_sections.push_back(Section{name, {}});
    return m_sections.back();
}

void IniFile::reindexSections()
{
    m_sectionIndex.clear();
    for (std::size_t i = 0; i < m_sections.size(); ++i)
        m_sectionIndex.insert(sectionKey(m_sections[i].name), i);
}

IniFile::Section *IniFile::findSection(const QString &name)
{
    return const_cast<Section *>(static_cast<const IniFile *>(this)->findSection(name));
}

const IniFile::Line *IniFile::findLine(const QString &section, const QString &key) const
{
    const Section *s = findSection(section);
    if (!s)
        return nullptr;
    for (const Line &l : s->lines)
        if (!l.key.isEmpty() && l.key.compare(key, Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Line *l = findLine(section, key);
    return l ? l->value : defaultValue;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const Line *l = findLine(section, key);
    if (!l)
        return defaultValue;
    bool ok = false;
    const int v = l->value.toInt(&ok);
    return ok ? v : defaultValue;
}

bool IniFile::readBool(const QString &section, const QString &key, bool defaultValue) const
{
    const Line *l = findLine(section, key);
    if (!l)
        return defaultValue;
    bool ok = false;
    // "0" is false and "2" is true; "yes" gives the default.
    const qlonglong v = l->value.toLongLong(&ok);
    return ok ? v != 0 : defaultValue;
}

double IniFile::readFloat(const QString &section, const QString &key, double defaultValue) const
{
    const Line *l = findLine(section, key);
    if (!l)
        return defaultValue;
    bool ok = false;
    // Commas become points on a copy, so "3,5" reads as 3.5.
    const double v = QString(l->value).replace(QChar(','), QChar('.')).toDouble(&ok);
    return ok ? v : defaultValue;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    Section *s = findSection(section);
    if (!s)
        s = &addSection(section);
    for (Line &l : s->lines) {
        if (!l.key.isEmpty() && l.key.compare(key, Qt::CaseInsensitive) == 0) {
            l.value = value;
            return;
        }
    }
    // New keys go after the last key, before trailing blank lines.
    auto pos = s->lines.end();
    // Walks back over keyless lines with blank values; a comment has text and stops the walk. For
    // the lines a=1, "", "" the new key lands right after a=1.
    while (pos != s->lines.begin() && std::prev(pos)->key.isEmpty() && std::prev(pos)->value.trimmed().isEmpty())
        --pos;
    s->lines.insert(pos, Line{key, value});
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

void IniFile::writeBool(const QString &section, const QString &key, bool value)
{
    writeString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool IniFile::sectionExists(const QString &section) const
{
    return findSection(section) != nullptr;
}

bool IniFile::valueExists(const QString &section, const QString &key) const
{
    return findLine(section, key) != nullptr;
}

QStringList IniFile::sections() const
{
    QStringList out;
    for (const Section &s : m_sections)
        out << s.name;
    return out;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList out;
    if (const Section *s = findSection(section))
        for (const Line &l : s->lines)
            if (!l.key.isEmpty())
                out << l.key;
    return out;
}

void IniFile::eraseSection(const QString &section)
{
    // Every section of that name goes; the sections after it shift, hence the rebuilt index.
    std::erase_if(m_sections, [&](const Section &s) { return s.name.compare(section, Qt::CaseInsensitive) == 0; });
    reindexSections();
}

void IniFile::deleteKey(const QString &section, const QString &key)
{
    if (Section *s = findSection(section))
        std::erase_if(s->lines, [&](const Line &l) { return !l.key.isEmpty() && l.key.compare(key, Qt::CaseInsensitive) == 0; });
}

QString IniFile::toText() const
{
    QString out;
    auto writeLines = [&out](const std::vector<Line> &lines) {
        for (const Line &l : lines)
            out += (l.key.isEmpty() ? l.value : l.key + QChar('=') + l.value) + QStringLiteral("\r\n");
    };
    writeLines(m_preamble);
    for (const Section &s : m_sections) {
        out += QChar('[') + s.name + QStringLiteral("]\r\n");
        writeLines(s.lines);
    }
    return out;
}

bool IniFile::save() const
{
    return trySave().isEmpty();
}

QString IniFile::trySave() const
{
    if (m_refused)
        return m_refusedReason;
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    // Encoded as the file was read, or in code page 1250 when there was no file.
    return tryWriteFileAtomically(m_path, encodeTextFile(toText(), m_encoding));
}

} // namespace wx
