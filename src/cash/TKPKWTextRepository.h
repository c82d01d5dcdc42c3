#pragma once
// The remembered descriptions of KP/KW documents, offered while typing one:
// "kpkw-opisy.txt" in the support folder, one description per line, sorted.
// The file is read at creation and written back at destruction when a
// description was added and not yet written.

#include <QString>
#include <QStringList>

namespace wx::cash {

class TKPKWTextRepository {
public:
    static constexpr auto kFileName = "kpkw-opisy.txt";

    // `supportFolder` with or without the trailing "/".
    explicit TKPKWTextRepository(const QString &supportFolder);
    ~TKPKWTextRepository();
    TKPKWTextRepository(const TKPKWTextRepository &) = delete;
    TKPKWTextRepository &operator=(const TKPKWTextRepository &) = delete;

    // Sorted, without duplicates.
    const QStringList &Texts() const { return m_texts; }
    // A description already known (or empty after trimming) is ignored.
    void Add(const QString &text);
    bool Modified() const { return m_modified; }
    // Writes the list now; the destructor calls it when still modified. The
    // reason in Polish why the file was not written ("brak miejsca na dysku"),
    // empty when it was.
    QString Save();
    const QString &FileName() const { return m_fileName; }

private:
    QString m_fileName;
    QStringList m_texts;
    bool m_modified = false;
};

} // namespace wx::cash
