#pragma once
// One cash document as handed to an outside journal: when it was produced,
// its kind ("KP" or "KW") and its JSON text.

#include <QDateTime>
#include <QString>

namespace wx::cash {

struct TJournalEntry {
    QDateTime Timestamp;
    QString Kind;
    QString Payload;
};

} // namespace wx::cash
