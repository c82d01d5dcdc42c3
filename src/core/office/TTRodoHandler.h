#pragma once
// The GDPR clause that documents print: "rodo.rtf" or "rodo.txt" in the client
// folder, kept in code page 1250 like the other files the office edits by hand.

#include "src/core/hub/Interfejsy.h"

namespace wx::core {

class TTRodoHandler : public IRodoInformation {
public:
    // The folder the two files are looked for in.
    explicit TTRodoHandler(QString clientFolder);

    QString GetRodoText(bool rtf) const override;
    void LoadRodoText(QStringList &lines, bool rtf) const override;

private:
    QString filePath(bool rtf) const;

    QString m_clientFolder;
};

} // namespace wx::core
