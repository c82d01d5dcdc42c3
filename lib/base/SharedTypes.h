#pragma once
// Plain value types that several subsystems exchange, and the fixed name tables of
// the transaction kinds and rate-board kinds. A null QVariant stands for a Null
// column; a null QDate for "no date".

#include <QDate>
#include <QString>
#include <QStringView>
#include <QVariant>

#include <array>
#include <cstdint>

#include "lib/base/Money.h"

namespace wx {

// One currency with its rates of the day, as the transaction line picker loads it.
struct TKurs {
    QString currency;      // WALUTA
    double buyRate = 0;    // KURSZ (Null reads as 0)
    double sellRate = 0;   // KURSS (Null reads as 0)
    int multiplier = 0;    // MNOZNIK: units the rate refers to
    int tableNumber = 0;   // TABELA: the number typed to pick the currency
    QString goldFlag;      // "T" gold, "N" currency with 2 decimals, else whole pieces
    QString name;          // NAZWA
};

// One year of the working-day picker with the months that hold working days.
struct TWorkYear {
    int year = 0;
    std::uint16_t months = 0; // bit m set: month m (0..15) holds a working day

    explicit TWorkYear(int year) : year(year) {}
    // Includes the month when it lies in 0..15 (others are ignored); returns the
    // same object so that calls chain.
    TWorkYear &AddMonth(int month);
    bool hasMonth(int month) const;
};

// A foreign-currency withdrawal still waiting for settlement.
struct TTransakcjaDoRozliczenia {
    QString documentNumber;        // the number as shown ("Numer")
    QDate date;
    QString currency;              // code of up to 3 characters
    Money quantity;
    double price = 0;              // CENA1
    Money value;                   // PLN value
    std::int64_t transactionId = -1; // TRID; -1 when no row was selected
};

// The settlement itself, without the transaction it settles.
struct RozliczenieSettlement {
    QDate settlementDate;               // null: the transaction's date is taken
    QString currency;
    Money quantity;
    double price = 0;
    Money value;                        // PLN
    std::int64_t transactionId = 0;     // TRID of the transaction being settled
    bool onlySettlement = false;        // no money moves now
    Money cashAmount;                   // 0 when only settlement
    Money toAccountAmount;              // 0 when only settlement
    int plnAccountId = -1;              // account of the to-account part; -1 none
    int currencyAccountId = -1;         // account the currency is taken from; -1 none
    bool linkedDocumentsHidden = false; // the documents linked to it are neither looked up nor shown
};

// One settlement being edited: the transaction being settled, then the settlement.
struct TRozliczenieTransData {
    TTransakcjaDoRozliczenia transaction;
    std::int64_t settlementId = 0; // ROZLICZENIA row when a stored settlement is edited
    RozliczenieSettlement settlement;
};

// Keeps one settlement so that it can live in an object list.
class TRozliczenieTransClass {
public:
    explicit TRozliczenieTransClass(const TRozliczenieTransData &data) : m_data(data) {}

