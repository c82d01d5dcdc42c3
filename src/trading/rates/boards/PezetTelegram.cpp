/*
 * Turns a rate into five display cells and packs the buy and sell cells into the telegram for one
 * board kind. PezetRateText gives the text, and PezetCellsOf scans it from the right into the
 * cells. PezetTelegram adds the line byte, picks four or five cells per rate and appends the
 * kind's checksum or frame.
 */
#include "src/trading/rates/boards/PezetTelegram.h"

#include "lib/base/NumberFormat.h"

namespace wx::trading {

namespace {

constexpr quint8 kBlank = 0x0F;
constexpr quint8 kMinus = 0x0E;
constexpr quint8 kPoint = 0x10;

} // namespace

QString PezetRateText(double rate)
{
    return formatNumber(QStringLiteral("##0.####"), rate).left(6);
}

PezetCells PezetCellsOf(const QString &text, int kind)
{
    PezetCells cells;
    cells.fill(kBlank);
    // k is the one-based cell to fill, starting at C5; it never goes below 1, so a text with more
    // than five digits keeps overwriting C1.
    int k = 5;
    quint8 point = 0;
    const auto moveLeft = [&k] {
        if (k > 1)
            --k;
    };
    for (qsizetype at = text.size() - 1; at >= 0; --at) {
        const QChar c = text.at(at);
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            // The point flag goes onto the next digit to the left, the one before the separator:
            // "4.31" gives C5=1, C4=3 and C3=4+0x10.
            point = kPoint;
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            cells[k - 1] = quint8(c.unicode() - u'0') + point;
            point = 0;
            moveLeft();
        } else if (c == QLatin1Char('-')) {
            cells[k - 1] = kMinus + point;
            point = 0;
            moveLeft();
        } else if (c == QLatin1Char(' ')) {
            // On a board kind other than 0, a trailing space leaves the cell position unchanged;
            // any other space skips one cell.
            if (kind == 0 || at != text.size() - 1) {
                moveLeft();
                point = 0;
            }
        }
    }
    return cells;
}

QByteArray PezetTelegram(int boardPosition, const QString &buyText, const QString &sellText,
                         const PezetOptions &options)
{
    PezetCells buy = PezetCellsOf(buyText, options.kind);
    PezetCells sell = PezetCellsOf(sellText, options.kind);
    QByteArray bytes;
    bytes += char(boardPosition - 1);
    if (options.kind == 0) {
        const auto four = [&bytes](const PezetCells &cells) {
            // Example: "4.31" leaves C1 blank, so C2 to C5 are sent.
            const int first = cells[0] != kBlank ? 0 : 1;
            for (int at = first; at < first + 4; ++at)
                bytes += char(cells[at]);
        };
        four(buy);
        four(sell);
        // The sum wraps at 16 bits and covers the line byte and the eight cell bytes.
        quint16 sum = 0;
        for (const char byte : bytes)
            sum = quint16(sum + quint8(byte));
        bytes += char(sum & 0xFF);
        bytes += char(sum >> 8);
        return bytes;
    }
    if (options.signalNoBuy)
        buy[4] |= kPoint;
    if (options.signalNoSell)
        sell[4] |= kPoint;
    for (const quint8 cell : buy)
        bytes += char(cell);
    for (const quint8 cell : sell)
        bytes += char(cell);
    if (options.kind != 6)
        return bytes;
    quint8 check = 0;
    for (const char byte : bytes)
        check ^= quint8(byte);
    return char(0x02) + bytes + char(check) + char(0x03);
}

} // namespace wx::trading
