#pragma once
// The tests' own account of what each workstation's drawer holds, kept from
// the operations a test pressed and what they met, never from the engine's
// figures. From it follow the figures every desk row (STANY_KASY) should hold.
//
// A drawer belongs to its workstation, whatever number the workstation has: a
// renumbering moves the working day's desk day with its rows to the new
// number, and from then on the number's days are the workstation's. A number's
// days before a workstation took it are not that workstation's money. A desk
// day whose openings are carried starts with what the same drawer's previous
// desk day hands on (its count where counted, else its closing), under
// whichever number that day stands; a carried day whose drawer has no earlier
// desk day keeps the opening it had. A day that is not a desk day of the
// drawer (the office worked without cashier settlement, or the desk had no day
// opened) keeps what was booked there as its own and hands nothing on. A
// typed opening stays as typed. A count is what was counted plus what the
// day's bookings stored after the count move the row.
//
// Rows that cashier settlement did not keep (a KP/KW saved with it off) are
// marked unsettled until F4, "Przelicz", "Aktualizacja" or the office's
// recomputation takes them in again; their figures are not judged meanwhile.

#include "lib/base/Money.h"

#include <QDate>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace wx::test {

enum class DeskColumn { Zak, Spr, Kp, Kw, Trp, Trw };

// A desk row: desk number, day, currency.
using DeskKey = std::tuple<int, QDate, QString>;

inline QString describe(const DeskKey &key)
{
    return QStringLiteral("desk %1 %2 %3")
        .arg(std::get<0>(key))
        .arg(std::get<1>(key).toString(Qt::ISODate), std::get<2>(key));
}

// What a booking adds to one column of one desk row.
struct DeskEntry {
    int desk = 0;
    QDate day;
    QString currency;
    DeskColumn column = DeskColumn::Kp;
    Money amount;
};

// The figures a desk row should hold.
struct DrawerRow {
    Money bo, zak, spr, kp, kw, trp, trw;
    std::optional<Money> counted; // STAN_FAKT
    bool local = false;

    Money closing() const
    {
        const Money trade = local ? spr - zak : zak - spr;
        return bo + trade + kp - kw + trp - trw;
    }
    Money handsOn() const { return counted.value_or(closing()); }
    Money &column(DeskColumn c)
    {
        switch (c) {
        case DeskColumn::Zak: return zak;
        case DeskColumn::Spr: return spr;
        case DeskColumn::Kp: return kp;
        case DeskColumn::Kw: return kw;
        case DeskColumn::Trp: return trp;
        case DeskColumn::Trw: return trw;
        }
        return kp;
    }
};

using DrawerRows = std::map<DeskKey, DrawerRow>;

class DrawerLedger {
public:
    explicit DrawerLedger(QString local = QStringLiteral("PLN")) : m_local(std::move(local)) {}

    const QString &local() const { return m_local; }

    // ---- workstations and their numbers ------------------------------------

    // A workstation holding the number from the office's first day.
    void addWorkstation(const QString &name, int number) { m_numbers[name] = {{QDate(), number}}; }
    std::vector<QString> workstations() const
    {
        std::vector<QString> names;
        for (const auto &[name, numbers] : m_numbers)
            names.push_back(name);
        return names;
    }
    // The number the workstation has now.
    int numberOf(const QString &name) const { return m_numbers.at(name).back().second; }
    // The number the workstation had for a day.
    int numberOn(const QString &name, const QDate &day) const
    {
        int number = 0;
        for (const auto &[from, n] : m_numbers.at(name))
            if (!from.isValid() || from <= day)
                number = n;
        return number;
    }
    // Whose drawer a number's day is: the workstation that had the number for
    // that day, else the number's own (a workstation no longer known).
    QString holder(int number, const QDate &day) const
    {
        for (const auto &[name, numbers] : m_numbers)
            if (numberOn(name, day) == number)
                return name;
        return QStringLiteral("#%1").arg(number);
    }
    // The workstation that has the number now; empty when none.
    QString workstationWith(int number) const
    {
        for (const auto &[name, numbers] : m_numbers)
            if (numberOf(name) == number)
                return name;
        return {};
    }
    // "Numer kasy" saved on the workstation on its working day: the day's desk
    // day, with what was typed or counted in its rows, goes to the new number.
    void renumber(const QString &name, int number, const QDate &day)
    {
        const int old = numberOf(name);
        m_numbers[name].push_back({day, number});
        const auto deskDay = m_deskDays.find({old, day});
        if (deskDay == m_deskDays.end())
            return;
        const bool carried = deskDay->second;
        m_deskDays.erase(deskDay);
        m_deskDays[{number, day}] = carried;
        const auto moveRows = [&](auto &byRow) {
            std::vector<DeskKey> moved;
            for (const auto &[key, value] : byRow)
                if (std::get<0>(key) == old && std::get<1>(key) == day)
                    moved.push_back(key);
            for (const DeskKey &key : moved) {
                auto node = byRow.extract(key);
                node.key() = DeskKey{number, day, std::get<2>(key)};
                byRow.insert(std::move(node));
            }
        };
        moveRows(m_counts);
        moveRows(m_typed);
        moveRows(m_kept);
        std::set<DeskKey> unsettled;
        for (const DeskKey &key : m_unsettled)
            unsettled.insert(std::get<0>(key) == old && std::get<1>(key) == day
                                 ? DeskKey{number, day, std::get<2>(key)}
                                 : key);
        m_unsettled = unsettled;
    }

