#pragma once
// Worked cases of the office's accounting, each with the figures a
// bookkeeper would compute by hand. The model test checks the reference model
// against them and the engine test checks the database against them.

#include "support/LedgerModel.h"

#include <string>
#include <vector>

namespace wx::test {

inline Money M(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

// One day of one currency: opening and the day's movement sums in, the
// closing columns out.
struct StockDayCase {
    const char *name;
    // in: opening and movements (quantity, value)
    const char *bo, *bow, *zak, *zakw, *spr, *sprw, *prz, *przw, *roz, *rozw;
    // out
    const char *bz, *bzw, *kosztSprzedaz, *kosztInne, *prowizjaSprzedaz, *prowizjaInne;
    double kursSredni;
};

inline const std::vector<StockDayCase> &stockDayCases()
{
    static const std::vector<StockDayCase> cases = {
        // 200 bought for 810 (average 4.05), 50 sold for 215 cost 202.50
        {"two purchases and a sale at the day's average",
         "0", "0", "200", "810", "50", "215", "0", "0", "0", "0",
         "150", "607.5", "202.5", "0", "12.5", "0", 4.05},
        // a sale value of 1012.50 on a cost of 1000.00 leaves 12.50
        {"whole stock sold",
         "250", "1000", "0", "0", "250", "1012.5", "0", "0", "0", "0",
         "0", "0", "1000", "0", "12.5", "0", 0.0},
        {"empty stock has average rate 0",
         "0", "0", "0", "0", "0", "0", "0", "0", "0", "0",
         "0", "0", "0", "0", "0", "0", 0.0},
        // more sold than held: the whole value goes, nothing is left to value
        {"sale beyond the stock",
         "10", "40", "0", "0", "15", "66", "0", "0", "0", "0",
         "-5", "0", "40", "0", "26", "0", 0.0},
        // available 150 worth 615 (4.10): 50 go out at 4.10, shared 30 : 20
        {"cost shared between a sale and an outflow",
         "100", "400", "50", "215", "30", "132", "0", "0", "20", "82",
         "100", "410", "123", "82", "9", "0", 4.1},
        // 2 x 10 / 3 = 6.66666... rounds to 6.6667
        {"closing value rounded half away from zero",
         "3", "10", "0", "0", "1", "4", "0", "0", "0", "0",
         "2", "6.6667", "3.3333", "0", "0.6667", "0", 3.33335},
        {"supply adds its own value",
         "10", "40", "0", "0", "0", "0", "10", "50", "0", "0",
         "20", "90", "0", "0", "0", "0", 4.5},
        // an outflow valued by the program at the average has no commission
        {"outflow at the average rate",
         "100", "420", "0", "0", "0", "0", "0", "0", "40", "168",
         "60", "252", "0", "168", "0", "0", 4.2},
    };
    return cases;
}

inline StockFigures stockInput(const StockDayCase &c)
{
    StockFigures f;
    f.bo = M(c.bo); f.bow = M(c.bow);
    f.zak = M(c.zak); f.zakw = M(c.zakw);
    f.spr = M(c.spr); f.sprw = M(c.sprw);
    f.prz = M(c.prz); f.przw = M(c.przw);
    f.roz = M(c.roz); f.rozw = M(c.rozw);
    return f;
}

inline StockFigures stockExpected(const StockDayCase &c)
{
    StockFigures f = stockInput(c);
    f.bz = M(c.bz); f.bzw = M(c.bzw);
    f.kosztSprzedaz = M(c.kosztSprzedaz); f.kosztInne = M(c.kosztInne);
    f.prowizjaSprzedaz = M(c.prowizjaSprzedaz); f.prowizjaInne = M(c.prowizjaInne);
    f.kursSredni = c.kursSredni;
    return f;
}

// One desk row: opening, turnovers and counted state in, closing and
// difference out.
struct DeskRowCase {
    const char *name;
    bool local;
    const char *bo, *zak, *spr, *kp, *kw, *trp, *trw;
    const char *stanFakt; // nullptr: not counted
    const char *bz, *roznica;
};

inline const std::vector<DeskRowCase> &deskRowCases()
{
    static const std::vector<DeskRowCase> cases = {
        {"PLN row not yet counted", true, "1000", "430", "200", "50", "0", "0", "100", nullptr, "720", "-720"},
        {"PLN row counted short", true, "1000", "430", "200", "50", "0", "0", "100", "700", "720", "-20"},
        {"currency row counted over", false, "10", "5", "3", "2", "1", "4", "6", "12", "11", "1"},
        {"PLN transfers in and out", true, "0", "0", "0", "0", "0", "250", "50", "200", "200", "0"},
    };
    return cases;
}

} // namespace wx::test
