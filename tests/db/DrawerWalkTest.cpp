// The engine's walks through the drawers' days (N_KASA_ZRODLO,
// N_KASA_NASTEPNY, N_KASA_PRZEKAZANA) against the test's own account of which
// workstation worked each desk day. Seeded histories of workstations that open
// desk days, renumber their desks as the system tools record it (the working
// day's desk day moved, or kept by the old number with the change taking
// effect the next day, or no desk day that day; a number put back; a new
// workstation given a number another one left): a desk day's source is the
// same workstation's previous desk day and its successor the next one, whatever
// their numbers, and a number's desk day is another drawer's exactly when the
// workstation that worked it no longer holds the number.
#include "support/DatabaseTest.h"
#include "support/OfficeDriver.h"

#include <QDate>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

using namespace wx;
using namespace wx::test;

namespace {

using DeskDay = std::pair<int, QDate>;

const QDate kFirstDay(2024, 3, 4);
constexpr int kNumbers = 6;

class DrawerWalkTest : public DatabaseTest {
public:
    void run(const QString &sql) { exec(sql); }

protected:
    QVariant value(const QString &sql, const std::vector<std::pair<QString, QVariant>> &values = {})
    {
        return queryValue(attachment, sql, values);
    }
    // "desk date" of the walk's answer, "-" for none.
    QString dayText(const QVariant &desk, const QVariant &date)
    {
        return date.isNull() ? QStringLiteral("-")
                             : QStringLiteral("%1 %2").arg(desk.toInt()).arg(date.toDate().toString(Qt::ISODate));
    }
    QString dayText(const std::optional<DeskDay> &day)
    {
        return day ? QStringLiteral("%1 %2").arg(day->first).arg(day->second.toString(Qt::ISODate)) : QStringLiteral("-");
    }
    QString walk(const char *procedure, const DeskDay &day)
    {
        const QString sql = QStringLiteral("select first 1 %1 from %2(:K, :D)");
        const QString columns = QLatin1String(procedure) == QLatin1String("N_KASA_ZRODLO")
                                    ? QStringLiteral("ZR_NRKASY || ' ' || ZR_DATA")
                                    : QStringLiteral("NAST_NRKASY || ' ' || NAST_DATA");
        const QVariant answer =
            value(sql.arg(columns, QLatin1String(procedure)), {{"K", day.first}, {"D", day.second}});
        return answer.isNull() ? QStringLiteral("-") : answer.toString();
    }
};

// One seeded history, recorded as the system tools record it.
class History {
public:
    History(DrawerWalkTest &test, unsigned seed) : m_test(test), m_rng(seed) {}

    void run()
    {
        m_number = {1, 2, 3};
        for (int d = 0; d < 25; ++d) {
            const QDate day = kFirstDay.addDays(d);
            // A new workstation is given a number that is free (no renumbering recorded).
            if (d == 9 || d == 17)
                if (const std::optional<int> q = freeNumber())
                    m_number.push_back(*q);
            std::vector<int> order(m_number.size());
            for (size_t i = 0; i < order.size(); ++i)
                order[i] = int(i);
            std::shuffle(order.begin(), order.end(), m_rng);
            for (const int w : order)
                work(w, day);
        }
    }

    std::vector<int> m_number;                      // each workstation's number now
    std::map<DeskDay, int> m_owner;                 // desk day -> the workstation that worked it
    std::map<int, std::vector<DeskDay>> m_days;     // workstation -> its desk days in order

private:
    int roll(int n) { return int(m_rng() % unsigned(n)); }

    std::optional<int> freeNumber()
    {
        std::vector<int> free;
        for (int q = 1; q <= kNumbers; ++q)
            if (std::find(m_number.begin(), m_number.end(), q) == m_number.end())
                free.push_back(q);
        if (free.empty())
            return std::nullopt;
        return free[size_t(roll(int(free.size())))];
    }

