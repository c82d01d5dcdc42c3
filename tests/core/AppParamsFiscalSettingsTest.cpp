// The drivers read the four fiscal settings and the desk number through the hub's
// adapter: the defaults before the registry is attached, its values after.
#include "src/core/hub/AppParamsFiscalSettings.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wx::core;

TEST(AppParamsFiscalSettings, DefaultsWithoutTheRegistryThenItsValues)
{
    AppParamsFiscalSettings settings;
    EXPECT_EQ(settings.FiscalVatIndex(), 7);
    EXPECT_EQ(settings.DocumentFooterText(), "");
    EXPECT_FALSE(settings.CenterFooter());
    EXPECT_FALSE(settings.FiscalPaper80mm());
    EXPECT_EQ(settings.DeskNumber(), 0);

    QTemporaryDir appDir;
    TAppParams params(appDir.path());
    settings.SetParams(&params);
    EXPECT_EQ(settings.FiscalVatIndex(), 7);
    params.Param(param::kFiscalVatIndex).SetAsInteger(1);
    params.Param(param::kDocumentFooterText).SetAsString(QStringLiteral("Dziękujemy"));
    params.Param(param::kCenterFooter).SetAsBoolean(true);
    params.Param(param::kFiscalPaper80mm).SetAsBoolean(true);
    params.Login().SetDeskNo(4);
    EXPECT_EQ(settings.FiscalVatIndex(), 1);
    EXPECT_EQ(settings.DocumentFooterText(), "Dziękujemy");
    EXPECT_TRUE(settings.CenterFooter());
    EXPECT_TRUE(settings.FiscalPaper80mm());
    EXPECT_EQ(settings.DeskNumber(), 4);
}
