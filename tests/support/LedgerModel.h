#pragma once
// An independent recomputation of the office's books from the operations a
// test has committed: the stock per day and currency (STANY), the PLN funds per
// day (SRODKI) and the desks' turnovers (STANY_KASY). It follows the same
// accounting rules as the database engine, written once more in C++ from those
// rules, so that the engine's incrementally kept rows can be compared with it
// figure by figure.

#include "lib/base/Money.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

namespace wx::test {

// Transaction kinds that move the office's stock.
enum LineKind : int { kPurchase = 1, kSale = 2, kSupply = 5, kOutflow = 6 };

// One line of TRANSAKCJE as the test stored it.
struct LedgerLine {
    qint64 trid = 0;
    qint64 linkId = 0;
    QDate day;
    int desk = 0; // NRKASY2: the desk whose stock the line moves
    int kind = kPurchase;
    QString currency;
    Money quantity;
    Money value;
    bool active = true;
};

// One KASA document: kind 1 is a KP, any other kind a KW.
struct LedgerCashDoc {
    qint64 id = 0;
    QDate day;
    int desk = 0;
    int kind = 1;
    Money amount;
    qint64 trid = 0; // the line the document paid for, 0 for none
    bool active = true;
};

struct LedgerTransfer {
    QDate day;
    int fromDesk = 0;
    int toDesk = 0;
    QString currency;
    Money amount;
};

// The columns of a STANY row.
struct StockFigures {
    Money bo, bow;
    Money zak, zakw, spr, sprw, prz, przw, roz, rozw;
    Money kosztSprzedaz, kosztInne, prowizjaSprzedaz, prowizjaInne;
    Money bz, bzw;
    double kursSredni = 0;
    bool operator==(const StockFigures &) const = default;
};

// The columns of a SRODKI row.
struct FundsFigures {
    Money bo, zak, spr, prz, roz, bz;
    bool operator==(const FundsFigures &) const = default;
};

// The turnover columns of a STANY_KASY row.
struct DeskTurnovers {
    Money zak, spr, kp, kw, trp, trw;
    bool operator==(const DeskTurnovers &) const = default;
};

// x * num / den, taken as whole ten-thousandths, computed as doubles and
// rounded half away from zero to four places.
Money proportion(Money x, Money num, Money den);
// value / quantity as a rate, computed the same way.
double unitValue(Money value, Money quantity);

// Fills the closing columns of a stock row from its opening and movements.
StockFigures deriveClosing(StockFigures row);
Money fundsClosing(const FundsFigures &row);
// BZ of a desk row; the local currency's row counts purchases as money out.
Money deskClosing(bool localCurrency, Money bo, const DeskTurnovers &t);

class LedgerModel {
public:
    explicit LedgerModel(QString localCurrency = QStringLiteral("PLN"));

    std::vector<LedgerLine> lines;
    std::vector<LedgerCashDoc> docs;
    std::vector<LedgerTransfer> transfers;
    // The desks' days, and those whose openings were carried from the desk's
    // previous day: a carried opening is that day's closing, whenever it
    // changes; any other opening is 0.
    std::set<std::pair<int, QDate>> deskDays;
    std::set<std::pair<int, QDate>> carriedDeskDays;

    // The stocktaking of a year (REMAN): once a year has any row, its first day
    // opens from them, 0 for a currency without a row.
    void setStocktaking(int year, const QString &currency, Money quantity, Money value);

    // Cancels every active line of a link number and the documents that paid
    // for them; returns the number of lines cancelled.
    int cancelLink(qint64 linkId);
    // Forgets the rows of a (cancelled) link number.
    void removeLink(qint64 linkId);

    // The stock rows of one currency on the given days (the days that have a
    // row, in any order), each computed from the first of them.
    std::map<QDate, StockFigures> stock(const QString &currency, std::vector<QDate> days) const;
    // The PLN funds on the given days.
    std::map<QDate, FundsFigures> funds(std::vector<QDate> days) const;
    // A desk's turnovers of a day and currency from the active rows.
    DeskTurnovers desk(int desk, const QDate &day, const QString &currency) const;
    Money deskOpening(int desk, const QDate &day, const QString &currency) const;
    // BZ of a desk row: its opening and the turnovers of the active rows.
    Money deskBalance(int desk, const QDate &day, const QString &currency) const;

    const QString &localCurrency() const { return m_local; }

private:
    // The opening of `day`, given the previous day that has a row.
    std::pair<Money, Money> opening(const QString &currency, const QDate &day,
                                    const std::optional<QDate> &previousDay,
                                    Money previousQuantity, Money previousValue) const;

    QString m_local;
    std::map<int, std::map<QString, std::pair<Money, Money>>> m_stocktaking;
};

} // namespace wx::test