    void work(int w, const QDate &day)
    {
        bool worked = false; // the workstation has its desk day of the date
        bool later = false;  // a renumbering that takes effect after the date
        const auto open = [&] {
            const DeskDay key{m_number[size_t(w)], day};
            if (worked || later || m_owner.count(key) || roll(10) < 3)
                return;
            m_test.run(QStringLiteral("insert into DNI_KASY (DATA, NRKASY, STAN, BO_PRZENIESIONY) values ('%1', %2, 1, 1)")
                           .arg(day.toString(Qt::ISODate))
                           .arg(key.first));
            m_owner[key] = w;
            m_days[w].push_back(key);
            worked = true;
        };
        // As the system tools record it: the workstation's desk day of the
        // working day moves with it (while the new number has none that day
        // and no renumbering of either number takes effect later), or stays
        // and the renumbering takes effect the next day.
        const auto renumberTo = [&](int q) {
            const int p = m_number[size_t(w)];
            const QDate latest = std::max(m_latest[p], m_latest[q]);
            const DeskDay own{p, day};
            const bool hasDay = m_owner.count(own) && m_owner[own] == w;
            const bool move = hasDay && roll(3) > 0 && !m_owner.count({q, day}) && !(latest > day);
            QDate date = day;
            if (move) {
                m_test.run(QStringLiteral("update DNI_KASY set NRKASY = %1 where NRKASY = %2 and DATA = '%3'")
                               .arg(q)
                               .arg(p)
                               .arg(day.toString(Qt::ISODate)));
                m_owner.erase(own);
                m_owner[{q, day}] = w;
                m_days[w].back() = {q, day};
            } else if (m_owner.count(own)) {
                date = day.addDays(1);
            }
            if (latest > date)
                date = latest;
            m_test.run(QStringLiteral("insert into ZMIANY_KAS (ID, DATA, NRKASY_STARY, NRKASY_NOWY) values (%1, '%2', %3, %4)")
                           .arg(++m_id)
                           .arg(date.toString(Qt::ISODate))
                           .arg(p)
                           .arg(q));
            m_latest[p] = m_latest[q] = date;
            m_number[size_t(w)] = q;
            later = later || date > day;
        };
        const auto renumber = [&] {
            if (const std::optional<int> q = freeNumber())
                renumberTo(*q);
        };
        switch (roll(6)) {
        case 0: // renumbered before the day is opened
            renumber();
            open();
            break;
        case 1: // renumbered after it
            open();
            renumber();
            break;
        case 2: { // a number typed by mistake and put back
            open();
            const int was = m_number[size_t(w)];
            renumber();
            if (m_number[size_t(w)] != was)
                renumberTo(was);
            break;
        }
        default:
            open();
            break;
        }
    }

    DrawerWalkTest &m_test;
    std::mt19937 m_rng;
    std::map<int, QDate> m_latest; // number -> the date of its latest renumbering
    qint64 m_id = 0;
};

} // namespace

