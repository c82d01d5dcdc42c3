#pragma once
// The telegrams of the PeZeT boards, one per board row, 11 bytes (14 for
// kind 6): the row's line (position − 1), then the buy and the sell cells.
//
// A rate is the text of "##0.####" (either decimal separator), cut to 6
// characters, laid right-aligned into five cells C1…C5: a digit is its value,
// "-" 0x0E, a blank cell 0x0F, and the digit before the decimal point carries
// 0x10. Kind 0 (four digits) sends four cells per rate, C1…C4 when C1 holds a
// digit, else C2…C5, then the 16-bit sum of the first 9 bytes, low byte first.
// Kinds 1…5 send all five; with the signals on, C5 of buy or sell gets 0x10.
// Kind 6 frames the bytes of kind 1 as 0x02, bytes, their XOR, 0x03.

#include <QByteArray>
#include <QString>

#include <array>

namespace wx::trading {

using PezetCells = std::array<quint8, 5>;

struct PezetOptions {
    int kind = 0;
    bool signalNoBuy = false;
    bool signalNoSell = false;
};

// The rate's text as the board gets it, with the regional decimal separator.
QString PezetRateText(double rate);
PezetCells PezetCellsOf(const QString &text, int kind);
QByteArray PezetTelegram(int boardPosition, const QString &buyText, const QString &sellText,
                         const PezetOptions &options);

} // namespace wx::trading
