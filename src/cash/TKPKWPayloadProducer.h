#pragma once
// The JSON payload of one KP/KW document, written to "kpkw.json" in the export
// folder (replacing it) and returned in a journal entry.

#include "src/cash/TJournalEntry.h"
#include "src/data/TOperacjaKasowa.h"

#include <QByteArray>
#include <QDateTime>

#include <functional>

namespace wx::cash {

class TKPKWPayloadProducer {
public:
    static constexpr auto kFileName = "kpkw.json";

    // `exportFolder` with or without the trailing "/"; created when missing.
    TKPKWPayloadProducer(const data::TOperacjaKasowa &document, QString exportFolder,
                         std::function<QDateTime()> clock = &QDateTime::currentDateTime);

    // Fills the entry and writes the file; InOutError when it cannot be written.
    void Produce(TJournalEntry &entry) const;

    // The members in the order of the cash book's columns.
    static QByteArray Payload(const data::TOperacjaKasowa &document);

private:
    data::TOperacjaKasowa m_document;
    QString m_exportFolder;
    std::function<QDateTime()> m_clock;
};

} // namespace wx::cash
