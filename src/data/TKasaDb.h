#pragma once
// The cash book (KASA): KP and KW documents of the office's PLN.
//
// A document moves the office's PLN funds (SRODKI) through the database's
// procedures: an insert books its amount from its day on, while a delete, a
// changed amount or a changed status has the database recompute the funds (and
// the desks' PLN rows) from the document's day to today from the documents that
// count. In a write scope the funds follow at its commit (SharedDayRows.h).
// The desk's own KP/KW turnovers are the cash document window's business.
//
// Statement errors, lock conflicts included, pass to the caller, which logs
// them and rolls its transaction back; a transaction of the caller's is never
// committed here.

#include "lib/base/Money.h"
#include "src/core/sql/TSqlDataHelper.h"
#include "src/data/TOperacjaKasowa.h"

#include <QDate>

namespace wx::data {

class TKasaDb : public core::TSqlDataHelper {
public:
    explicit TKasaDb(core::IDatabase &database);

    // Stores the document in the caller's write transaction and books it into the
    // funds; sets the record's Id (generator GEN_KASA_ID) and NrTrans (NextNumber).
    void Insert(db::Transaction &transaction, TOperacjaKasowa &operation);
    // The next number of a kind of document of the desk and day: KP and KW count
    // separately, each from 1.
    int NextNumber(int desk, std::int16_t kind, const QDate &date);
    // DeleteInTransaction in a write transaction of its own, committed.
    void Delete(std::int64_t id);
    // Deletes the document and recomputes the funds from its day; an id that
    // does not exist is no error and changes nothing.
    void DeleteInTransaction(db::Transaction &transaction, std::int64_t id);
    // Recomputes the office's funds and the desks' PLN rows from the day to today.
    void RecalculateFrom(const QDate &date);
    void UpdateDescription(std::int64_t id, const QString &text);
    // New description and amount, and the funds recomputed from the document's day.
    // DbError "Brak rekordu w tabeli KASA o ID = <id>" for an unknown id.
    void UpdateDocument(const QString &text, Money amount, std::int64_t id);
    // New status, and the funds recomputed from the document's day, so that a
    // document switched off stops counting at once. DbError as UpdateDocument.
    void SetStatus(std::int16_t status, std::int64_t id);

private:
    int nextNumberIn(db::Transaction &transaction, int desk, std::int16_t kind, const QDate &date);
    // The document's day; DbError when there is no such document.
    QDate documentDay(db::Transaction &transaction, std::int64_t id);
    void recalculate(db::Transaction &transaction, const QDate &from);
};

} // namespace wx::data
