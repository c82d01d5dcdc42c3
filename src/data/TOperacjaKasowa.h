#pragma once
// One cash-book document (a KASA row) in memory: a KP (cash in) or KW (cash
// out) of the office's PLN, numbered per day, desk and kind.

#include "lib/base/Money.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>

namespace wx::data {

// KASA.RODZAJ
inline constexpr std::int16_t kKpKind = 1; // cash in
inline constexpr std::int16_t kKwKind = 2; // cash out
// KASA.STATUS of a document that counts; any other status does not.
inline constexpr std::int16_t kValidStatus = 1;

struct TOperacjaKasowa {
    QDate Data;                 // DATA
    std::int32_t NrKasy = 0;    // NRKASY: the desk
    std::int32_t NrTrans = 0;   // NRTRANS: number per day, desk and kind, from 1
    std::int16_t Rodzaj = 0;    // RODZAJ: kKpKind or kKwKind
    Money Kwota;                // KWOTA: PLN, always positive
    QString Opis;               // OPIS
    std::int16_t Status = 0;    // STATUS
    std::int32_t NrKasjera = 0; // NRKASJERA: the cashier
    std::int16_t Depozyt = 0;   // DEPOZYT: 0 for an ordinary cash document
    // Links to a related buy/sell transaction number, TRANSAKCJE row and bank
    // operation; none is stored as Null.
    std::optional<std::int64_t> NrTransR; // NRTRANSR
    std::optional<std::int64_t> TrId;     // TRID
    std::optional<std::int64_t> IdOperacji; // IDOPERACJI
    std::int64_t Id = 0;        // ID, from generator GEN_KASA_ID
};

} // namespace wx::data
