#pragma once
// A Windows-style ini file: "[Section]" headers and "Key=Value" lines, kept in
// code page 1250 on disk, or in the UTF-8 or UTF-16 of a byte-order mark that an
// editor saved in front: the mark is no text of the first line, and a save
// writes the file back in its own encoding, the mark in front. Section and key names compare without regard to letter
// case; values are raw text (no quoting or escapes), trimmed of surrounding blanks.
// Lines starting with ";" or "#" are comments and are kept on save. Lines end at
// CR LF, LF or a lone CR.
//
// A line that is none of these (no "=", a zero byte, a header without its "]")
// is not read but kept on save, and listed by unreadLines(); so are the lines of
// a section whose header is damaged, which would otherwise fall into the
// section before it.
//
// The file is read once on construction; writes change the memory copy and reach
// the disk only through save(), which replaces the file in one step. A file too
// large for an ini file (InputFile.h) is refused: it reads as empty and is never
// written over.

#include "lib/base/DamagedFileNotice.h"
#include "lib/base/TextFileReading.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace wx {

class IniFile {
public:
    // Reads the file when it exists; a missing file gives an empty ini.
    explicit IniFile(QString path);

    const QString &path() const { return m_path; }
    // Why an existing file was not read (naming it); empty when it was or is missing.
    const QString &readProblem() const { return m_readProblem; }
    // The lines of the file that were not read, in file order.
    const QList<UnreadLine> &unreadLines() const { return m_unread; }

    QString readString(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    // Decimal integer; the default when absent or not a number.
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    // An integer value: 0 is false, any other number true; the default when absent
    // or not a number.
    bool readBool(const QString &section, const QString &key, bool defaultValue) const;
    // "." or "," as decimal separator; the default when absent or not a number.
    double readFloat(const QString &section, const QString &key, double defaultValue) const;

    void writeString(const QString &section, const QString &key, const QString &value);
    void writeInteger(const QString &section, const QString &key, int value);
    // Written as "1" or "0".
    void writeBool(const QString &section, const QString &key, bool value);

    bool sectionExists(const QString &section) const;
    bool valueExists(const QString &section, const QString &key) const;
    QStringList sections() const;
    // Key names of a section in file order.
    QStringList keys(const QString &section) const;
    void eraseSection(const QString &section);
    void deleteKey(const QString &section, const QString &key);

    // Writes the whole file (creating its folder when missing). Returns false when
    // the file cannot be written whole or was refused (the reason is logged); the
    // old file then stays as it was.
    bool save() const;
    // The same for a caller that tells why: the reason in Polish the file was
    // not written ("brak miejsca na dysku"), empty when it was.
    QString trySave() const;

    // The text the file would hold (without the code page conversion).
    QString toText() const;
    // Replaces the contents with the given text.
    void parse(const QString &text);

private:
    struct Line {
        QString key;   // empty for comments and blank lines
        QString value; // the raw line for comments
    };
    struct Section {
        QString name;
        std::vector<Line> lines;
    };

    const Section *findSection(const QString &name) const;
    Section *findSection(const QString &name);
    const Line *findLine(const QString &section, const QString &key) const;
    Section &addSection(const QString &name);
    void reindexSections();
    static QString sectionKey(const QString &name) { return name.toCaseFolded(); }

    QString m_path;
    QString m_readProblem;
    QList<UnreadLine> m_unread;
    bool m_refused = false;
    QString m_refusedReason; // why a refused file is never written over
    TextFileEncoding m_encoding = TextFileEncoding::CodePage1250;
    std::vector<Line> m_preamble; // lines before the first section
    std::vector<Section> m_sections;
    // Position in m_sections by case-folded name, so that a file of many sections
    // reads in linear time.
    QHash<QString, std::size_t> m_sectionIndex;
};

} // namespace wx
