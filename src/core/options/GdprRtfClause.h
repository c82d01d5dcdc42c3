#pragma once
// The GDPR clause for laser and inkjet printers ("rodo.rtf" in the client
// folder) as the headers window handles it. Qt cannot write RTF, so the clause
// is kept as the bytes of the file it came from: shown through the RTF subset
// converter and written back unchanged, so nothing the converter does not know
// (fonts, colours, layout) is lost on the way.

#include <QByteArray>
#include <QString>

namespace wx::core {

// The file's path in the client folder.
QString GdprRtfPath(const QString &clientFolder);

class GdprRtfClause {
public:
    // The clause stored in the client folder; empty when there is none.
    static GdprRtfClause Stored(const QString &clientFolder);
    // Why the stored clause could not be read; empty when it was (or there is none).
    const QString &Unread() const { return m_unread; }

    // Takes another RTF file in place of the clause; empty when taken, otherwise
    // why not (the clause is then left as it was).
    QString LoadFrom(const QString &path);
    void Clear();

    // What the clause reads as, in Qt rich text.
    QString Html() const;
    const QByteArray &Bytes() const { return m_bytes; }

    // Replaces "rodo.rtf" with the clause (an empty file when cleared); empty when
    // written, otherwise why not (the old file is left as it was). A stored clause
    // that could not be read is left alone until another one takes its place.
    QString WriteTo(const QString &clientFolder) const;

private:
    QByteArray m_bytes;
    QString m_unread;
};

} // namespace wx::core
