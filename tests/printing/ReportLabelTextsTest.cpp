/*
 * Checks the label texts a printed report carries. The print time and the printing cashier appear
 * only while their settings are on, and are empty strings otherwise. The version label joins a
 * fixed prefix to the application's file version. The office lines come from the second list of
 * the installed office identification.
 */
#include "src/printing/ReportLabelTexts.h"

#include "lib/base/AppDefaults.h"
#include "src/core/office/OfficeHeaderLines.h"
#include "src/core/settings/TAppParams.h"
#include "support/QtPrinters.h"
#include "support/ScopedRegionalSettings.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::printing;

namespace {

TEST(ReportLabelTexts, PrintTimeAndUserFollowTheirSettings)
{
    ScopedRegionalSettings polish;
    QTemporaryDir dir;
    core::TAppParams params(dir.path());
    params.Login().SetCashierName(QStringLiteral("Anna Nowak"));
    const QDateTime now(QDate(2024, 3, 5), QTime(9, 7, 3));
    // Both settings flip together, so each round checks the on text and the off text against the
    // same params object.
    for (const bool on : {true, false}) {
        params.Param(core::param::kShowReportPrintTime).SetAsBoolean(on);
        params.Param(core::param::kShowReportPrintedBy).SetAsBoolean(on);
        EXPECT_EQ(PrintTimeText(params, now), on ? QStringLiteral("Czas wydruku: 2024-03-05 09:07:03") : QString());
        EXPECT_EQ(PrintedByText(params), on ? QStringLiteral("Wydrukował: Anna Nowak") : QString());
    }
    EXPECT_EQ(VersionText(), QStringLiteral("Wexlor ver ") + GetAppFileVersion());
}

TEST(ReportLabelTexts, OfficeLinesAreTheTwoReportHeaderLines)
{
    const core::OfficeHeaderLines office{{QStringLiteral("Nagłówek")},
                                         {QStringLiteral("Kantor Pod Zegarem s.c."), QStringLiteral("Warszawa")}};
    // setOfficeIdentification returns the identification it replaces, which the last step puts
    // back. OfficeLineText(i) reads the second list, not the first: index 0 is its first entry,
    // and index 2, past its end, gives an empty string.
    const core::OfficeHeaderLines *before = core::setOfficeIdentification(&office);
    EXPECT_EQ(OfficeLineText(0), QStringLiteral("Kantor Pod Zegarem s.c."));
    EXPECT_EQ(OfficeLineText(1), QStringLiteral("Warszawa"));
    EXPECT_EQ(OfficeLineText(2), QString());
    core::setOfficeIdentification(before);
}

} // namespace
