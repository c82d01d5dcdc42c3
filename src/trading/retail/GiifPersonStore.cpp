/*
 * Adapts a GIIF person to what the transaction save needs; the person is either natural or legal,
 * held by pointer. Each constructor sets exactly one of the two pointers. The private id() picks
 * the Id field of whichever person was given, so SavePerson, PersonId and RestorePersonId all read
 * and write the person's own field.
 */
#include "src/trading/retail/GiifPersonStore.h"

#include "src/core/sql/WriteScope.h"
#include "src/giif/TGiifDb.h"
#include "src/giif/TGiifFizyczna.h"
#include "src/giif/TGiifPrawna.h"
#include "src/giif/TGiifRejestrDb.h"

#include <QStringList>

namespace wx::trading {

GiifPersonStore::GiifPersonStore(core::IDatabase &database, giif::TGiifFizyczna &naturalPerson)
    : m_database(database), m_natural(&naturalPerson)
{
}

GiifPersonStore::GiifPersonStore(core::IDatabase &database, giif::TGiifPrawna &legalPerson)
    : m_database(database), m_legal(&legalPerson)
{
}

qint64 &GiifPersonStore::id() const
{
    // Returns a reference into the person, so assigning through it changes the person's Id
    // directly.
    return m_natural ? m_natural->Id : m_legal->Id;
}

QString GiifPersonStore::CustomerName() const
{
    if (m_legal)
        return m_legal->NazwaPodmiotu;
    QStringList parts;
    // The surname comes first, then the names, each trimmed. Blank parts are skipped, so a surname
    // A, a first name B and an empty second name give "A B" with no doubled blank.
    for (const QString &part : {m_natural->Nazwisko, m_natural->Imie, m_natural->DrugieImie})
        if (!part.trimmed().isEmpty())
            parts << part.trimmed();
    return parts.join(QChar(' '));
}

QString GiifPersonStore::CustomerTaxId() const
{
    return m_legal ? m_legal->NIP : QString();
}

qint64 GiifPersonStore::PersonId() const
{
    return id();
}

qint64 GiifPersonStore::SavePerson(db::Transaction &transaction)
{
    giif::TGiifDb store(m_database);
    // The binding makes the GIIF data class write inside the caller's transaction, so the person
    // row belongs to the same save as the transaction's other rows.
    const core::TransactionBinding binding(transaction, {&store});
    if (m_natural)
        store.SaveFizyczna(*m_natural);
    else
        store.SavePrawna(*m_legal);
    // The save methods leave the id in the person, so reading it back here returns the inserted or
    // the existing id.
    return id();
}

void GiifPersonStore::RestorePersonId(qint64 previousId)
{
    id() = previousId;
}

void GiifPersonStore::InsertRegisterRow(db::Transaction &transaction, qint64 linkId, const QDateTime &exportDate)
{
    giif::GiifRejestrEntry entry;
    entry.LinkId = linkId;
    entry.ExportDate = exportDate;
    // STATUS 0 is the value the interface promises for a newly written register row.
    entry.Status = 0;
    giif::TGiifRejestrDb(m_database).Insert(transaction, entry);
}

} // namespace wx::trading
