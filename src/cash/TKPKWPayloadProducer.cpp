/*
 * Builds the JSON text of one cash document with OrderedJsonWriter, its keys always in the same
 * fixed order, and in Produce fills a journal entry from it. Produce takes the timestamp from the
 * clock given at construction, picks the kind from the document's Rodzaj, writes the text to the
 * export folder's file and then puts the same bytes into the entry. Payload is static, so the text
 * can be built without a producer or any file.
 */
#include "src/cash/TKPKWPayloadProducer.h"

#include "lib/base/AtomicFileWrite.h"
#include "src/cash/OrderedJsonWriter.h"

#include <QDir>

namespace wx::cash {

TKPKWPayloadProducer::TKPKWPayloadProducer(const data::TOperacjaKasowa &document, QString exportFolder,
                                           std::function<QDateTime()> clock)
    : m_document(document), m_exportFolder(std::move(exportFolder)), m_clock(std::move(clock))
{
}

QByteArray TKPKWPayloadProducer::Payload(const data::TOperacjaKasowa &document)
{
    OrderedJsonWriter json;
    // Only the document's date is used: the time part is always the fixed midnight suffix,
    // whatever time the document carries.
    json.Add(QStringLiteral("created"), document.Data.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T00:00:00Z"));
    json.Add(QStringLiteral("terminalId"), std::int64_t(document.NrKasy));
    json.Add(QStringLiteral("transNumber"), std::int64_t(document.NrTrans));
    json.Add(QStringLiteral("transKind"), std::int64_t(document.Rodzaj));
    json.Add(QStringLiteral("kwota"), document.Kwota);
    json.Add(QStringLiteral("opis"), document.Opis);
    json.Add(QStringLiteral("status"), std::int64_t(document.Status));
    json.Add(QStringLiteral("cashierId"), std::int64_t(document.NrKasjera));
    // The optional members nrTransR and trId are left out of the text when absent, while
    // idOperacji is always written, as 0 when absent.
    if (document.NrTransR)
        json.Add(QStringLiteral("nrTransR"), *document.NrTransR);
    if (document.TrId)
        json.Add(QStringLiteral("trId"), *document.TrId);
    json.Add(QStringLiteral("idOperacji"), document.IdOperacji.value_or(0));
    json.Add(QStringLiteral("id"), document.Id);
    return json.Text();
}

void TKPKWPayloadProducer::Produce(TJournalEntry &entry) const
{
    entry.Timestamp = m_clock();
    // Any kind other than kKpKind is labelled "KW".
    entry.Kind = m_document.Rodzaj == data::kKpKind ? QStringLiteral("KP") : QStringLiteral("KW");
    const QByteArray payload = Payload(m_document);
    // The result of mkpath is not checked, so a folder that cannot be made shows up as a failing
    // write.
    QDir().mkpath(m_exportFolder);
    // The description may name a person: the file is its owner's only.
    writeFileAtomically(QDir(m_exportFolder).filePath(QString::fromLatin1(kFileName)), payload, FileReaders::OwnerOnly);
    // The payload goes into the entry only after the write, so a failed write leaves the entry
    // with a timestamp and kind but no payload.
    entry.Payload = QString::fromLatin1(payload);
}

} // namespace wx::cash