    TTransakcjaDoRozliczenia GetTransaction() const { return m_data.transaction; }
    RozliczenieSettlement GetSettlementPart() const { return m_data.settlement; }

private:
    TRozliczenieTransData m_data;
};

// One row of KONTO_OPERACJE; the defaults are those InitOperacjaBankowa sets.
struct TOperacjaBankowa {
    int accountId = -1;                  // IDKONTA
    std::int64_t operationId = 0;        // IDOPERACJI; 0: new, the writer assigns one
    QString description;                 // OPIS
    std::uint8_t kind = 0;               // RODZAJ: 0 deposit, 1 withdrawal, 2 currency exchange
    Money amount;                        // KWOTA
    std::int16_t status = 1;             // STATUS
    QDate date;                          // DATA
    QVariant transactionId;              // TRID (qint64) or Null
    double price = 0;                    // CENA1
    QVariant exchangeRate{0.0};          // KURS_WYMIANY (double)
    QVariant exchangeValue{QVariant::fromValue(Money())}; // WARTOSC_WYMIANY (Money)
    QVariant localAccountId{-1};         // IDKONTA_LOCAL (int); below 1 is stored as Null
    QVariant cashAmount{QVariant::fromValue(Money())};    // GOTOWKA (Money)
    // Not stored: how a deposit (kind 0) is paid for: 0 already settled, 1 with the
    // office's cash, 2 from another account (its id in localAccountId).
    std::uint8_t paymentSource = 0;
};

// Sets every field to its default except the payment source.
void InitOperacjaBankowa(TOperacjaBankowa &operation);

// One TRANSAKCJA_KLIENT row written with a deposit or withdrawal.
struct TTransakcjaKlient {
    QDate date;                     // DATA
    int deskNumber = 0;             // NRKASY
    int transactionNumber = -1;     // NRTRANS; -1: the writer assigns the next number
    QString name;                   // NAZWA
    QString taxId;                  // VATID
    QVariant customerId;            // IDKLIENTA or Null
    std::int16_t bankFlag = 0;      // BANK: 1 with a bank
    std::int16_t transferFlag = 0;  // PRZELEW
    QVariant linkId{qint64(-1)};    // LINKID: -1 until the writer takes one from GEN_TRANS_LINK
};

// One TRANSAKCJE row of a foreign-currency supply (kind 5) or outflow (kind 6).
struct TransakcjaDewiz {
    QDate date;                     // DATA
    int deskNumber = 0;             // NRKASY
    int transactionNumber = -1;     // NRTRANS; -1: the writer assigns the next number
    int lineNumber = 1;             // LP
    std::int16_t kind = 0;          // RODZAJ
    QString currency;               // WALUTA
    double price = 0;               // CENA1
    Money quantity;                 // ILOSC
    Money value;                    // WARTOSC (PLN)
    std::int16_t status = 1;        // STATUS
    int cashierId = 0;              // NRKASJERA
    QVariant transactionId;         // TRID: Null until the writer takes one from GEN_TRID
    std::int16_t bankFlag = 0;      // BANK: 1 with a bank
    int secondDesk = 0;             // NRKASY2
    Money cost;                     // KOSZT2
    double averageRate = 0;         // KSR
    QVariant linkId;                // LINKID of the TRANSAKCJA_KLIENT row written first
};

struct TTransakcjaWyplatyDewiz : TransakcjaDewiz {
    TTransakcjaWyplatyDewiz() { kind = 6; }
};

struct TTransakcjaWplatyDewiz : TransakcjaDewiz {
    TTransakcjaWplatyDewiz() { kind = 5; }
};

// The input of the window "Wypłata dewiz".
struct TWyplataDewiz {
    QDate date;
    QString currency;
    Money amount;
    QString description;
    QVariant customerId;     // the customer when selling to a bank, else Null
    bool toBank = false;     // "Sprzedaż do banku"
    bool toAccount = false;  // "Wpłata na konto"
    QVariant accountId;
};

// The input of the window "Rejestracja zakupu w banku lub wpłata dewiz".
struct TWplataDewiz {
    QDate date;
    QString currency;
    Money amount;
    double averageRate = 0;
    Money value;                      // typed when manualValue, else amount x rate to 2 places
    QString description;
    QVariant customerId;              // the customer when bought in a bank, else Null
    bool boughtInBank = false;        // "Zakup w banku"
    bool manualValue = false;
    std::uint8_t currencySource = 0;  // 1 taken from a bank account, 2 left on it, 0 neither
    QVariant accountId;               // bank account of the currency
    std::uint8_t payment = 0;         // 1 cash from the desk, 2 from a bank account, 0 neither
    QVariant plnAccountId;            // the PLN account when payment is 2, else Null
    std::int64_t linkId = 0;          // LINKID of the saved operation
};

// A fixed table of names indexed from `first`; an index outside it gives empty text.
template <std::size_t N>
struct NameTable {
    int first;
    std::array<QStringView, N> names;

    QString operator[](int index) const
    {
        const int i = index - first;
        return i >= 0 && i < int(N) ? names[i].toString() : QString();
    }
    int lastIndex() const { return first + int(N) - 1; }
};

// Transaction kinds RODZAJ 1..6: names and short codes. Kind 5 brings currency
// into the office ("MM-"), kind 6 takes it out ("MM+").
inline constexpr NameTable<6> TransKindNames{
    1, {u"Zakup dewiz", u"Sprzedaż dewiz", u"Wpłata do depozytu", u"Zwrot do depozytu",
        u"Wpłata dewiz", u"Wypłata dewiz"}};
inline constexpr NameTable<6> TransKindCodes{
    1, {u"ZAK", u"SPR", u"DEP+", u"DEP-", u"MM-", u"MM+"}};

// Rate-board kinds 0..5 in the order the board settings list them; 0 is no board.
inline constexpr NameTable<6> BoardKindNames{
    0, {u"brak tablicy", u"Tablica Hades", u"Tablica PeZeT", u"Monitor (HTML)",
        u"Tablica NESTEC", u"Tablica Nautica"}};

} // namespace wx