TEST_F(DrawerWalkTest, ADesksDaysRunThroughItsRenumberingsAndANumbersNewHolderGetsNone)
{
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        SCOPED_TRACE(seed);
        exec(QStringLiteral("delete from DNI_KASY"));
        exec(QStringLiteral("delete from ZMIANY_KAS"));
        History history(*this, seed);
        history.run();
        // The history holds renumberings of every kind.
        EXPECT_GT(value(QStringLiteral("select count(*) from ZMIANY_KAS")).toLongLong(), 5);
        EXPECT_GT(value(QStringLiteral("select count(*) from ZMIANY_KAS z where exists(select 1 from DNI_KASY d where "
                                       "d.NRKASY = z.NRKASY_NOWY and d.DATA = z.DATA)"))
                      .toLongLong(),
                  0)
            << "no day moved";
        EXPECT_GT(value(QStringLiteral("select count(*) from ZMIANY_KAS z where exists(select 1 from DNI_KASY d where "
                                       "d.NRKASY = z.NRKASY_STARY and d.DATA = dateadd(-1 day to z.DATA))"))
                      .toLongLong(),
                  0)
            << "no day kept by the old number";
        EXPECT_GT(value(QStringLiteral("select count(*) from ZMIANY_KAS a join ZMIANY_KAS b on b.NRKASY_STARY = "
                                       "a.NRKASY_NOWY and b.NRKASY_NOWY = a.NRKASY_STARY and b.ID = a.ID + 1"))
                      .toLongLong(),
                  0)
            << "no number put back";
        for (const auto &[w, days] : history.m_days) {
            for (size_t i = 0; i < days.size(); ++i) {
                SCOPED_TRACE(QStringLiteral("workstation %1, %2").arg(w).arg(dayText(days[i])).toStdString());
                const std::optional<DeskDay> before = i > 0 ? std::optional(days[i - 1]) : std::nullopt;
                const std::optional<DeskDay> after = i + 1 < days.size() ? std::optional(days[i + 1]) : std::nullopt;
                EXPECT_EQ(walk("N_KASA_ZRODLO", days[i]), dayText(before));
                EXPECT_EQ(walk("N_KASA_NASTEPNY", days[i]), dayText(after));
                // A document of the number dated on the day is another drawer's
                // exactly when the workstation no longer has the number.
                const bool another = history.m_number[size_t(w)] != days[i].first;
                EXPECT_EQ(value(QStringLiteral("select INNA from N_KASA_PRZEKAZANA(:K, :D)"),
                                {{"K", days[i].first}, {"D", days[i].second}})
                              .toInt(),
                          another ? 1 : 0);
            }
        }
    }
}

// The walks on a small history, with where a number's earlier days went.
TEST_F(DrawerWalkTest, ANumberPutBackIsTheSameDrawerAndAHandedOverNumberSaysWhereItsDaysWent)
{
    for (const char *sql : {
             "insert into DNI_KASY (DATA, NRKASY, STAN) values ('2024-03-04', 1, 1)",
             "insert into DNI_KASY (DATA, NRKASY, STAN) values ('2024-03-04', 2, 1)",
             // 1 > 3 > 1 on the fifth, with the day moved both times
             "insert into ZMIANY_KAS (ID, DATA, NRKASY_STARY, NRKASY_NOWY) values (1, '2024-03-05', 1, 3)",
             "insert into ZMIANY_KAS (ID, DATA, NRKASY_STARY, NRKASY_NOWY) values (2, '2024-03-05', 3, 1)",
             "insert into DNI_KASY (DATA, NRKASY, STAN) values ('2024-03-05', 1, 1)",
             // 2 kept its sixth (operations on it) and went on as 5 from the seventh; a new workstation took 2
             "insert into DNI_KASY (DATA, NRKASY, STAN) values ('2024-03-06', 2, 1)",
             "insert into ZMIANY_KAS (ID, DATA, NRKASY_STARY, NRKASY_NOWY) values (3, '2024-03-07', 2, 5)",
             "insert into DNI_KASY (DATA, NRKASY, STAN) values ('2024-03-07', 5, 1)",
             "insert into DNI_KASY (DATA, NRKASY, STAN) values ('2024-03-07', 2, 1)",
         })
        exec(QString::fromLatin1(sql));
    const auto source = [&](int desk, const char *date) {
        const QString row =
            value(QStringLiteral("select coalesce(ZR_NRKASY || ' ' || ZR_DATA, 'went ' || ODDANA_NRKASY || '>' || "
                                 "ODDANA_NA || ' ' || ODDANA_DNIA, '-') from N_KASA_ZRODLO(:K, :D)"),
                  {{"K", desk}, {"D", QDate::fromString(QLatin1String(date), Qt::ISODate)}})
                .toString();
        return row;
    };
    EXPECT_EQ(source(1, "2024-03-05"), QStringLiteral("1 2024-03-04"));
    EXPECT_EQ(source(3, "2024-03-05"), QStringLiteral("went 3>1 2024-03-05"));
    EXPECT_EQ(source(5, "2024-03-07"), QStringLiteral("2 2024-03-06"));
    EXPECT_EQ(source(2, "2024-03-07"), QStringLiteral("went 2>5 2024-03-07"));
    EXPECT_EQ(source(1, "2024-03-04"), QStringLiteral("-"));
    // A day that is no desk day hands nothing on.
    EXPECT_EQ(walk("N_KASA_NASTEPNY", {2, QDate(2024, 3, 5)}), QStringLiteral("-"));
    EXPECT_EQ(walk("N_KASA_NASTEPNY", {2, QDate(2024, 3, 6)}), QStringLiteral("5 2024-03-07"));
    EXPECT_EQ(value(QStringLiteral("select INNA || ' ' || coalesce(ZMIANA_DNIA, '-') from N_KASA_PRZEKAZANA(2, "
                                   "'2024-03-06')"))
                  .toString(),
              QStringLiteral("1 2024-03-07"));
    EXPECT_EQ(value(QStringLiteral("select INNA || ' ' || coalesce(ZMIANA_DNIA, '-') from N_KASA_PRZEKAZANA(1, "
                                   "'2024-03-04')"))
                  .toString(),
              QStringLiteral("0 -"));
    // The carried days a change reaches stop at a day that was not carried.
    exec(QStringLiteral("update DNI_KASY set BO_PRZENIESIONY = 1 where DATA = '2024-03-07'"));
    EXPECT_EQ(value(QStringLiteral("select list(DNIA_NRKASY || ' ' || DNIA_DATA) from N_KASA_PRZENIESIONE(2, "
                                   "'2024-03-04')"))
                  .toString(),
              QString());
    exec(QStringLiteral("update DNI_KASY set BO_PRZENIESIONY = 1 where DATA = '2024-03-06'"));
    EXPECT_EQ(value(QStringLiteral("select list(DNIA_NRKASY || ' ' || DNIA_DATA) from N_KASA_PRZENIESIONE(2, "
                                   "'2024-03-04')"))
                  .toString(),
              QStringLiteral("2 2024-03-06,5 2024-03-07"));
}