    // ---- desk days ----------------------------------------------------------

    // A desk day as the start of work opens it; one that exists stays as it is.
    void openDeskDay(int desk, const QDate &day, bool carried) { m_deskDays.try_emplace({desk, day}, carried); }
    bool isDeskDay(int desk, const QDate &day) const { return m_deskDays.count({desk, day}) > 0; }
    bool isCarried(int desk, const QDate &day) const
    {
        const auto it = m_deskDays.find({desk, day});
        return it != m_deskDays.end() && it->second;
    }
    // The drawer's previous desk day before `day`, under whichever number.
    std::optional<std::pair<int, QDate>> source(int desk, const QDate &day) const
    {
        const QString drawer = holder(desk, day);
        std::optional<std::pair<int, QDate>> best;
        for (const auto &[deskDay, carried] : m_deskDays) {
            const auto &[n, d] = deskDay;
            if (d < day && (!best || d > best->second) && holder(n, d) == drawer)
                best = deskDay;
        }
        return best;
    }
    // F4 "Stan początkowy": the desk day made where there is none; with an
    // earlier desk day of the drawer its openings are carried from it again
    // (a typed one too), else they stay as they are. The day's rows are taken
    // in again from what is stored.
    void stanPoczatkowy(int desk, const QDate &day)
    {
        const bool carried = source(desk, day).has_value();
        auto [it, made] = m_deskDays.try_emplace({desk, day}, carried);
        if (carried) {
            it->second = true;
            std::erase_if(m_typed, [&](const auto &typed) {
                return std::get<0>(typed.first) == desk && std::get<1>(typed.first) == day;
            });
        }
        settleDay(desk, day);
    }

    // ---- bookings -------------------------------------------------------------

    // A booking stored now; its id in this account.
    int book(std::vector<DeskEntry> entries)
    {
        const int id = int(m_bookings.size()) + 1;
        m_bookings[id] = Booking{std::move(entries), ++m_moment, true, true};
        return id;
    }
    // Cancelled or switched off: still stored, no longer counted.
    void cancel(int id) { m_bookings.at(id).active = false; }
    // Gone from the tables.
    void remove(int id)
    {
        m_bookings.at(id).active = false;
        m_bookings.at(id).stored = false;
    }
    // Corrected: new figures, the moment it was stored.
    void correct(int id, std::vector<DeskEntry> entries) { m_bookings.at(id).entries = std::move(entries); }
    const std::vector<DeskEntry> &entries(int id) const { return m_bookings.at(id).entries; }
    bool isActive(int id) const { return m_bookings.at(id).active; }
    // Whether any stored booking (cancelled ones too) touches the desk's day.
    bool hasOperations(int desk, const QDate &day) const
    {
        for (const auto &[id, booking] : m_bookings)
            if (booking.stored)
                for (const DeskEntry &e : booking.entries)
                    if (e.desk == desk && e.day == day)
                        return true;
        return false;
    }
    // Whether the desk has a desk day, a booking or an edited row on the day.
    bool hasRowsOn(int desk, const QDate &day) const
    {
        if (isDeskDay(desk, day) || hasOperations(desk, day))
            return true;
        const auto onDay = [&](const auto &byRow) {
            return std::any_of(byRow.begin(), byRow.end(), [&](const auto &row) {
                return std::get<0>(row.first) == desk && std::get<1>(row.first) == day;
            });
        };
        return onDay(m_counts) || onDay(m_typed);
    }

    // ---- the settlement window --------------------------------------------

    // A count saved now; nothing when it was emptied.
    void count(const DeskKey &row, std::optional<Money> counted)
    {
        if (counted)
            m_counts[row] = {*counted, ++m_moment};
        else
            m_counts.erase(row);
    }
    void typeOpening(const DeskKey &row, Money opening) { m_typed[row] = opening; }

    // ---- rows cashier settlement did not keep --------------------------------

