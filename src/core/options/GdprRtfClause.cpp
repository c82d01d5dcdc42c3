/*
 * Holds the RTF clause as the raw bytes of rodo.rtf or of another file, shows them as rich text
 * and writes them back unchanged; m_unread marks a stored file that could not be read.
 */
#include "src/core/options/GdprRtfClause.h"

#include "lib/base/AtomicFileWrite.h"
#include "lib/base/Exceptions.h"
#include "lib/base/InputFile.h"
#include "lib/base/RtfRichText.h"
#include "lib/base/TextFileReading.h"

#include <QDir>

namespace wx::core {

QString GdprRtfPath(const QString &clientFolder)
{
    return QDir(clientFolder).filePath(QStringLiteral("rodo.rtf"));
}

GdprRtfClause GdprRtfClause::Stored(const QString &clientFolder)
{
    GdprRtfClause clause;
    const InputFile file = readInputFile(GdprRtfPath(clientFolder));
    if (file.isRead())
        clause.m_bytes = file.bytes;
    else if (file.outcome != InputFile::Missing)
        clause.m_unread = file.problem;
    return clause;
}

QString GdprRtfClause::LoadFrom(const QString &path)
{
    const InputFile file = readInputFile(path);
    if (!file.isRead())
        return file.problem;
    m_bytes = file.bytes;
    // A file taken in place of an unreadable one lifts the block on writing.
    m_unread.clear();
    return {};
}

void GdprRtfClause::Clear()
{
    m_bytes.clear();
    // Clearing the reason as well lets WriteTo replace an unreadable stored file with an empty
    // one.
    m_unread.clear();
}

QString GdprRtfClause::Html() const
{
    return RtfToRichText(decodeTextFile(m_bytes));
}

QString GdprRtfClause::WriteTo(const QString &clientFolder) const
{
    // An empty answer here means nothing was written and the unread file was kept.
    if (!m_unread.isEmpty())
        return {};
    try {
        writeFileAtomically(GdprRtfPath(clientFolder), m_bytes);
    } catch (const std::exception &e) {
        return exceptionMessage(e); // names the file and why, in Polish
    }
    return {};
}

} // namespace wx::core
