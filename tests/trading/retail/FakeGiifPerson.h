/*
 * Stores a test GIIF natural person through the save's transaction. SavePerson inserts while the
 * id is 0, taking a fresh id from GEN_GIIF_FIZYCZNA_ID, and updates the same row afterwards,
 * counting each kind of write. A caller that rolls back resets the id with RestorePersonId so the
 * next save inserts again. InsertRegisterRow writes one GIIF_REJESTR row with status 0 on every
 * call.
 */
#pragma once
// A GIIF natural person for the save's tests: stored in GIIF_FIZYCZNA and the
// register row in GIIF_REJESTR through the save's own transaction, the way
// the GIIF data classes store them.

#include "src/core/connection/IDatabase.h"
#include "src/trading/retail/IGiifPersonStore.h"

#include "platform/db/Statement.h"

namespace wx::test {

class FakeGiifPerson : public trading::IGiifPersonStore {
public:
    // Keeps a reference, so the database must outlive this object.
    explicit FakeGiifPerson(core::IDatabase &database) : m_database(database) {}

    QString surname = QStringLiteral("Kowalski");
    QString firstName = QStringLiteral("Jan");
    qint64 id = 0;
    int inserts = 0;
    int updates = 0;

    // The surname comes first, then a space and the first name, giving "Kowalski Jan" by default.
    QString CustomerName() const override { return surname + QLatin1Char(' ') + firstName; }
    // Always empty, as a natural person has no customer tax id here.
    QString CustomerTaxId() const override { return {}; }
    qint64 PersonId() const override { return id; }
    qint64 SavePerson(db::Transaction &transaction) override
    {
        // An id of 0 means the person has not yet been stored, or was reset after a rollback.
        if (id == 0) {
            id = m_database.GetConnection().genId(transaction, QStringLiteral("GEN_GIIF_FIZYCZNA_ID"));
            m_database.NewQuery(transaction, QStringLiteral("insert into GIIF_FIZYCZNA (ID, NAZWISKO, IMIE) values (:ID, :N, :I)"))
                .set("ID", id).set("N", surname).set("I", firstName).execute(transaction);
            ++inserts;
        } else {
            m_database.NewQuery(transaction, QStringLiteral("update GIIF_FIZYCZNA set NAZWISKO = :N, IMIE = :I where ID = :ID"))
                .set("ID", id).set("N", surname).set("I", firstName).execute(transaction);
            ++updates;
        }
        return id;
    }
    // Without this reset after a rollback, the next save would update a row that no longer exists.
    void RestorePersonId(qint64 previous) override { id = previous; }
    void InsertRegisterRow(db::Transaction &transaction, qint64 linkId, const QDateTime &exportDate) override
    {
        // Each register row gets its own generated id and is never updated, so repeated calls add
        // more rows.
        const qint64 rowId = m_database.GetConnection().genId(transaction, QStringLiteral("GEN_GIIF_REJESTR_ID"));
        m_database.NewQuery(transaction, QStringLiteral("insert into GIIF_REJESTR (ID, LINKID, EXPORT_DATE, STATUS)"
                                                        " values (:ID, :L, :E, 0)"))
            .set("ID", rowId).set("L", linkId).set("E", exportDate).execute(transaction);
    }

private:
    core::IDatabase &m_database;
};

} // namespace wx::test
