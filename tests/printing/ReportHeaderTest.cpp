/*
 * Checks that AddReportHeader puts the office identification lines on the left, and the print time
 * and the cashier's name on the right only as the two report settings allow. Regional settings are
 * pinned to Polish so the dates come out fixed, and the parameters are kept in a temporary
 * directory.
 */
#include "src/core/office/OfficeHeaderLines.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/printing/ReportHeader.h"
#include "src/printing/TabularReport.h"

#include "support/PinnedRegionalSettings.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wx::core;

namespace {

TEST(ReportHeader, OfficeLinesLeftPrintTimeAndCashierRightAsTheSettingsSay)
{
    PinnedRegionalSettings polish;
    QTemporaryDir dir;
    TAppParams params{dir.path()};
    params.Login().SetCashierName(QStringLiteral("Anna Nowak"));
    const OfficeHeaderLines office{{}, {QStringLiteral("Kantor Pod Zegarem"), QStringLiteral("Warszawa")}};
    // Installs the test's office lines; the previous pointer is put back at the end.
    const OfficeHeaderLines *previous = setOfficeIdentification(&office);
    // A fixed moment makes the print-time line exact, with the hour and minute zero-padded as in
    // 09:05.
    const QDateTime now(QDate(2026, 3, 7), QTime(9, 5));

    const struct {
        bool time;
        bool who;
        QStringList right;
    } cases[] = {
        {true, true, {QStringLiteral("Czas wydruku: 2026-03-07 09:05"), QStringLiteral("Wydrukował: Anna Nowak")}},
        {false, true, {QStringLiteral("Wydrukował: Anna Nowak")}},
        {false, false, {}},
    };
    for (const auto &c : cases) {
        params.Param(param::kShowReportPrintTime).SetAsBoolean(c.time);
        params.Param(param::kShowReportPrintedBy).SetAsBoolean(c.who);
        // A fresh report for each case, so header lines cannot carry over from an earlier case.
        TTabularReport report(nullptr);
        AddReportHeader(report, params, now);
        EXPECT_EQ(report.HeaderLeft, QStringList({QStringLiteral("Kantor Pod Zegarem"), QStringLiteral("Warszawa")}));
        EXPECT_EQ(report.HeaderRight, c.right);
    }
    setOfficeIdentification(previous);
}

} // namespace