// The last working day removed: a renumbering dated after the new last
// working day is dated the day after it, so it is in force for the
// workstation's next working day whatever its date.
TEST_F(DrawerWalkTest, RemovingTheLastDayKeepsTheRenumberingInForceForTheNextWorkingDay)
{
    for (const char *sql : {
             "insert into DNI (DATA, NRKASY, STAN) values ('2024-03-04', 1, 2)",
             "insert into DNI (DATA, NRKASY, STAN) values ('2024-03-08', 1, 1)",
             "insert into DNI_KASY (DATA, NRKASY, STAN) values ('2024-03-04', 1, 1)",
             "insert into DNI_KASY (DATA, NRKASY, STAN) values ('2024-03-08', 3, 1)",
             "insert into ZMIANY_KAS (ID, DATA, NRKASY_STARY, NRKASY_NOWY) values (1, '2024-03-04', 2, 4)",
             "insert into ZMIANY_KAS (ID, DATA, NRKASY_STARY, NRKASY_NOWY) values (2, '2024-03-08', 1, 3)",
             "insert into ZMIANY_KAS (ID, DATA, NRKASY_STARY, NRKASY_NOWY) values (3, '2024-03-09', 3, 6)",
         })
        exec(QString::fromLatin1(sql));
    runCommitted(attachment, QStringLiteral("execute procedure REMOVE_LASTDAY"), {});
    EXPECT_EQ(value(QStringLiteral("select list(ID || ' ' || DATA, ', ') from (select ID, DATA from ZMIANY_KAS order by ID)"))
                  .toString(),
              QStringLiteral("1 2024-03-04, 2 2024-03-05, 3 2024-03-05"));
    EXPECT_EQ(value(QStringLiteral("select ZR_NRKASY || ' ' || ZR_DATA from N_KASA_ZRODLO(6, '2024-03-05')")).toString(),
              QStringLiteral("1 2024-03-04"));
}
