#pragma once
// The cash state window's JSON export: the focused cash-book row as a KP/KW
// payload in the export folder.

#include "platform/db/Row.h"
#include "src/cash/TJournalEntry.h"

#include <QString>

namespace wx::cash {

class TStanyViewModel {
public:
    explicit TStanyViewModel(QString exportFolder) : m_exportFolder(std::move(exportFolder)) {}

    // The row holds the cash book's columns, IDOPERACJI included; an empty row
    // exports a cleared document.
    TJournalEntry Export(const db::Row &query) const;
    QString ExportFolder() const { return m_exportFolder; }

private:
    QString m_exportFolder;
};

} // namespace wx::cash