    void markUnsettled(const DeskKey &row) { m_unsettled.insert(row); }
    bool isUnsettled(const DeskKey &row) const { return m_unsettled.count(row) > 0; }
    void settleRow(const DeskKey &row) { m_unsettled.erase(row); }
    void settleDay(int desk, const QDate &day)
    {
        std::erase_if(m_unsettled, [&](const DeskKey &k) { return std::get<0>(k) == desk && std::get<1>(k) == day; });
    }

    // ---- what follows -----------------------------------------------------------

    // Every row with a figure, a desk day's rows of the given currencies among
    // them; remembers the openings of carried days for when their drawer has no
    // earlier desk day any more.
    DrawerRows rows(const std::vector<QString> &currencies)
    {
        DrawerRows out;
        const auto row = [&](const DeskKey &key) -> DrawerRow & {
            DrawerRow &r = out[key];
            r.local = std::get<2>(key) == m_local;
            return r;
        };
        for (const auto &[id, booking] : m_bookings)
            if (booking.active)
                for (const DeskEntry &e : booking.entries)
                    row({e.desk, e.day, e.currency}).column(e.column) += e.amount;
        for (const auto &[key, counted] : m_counts)
            row(key);
        for (const auto &[key, typed] : m_typed)
            row(key);
        for (const auto &[deskDay, carried] : m_deskDays)
            for (const QString &currency : currencies)
                row({deskDay.first, deskDay.second, currency});

        std::vector<DeskKey> byDay;
        for (const auto &[key, r] : out)
            byDay.push_back(key);
        std::stable_sort(byDay.begin(), byDay.end(),
                         [](const DeskKey &a, const DeskKey &b) { return std::get<1>(a) < std::get<1>(b); });
        for (const DeskKey &key : byDay) {
            const auto &[desk, day, currency] = key;
            DrawerRow &r = out[key];
            if (const auto typed = m_typed.find(key); typed != m_typed.end()) {
                r.bo = typed->second;
            } else if (isCarried(desk, day)) {
                if (const auto from = source(desk, day)) {
                    const auto it = out.find({from->first, from->second, currency});
                    r.bo = it == out.end() ? Money() : it->second.handsOn();
                    m_kept[key] = r.bo;
                } else {
                    r.bo = m_kept.count(key) ? m_kept.at(key) : Money();
                }
            }
            if (const auto counted = m_counts.find(key); counted != m_counts.end()) {
                Money moved;
                for (const auto &[id, booking] : m_bookings)
                    if (booking.active && booking.moment > counted->second.second)
                        for (const DeskEntry &e : booking.entries)
                            if (e.desk == desk && e.day == day && e.currency == currency)
                                moved += e.amount * sign(r.local, e.column);
                r.counted = counted->second.first + moved;
            }
        }
        return out;
    }

    // What the drawers together hold going into a day, in a currency: what
    // each drawer's last desk day before it hands on, none counted below 0.
    static Money heldGoingInto(const DrawerLedger &ledger, const DrawerRows &rows, const QDate &day,
                               const QString &currency)
    {
        std::map<QString, std::pair<int, QDate>> last;
        for (const auto &[deskDay, carried] : ledger.m_deskDays) {
            const auto &[n, d] = deskDay;
            if (d >= day)
                continue;
            const QString drawer = ledger.holder(n, d);
            const auto it = last.find(drawer);
            if (it == last.end() || it->second.second < d)
                last[drawer] = deskDay;
        }
        Money held;
        for (const auto &[drawer, deskDay] : last) {
            const auto it = rows.find({deskDay.first, deskDay.second, currency});
            if (it != rows.end() && !it->second.handsOn().isNegative())
                held += it->second.handsOn();
        }
        return held;
    }

private:
    struct Booking {
        std::vector<DeskEntry> entries;
        std::int64_t moment = 0;
        bool active = true;
        bool stored = true;
    };

    static int sign(bool local, DeskColumn c)
    {
        switch (c) {
        case DeskColumn::Zak: return local ? -1 : 1;
        case DeskColumn::Spr: return local ? 1 : -1;
        case DeskColumn::Kp:
        case DeskColumn::Trp: return 1;
        case DeskColumn::Kw:
        case DeskColumn::Trw: return -1;
        }
        return 1;
    }

    QString m_local;
    // Per workstation: from which day (none: from the first) it had which number.
    std::map<QString, std::vector<std::pair<QDate, int>>> m_numbers;
    // Desk days, carried or not.
    std::map<std::pair<int, QDate>, bool> m_deskDays;
    std::map<int, Booking> m_bookings;
    std::int64_t m_moment = 0;
    std::map<DeskKey, std::pair<Money, std::int64_t>> m_counts;
    std::map<DeskKey, Money> m_typed;
    std::map<DeskKey, Money> m_kept;
    std::set<DeskKey> m_unsettled;
};

} // namespace wx::test
