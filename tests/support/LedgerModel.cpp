/*
 * Recomputes the books from plain lists of lines, cash documents and transfers that a test fills
 * in; nothing is kept between calls, so each query rescans every list. stock() and funds() walk
 * the requested days in date order: each day opens from opening() (the year's stocktaking or the
 * previous listed day's closing), adds that day's active rows, and closes through deriveClosing()
 * or fundsClosing(). Desk balances chain backwards instead: deskBalance() asks deskOpening(),
 * which recurses into the desk's previous day for as long as days were carried. cancelLink() and
 * removeLink() change the lists that all of these read.
 */
#include "support/LedgerModel.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>

namespace wx::test {

Money proportion(Money x, Money num, Money den)
{
    // The scales cancel once, so the result is again in ten-thousandths: x=1, num=1, den=3 are
    // 10000, 10000 and 30000 scaled, giving r = 3333.33, which becomes 0.3333.
    double r = static_cast<double>(x.scaled()) * static_cast<double>(num.scaled())
               / static_cast<double>(den.scaled());
    // Halves go away from zero: 2.5 becomes 3 and -2.5 becomes -3.
    r = r >= 0 ? std::floor(r + 0.5) : -std::floor(-r + 0.5);
    return Money::fromScaled(static_cast<qint64>(r));
}

double unitValue(Money value, Money quantity)
{
    // Both scales cancel: 67.5 over 15 gives 4.5. deriveClosing calls it only with a positive
    // quantity.
    return static_cast<double>(value.scaled()) / static_cast<double>(quantity.scaled());
}

// Example: bo 10 worth 40, bought 10 worth 50, sold 5 for 25, nothing out otherwise. Available is
// 20 worth 90, bz = 15, bzw = 15*90/20 = 67.5, cost = 22.5, all of it on sales, so the sales
// margin is 25 - 22.5 = 2.5 and the average rate 4.5.
StockFigures deriveClosing(StockFigures f)
{
    const Money availableQ = f.bo + f.zak + f.prz;
    const Money availableV = f.bow + f.zakw + f.przw;
    const Money outQ = f.spr + f.roz;
    // bz goes negative when more leaves than was available; the value branch below then leaves no
    // closing value.
    f.bz = availableQ - outQ;

    Money cost;
    // With nothing going out the whole value is carried, cost stays 0 and no rounding enters the
    // closing.
    if (outQ.isZero()) {
        f.bzw = availableV;
    } else {
        // A closing of 0 or less, or nothing available, keeps no value, so all available value
        // becomes cost.
        f.bzw = (f.bz > Money() && availableQ > Money()) ? proportion(f.bz, availableV, availableQ)
                                                         : Money();
        cost = availableV - f.bzw;
    }
    // Cost is split by quantity between sales and other outflows; with only one kind of outflow it
    // takes all of it.
    if (f.roz.isZero())
        f.kosztSprzedaz = cost;
    else if (f.spr.isZero())
        f.kosztSprzedaz = Money();
    else
        f.kosztSprzedaz = proportion(cost, f.spr, outQ);
    // The other cost is the remainder, so the two always add up to the cost exactly, whatever the
    // rounding above.
    f.kosztInne = cost - f.kosztSprzedaz;
    f.prowizjaSprzedaz = f.sprw - f.kosztSprzedaz;
    f.prowizjaInne = f.rozw - f.kosztInne;
    f.kursSredni = f.bz > Money() ? unitValue(f.bzw, f.bz) : 0.0;
    return f;
}

Money fundsClosing(const FundsFigures &r)
{
    // Purchases pay money out and sales bring it in: 100 opening, 40 bought, 25 sold, 10 in, 5 out
    // closes at 90.
    return r.bo - r.zak + r.spr + r.prz - r.roz;
}

Money deskClosing(bool localCurrency, Money bo, const DeskTurnovers &t)
{
    // A foreign-currency row counts units, so purchases add to it; the local row counts money, so
    // sales add. Bought 100 and sold 30 moves a foreign row by +70 and a local row by -70.
    const Money trade = localCurrency ? t.spr - t.zak : t.zak - t.spr;
    return bo + trade + t.kp - t.kw + t.trp - t.trw;
}

LedgerModel::LedgerModel(QString localCurrency)
    : m_local(std::move(localCurrency))
{
}

void LedgerModel::setStocktaking(int year, const QString &currency, Money quantity, Money value)
{
    // A second call for the same year and currency replaces the first.
    m_stocktaking[year][currency] = {quantity, value};
}

int LedgerModel::cancelLink(qint64 linkId)
{
    // A set, so the count is of distinct lines; lines already inactive are skipped, so a second
    // call for the same link returns 0.
    std::set<qint64> trids;
    for (auto &l : lines) {
        if (l.linkId == linkId && l.active) {
            l.active = false;
            trids.insert(l.trid);
        }
    }
    // Documents with trid 0 belong to no line and are never cancelled here.
    for (auto &d : docs)
        if (d.trid != 0 && trids.count(d.trid))
            d.active = false;
    return static_cast<int>(trids.size());
}

void LedgerModel::removeLink(qint64 linkId)
{
    // Every line of the link, active or not, is collected first, because once the lines are erased
    // their trids are gone. Only inactive documents among them are erased; an active one stays.
    std::set<qint64> trids;
    for (const auto &l : lines)
        if (l.linkId == linkId)
            trids.insert(l.trid);
    std::erase_if(docs, [&](const LedgerCashDoc &d) { return d.trid != 0 && trids.count(d.trid) && !d.active; });
    std::erase_if(lines, [&](const LedgerLine &l) { return l.linkId == linkId; });
}

std::pair<Money, Money> LedgerModel::opening(const QString &currency, const QDate &day,
                                             const std::optional<QDate> &previousDay,
                                             Money previousQuantity, Money previousValue) const
{
    // A day with no listed day before it, or whose previous listed day lies in an earlier year, is
    // the first of its year.
    const bool firstOfYear = !previousDay || previousDay->year() < day.year();
    const auto year = m_stocktaking.find(day.year());
    // A year with any stocktaking row overrides the carry on its first day: a currency missing
    // from that year's rows opens at 0 even if the previous day closed otherwise.
    if (firstOfYear && year != m_stocktaking.end() && !year->second.empty()) {
        const auto row = year->second.find(currency);
        return row == year->second.end() ? std::pair<Money, Money>{} : row->second;
    }
    // With no stocktaking for the year, the very first day opens at 0 and a later one carries the
    // previous closing, even across a year's end.
    if (!previousDay)
        return {};
    return {previousQuantity, previousValue};
}

std::map<QDate, StockFigures> LedgerModel::stock(const QString &currency, std::vector<QDate> days) const
{
    // Sorted, so each closing carries into the next day. Only listed days exist here: lines on
    // other days are ignored, and the carry jumps from one listed day to the next.
    std::sort(days.begin(), days.end());
    std::map<QDate, StockFigures> out;
    std::optional<QDate> previous;
    Money pq, pv;
    for (const QDate &day : days) {
        StockFigures f;
        std::tie(f.bo, f.bow) = opening(currency, day, previous, pq, pv);
        for (const auto &l : lines) {
            if (!l.active || l.day != day || l.currency != currency)
                continue;
            switch (l.kind) {
            case kPurchase: f.zak += l.quantity; f.zakw += l.value; break;
            case kSale: f.spr += l.quantity; f.sprw += l.value; break;
            case kSupply: f.prz += l.quantity; f.przw += l.value; break;
            case kOutflow: f.roz += l.quantity; f.rozw += l.value; break;
            default: break;
            }
        }
        f = deriveClosing(f);
        out[day] = f;
        previous = day;
        pq = f.bz;
        pv = f.bzw;
    }
    return out;
}

std::map<QDate, FundsFigures> LedgerModel::funds(std::vector<QDate> days) const
{
    std::sort(days.begin(), days.end());
    std::map<QDate, FundsFigures> out;
    std::optional<QDate> previous;
    Money pb;
    for (const QDate &day : days) {
        FundsFigures f;
        // The previous closing goes in as both quantity and value and only the quantity is read,
        // so the local currency's stocktaking quantity is what a year's first funds row opens
        // from.
        f.bo = opening(m_local, day, previous, pb, pb).first;
        for (const auto &l : lines) {
            // Lines of every currency count, by their local value; supply and outflow lines do not
            // move the funds.
            if (!l.active || l.day != day)
                continue;
            if (l.kind == kPurchase)
                f.zak += l.value;
            else if (l.kind == kSale)
                f.spr += l.value;
        }
        for (const auto &d : docs) {
            if (!d.active || d.day != day)
                continue;
            if (d.kind == 1)
                f.prz += d.amount;
            else
                f.roz += d.amount;
        }
        f.bz = fundsClosing(f);
        out[day] = f;
        previous = day;
        pb = f.bz;
    }
    return out;
}

DeskTurnovers LedgerModel::desk(int desk, const QDate &day, const QString &currency) const
{
    DeskTurnovers t;
    const bool local = currency == m_local;
    for (const auto &l : lines) {
        if (!l.active || l.desk != desk || l.day != day)
            continue;
        // The local row counts the money paid or received for purchases and sales in any currency;
        // supply and outflow lines do not enter it.
        if (local) {
            if (l.kind == kPurchase)
                t.zak += l.value;
            else if (l.kind == kSale)
                t.spr += l.value;
            continue;
        }
        if (l.currency != currency)
            continue;
        switch (l.kind) {
        case kPurchase: t.zak += l.quantity; break;
        case kSale: t.spr += l.quantity; break;
        case kSupply: t.kp += l.quantity; break;
        case kOutflow: t.kw += l.quantity; break;
        default: break;
        }
    }
    // Cash documents count only on the local currency's row.
    if (local) {
        for (const auto &d : docs) {
            if (!d.active || d.desk != desk || d.day != day)
                continue;
            if (d.kind == 1)
                t.kp += d.amount;
            else
                t.kw += d.amount;
        }
    }
    // Transfers carry no active flag; a transfer from a desk to itself counts on both sides.
    for (const auto &tr : transfers) {
        if (tr.day != day || tr.currency != currency)
            continue;
        if (tr.toDesk == desk)
            t.trp += tr.amount;
        if (tr.fromDesk == desk)
            t.trw += tr.amount;
    }
    return t;
}

Money LedgerModel::deskOpening(int desk, const QDate &day, const QString &currency) const
{
    // A day whose opening was not carried opens at 0.
    if (!carriedDeskDays.count({desk, day}))
        return Money();
    // The desk's previous day, as the engine finds it.
    const auto it = deskDays.lower_bound({desk, day});
    // lower_bound finds the first pair not before (desk, day); the one just before it is the
    // desk's latest earlier day, unless it belongs to a lower desk number or nothing precedes it.
    if (it == deskDays.begin() || std::prev(it)->first != desk)
        return Money();
    // Recurses through the chain of carried days until a day opens at 0, one call per day.
    return deskBalance(desk, std::prev(it)->second, currency);
}

Money LedgerModel::deskBalance(int desk, const QDate &day, const QString &currency) const
{
    // The desk turnovers are recomputed here at each level of the chain, so a long chain rescans
    // every list once per day.
    return deskClosing(currency == m_local, deskOpening(desk, day, currency), this->desk(desk, day, currency));
}

} // namespace wx::test
