#pragma once
// A drawer belongs to its workstation: when a workstation is renumbered its
// drawer goes on under the new number, and the old number may be given to
// another workstation. A number's days before it changed hands are therefore
// not its new holder's money. With cashier settlement on, a new document of
// the session's desk (a KP or KW, a bank operation paid from or into the
// desk's cash, a currency supply or outflow) dated on such a day is refused
// before anything is stored, and the desk has nothing to give on it ("Do
// dyspozycji" 0,00). Which days those are the engine alone decides
// (N_KASA_PRZEKAZANA).

#include <QDate>
#include <QString>

#include <optional>

namespace wx::db {
class Transaction;
}

namespace wx::core {

class IDatabase;
class TAppParams;

// The desk number's day that was another drawer's, and the date of the first
// renumbering of the number after it.
struct DeskHandOver {
    int desk = 0;
    QDate day;
    QDate renumberedOn;
};

// With cashier settlement (setting 68) on: the hand-over when `desk` on `day`
// was the desk of another drawer than the one holding the number now; nothing
// otherwise (and always nothing with the setting off).
std::optional<DeskHandOver> DeskHandedOver(IDatabase &database, db::Transaction &transaction, const TAppParams &params,
                                           int desk, const QDate &day);
// The same, read in a read-only transaction of its own.
std::optional<DeskHandOver> DeskHandedOver(IDatabase &database, const TAppParams &params, int desk, const QDate &day);

// "<notSaved>: w dniu … kasa nr … nie była kasą tego stanowiska (numer kasy
// zmieniono w dniu …). …"
QString DeskHandOverRefusal(const DeskHandOver &handOver, const QString &notSaved);

inline const QString kDocumentNotSaved = QStringLiteral("Dokumentu nie zapisano");
inline const QString kOperationNotSaved = QStringLiteral("Operacji nie zapisano");

} // namespace wx::core
