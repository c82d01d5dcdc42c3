/*
 * Test double for reports::IReportLaunchers: every override funnels into add(), which appends one
 * formatted line to calls, so a test can compare the exact sequence of launches with a plain
 * QStringList. The transaction-register launch also keeps its whole request in registers for
 * closer checks.
 */
#pragma once
// Launchers that write down each call as a line: the launcher's name and its
// arguments.

#include "src/reports/IReportLaunchers.h"

#include <QStringList>

namespace wx::test {

class RecordingLaunchers : public reports::IReportLaunchers {
public:
    // Each entry reads "name mode start end" plus an optional extra; launchers that take one date
    // repeat it as the end.
    QStringList calls;
    QList<reports::TransactionRegisterRequest> registers;

    // An invalid QDate prints as an empty string, so a launch without dates leaves gaps, e.g.
    // "pzkan wydruk   2024/2" with three spaces.
    static QString d(const QDate &date) { return date.toString(Qt::ISODate); }
    void add(const char *name, bool preview, const QDate &d1, const QDate &d2, const QString &extra = {})
    {
        // The extra gets its leading space only when it is non-empty, so lines without one end
        // right after the second date.
        calls << QStringLiteral("%1 %2 %3 %4%5")
                     .arg(QString::fromUtf8(name), preview ? QStringLiteral("podgląd") : QStringLiteral("wydruk"), d(d1),
                          d(d2), extra.isEmpty() ? QString() : u' ' + extra);
    }

    void PrintCashReport(bool p, const QDate &a, const QDate &b) override { add("kasowy", p, a, b); }
    void PrintSuppliesReport(bool p, const QDate &a, const QDate &b, bool e) override
    {
        add("skrócony", p, a, b, e ? QStringLiteral("KP/KW") : QString());
    }
    void PrintBuySellReport(bool p, const QDate &a, const QDate &b) override { add("remanent", p, a, b); }
    void PrintBuySellReportV2(bool p, const QDate &a, const QDate &b) override { add("remanent2", p, a, b); }
    void PrintTurnoverSummaryReport(bool p, const QDate &a, const QDate &b) override { add("obroty", p, a, b); }
    void PrintTransactionRegister(const reports::TransactionRegisterRequest &r) override
    {
        registers << r;
        // The desk number is recorded only when allDesks is false; otherwise the fixed word stands
        // for all desks.
        add("rejestr", r.preview, r.d1, r.d2, r.allDesks ? QStringLiteral("wszystkie") : QString::number(r.desk));
    }
    void PrintPeriodTurnoverReport(bool p, const QDate &a, const QDate &b) override { add("zestawienie", p, a, b); }
    void PrintSettlementsReport(bool q, bool p, const QDate &a, const QDate &b) override
    {
        add("rozliczenia", p, a, b, q ? QStringLiteral("ilości") : QString());
    }
    void PrintSupplyRegister(bool q, bool p, const QDate &a, const QDate &b) override
    {
        add("zasilenia", p, a, b, q ? QStringLiteral("ilości") : QString());
    }
    void PrintOperationStatistics(int t, bool p, const QDate &a, const QDate &b) override
    {
        add("statystyka", p, a, b, QString::number(t));
    }
    // The single date is recorded as both start and end.
    void PrintAverageRatesReport(bool p, const QDate &a) override { add("średnie", p, a, a); }
    void MakePzkanReport(int y, int q, bool p, const QDate &a) override
    {
        add("pzkan", p, a, a, QStringLiteral("%1/%2").arg(y).arg(q));
    }
    void ExportPzkanReport(int y, int q, const QDate &a) override
    {
        // An export has no preview flag, so it is always recorded with the printout word.
        add("pzkan-xml", false, a, a, QStringLiteral("%1/%2").arg(y).arg(q));
    }
};

} // namespace wx::test
