#pragma once
// The GDPR clause that documents print: "rodo.rtf" or "rodo.txt" in the client
// folder, kept in code page 1250 like the other files the office edits by hand;
// one an editor saved with a byte-order mark (UTF-8 or UTF-16) is read in that
// encoding, the mark skipped.
// A clause file that is there but cannot be read, or an RTF clause that is
// damaged (binary, another encoding, nothing printable), reads as no clause: it
// is logged and the cashier told once which file it is, so documents do not go
// out without the clause unnoticed. An RTF clause whose braces do not pair up
// is printed from the text that could be read (RtfRichText.h), and told once.

#include "src/core/hub/Interfejsy.h"

#include <QSet>

#include <optional>

namespace wx::core {

class TTRodoHandler : public IRodoInformation {
public:
    // The folder the two files are looked for in.
    explicit TTRodoHandler(QString clientFolder);

    QString GetRodoText(bool rtf) const override;
    void LoadRodoText(QStringList &lines, bool rtf) const override;

private:
    QString filePath(bool rtf) const;
    // The file's text; nothing when it does not exist, cannot be read or is damaged.
    std::optional<QString> readText(bool rtf) const;

    QString m_clientFolder;
    mutable QSet<QString> m_told; // files the cashier has been told of
};

} // namespace wx::core
