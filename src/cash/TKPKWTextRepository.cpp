/*
 * Keeps the descriptions in memory sorted and without duplicates. The constructor loads and sorts
 * them, Add inserts in place by binary search, and Save writes every line, clearing the modified
 * flag only on success.
 */
#include "src/cash/TKPKWTextRepository.h"

#include "lib/base/AtomicFileWrite.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <algorithm>

namespace wx::cash {

TKPKWTextRepository::TKPKWTextRepository(const QString &supportFolder)
    : m_fileName(QDir(supportFolder).filePath(QString::fromLatin1(kFileName)))
{
    QFile file(m_fileName);
    // A missing or unreadable file just gives an empty list.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        // Blank lines and repeats in the file are dropped while loading.
        if (!line.isEmpty() && !m_texts.contains(line))
            m_texts << line;
    }
    // Add relies on this order for its lower_bound.
    std::sort(m_texts.begin(), m_texts.end());
}

TKPKWTextRepository::~TKPKWTextRepository()
{
    // The failure is in the log already; the cashier was told when the
    // description was added.
    if (m_modified)
        Save();
}

void TKPKWTextRepository::Add(const QString &text)
{
    const QString description = text.trimmed();
    if (description.isEmpty())
        return;
    // The insertion point keeps the order: adding "b" to ["a", "c"] goes in at index 1.
    const auto at = std::lower_bound(m_texts.begin(), m_texts.end(), description);
    if (at != m_texts.end() && *at == description)
        return;
    m_texts.insert(at, description);
    m_modified = true;
}

QString TKPKWTextRepository::Save()
{
    QString lines;
    for (const QString &text : m_texts)
        lines += text + u'\n';
    const QString reason = tryWriteFileAtomically(m_fileName, lines.toUtf8());
    // On failure the flag stays set, so the destructor tries once more.
    if (reason.isEmpty())
        m_modified = false;
    return reason;
}

} // namespace wx::cash
