/*
 * Tests one setting on its own: what it takes as its value when it is loaded from stored text or
 * from a missing row (std::nullopt), how setters convert input to the setting's kind, and when it
 * counts as changed. Changed compares the current value with the last loaded or saved baseline,
 * which ClearChanged moves to the current value and ForgetStored drops. FillsMissingRow marks a
 * value that would only create an absent row.
 */
#include "src/core/settings/TAppParam.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

using namespace wx::core;

namespace {

// Code 36, not local (the false argument), integer kind, default 1000.
TAppParam integerParam()
{
    return TAppParam(36, QStringLiteral("LockWaitTime"), ParamKind::Integer, false, 1000);
}

} // namespace

TEST(AppParam, ChangedMeansDifferentFromWhatWasLastLoadedOrSaved)
{
    TAppParam param = integerParam();
    // With no baseline yet, the value counts as changed, so a save would write it.
    EXPECT_TRUE(param.Changed()) << "nothing is known of the database before loading";

    param.Load(QStringLiteral("2000"));
    EXPECT_EQ(param.GetAsInteger(), 2000);
    EXPECT_FALSE(param.Changed());

    param.SetAsInteger(3000);
    EXPECT_TRUE(param.Changed());
    // Changed compares values, not setter calls, so going back to the loaded 2000 clears it again.
    param.SetAsInteger(2000); // back to what is stored
    EXPECT_FALSE(param.Changed());

    param.SetAsInteger(3000);
    // ClearChanged makes 3000 the new baseline, so 4000 is measured against 3000, not against the
    // loaded 2000.
    param.ClearChanged();
    EXPECT_FALSE(param.Changed());
    param.SetAsInteger(4000); // a second change in one session is stored too
    EXPECT_TRUE(param.Changed());
}

TEST(AppParam, AMissingRowOnlyAsksToBeCreated)
{
    TAppParam param = integerParam();
    // std::nullopt stands for a missing row: the default is taken, counted as changed, and flagged
    // as only filling the row.
    param.Load(std::nullopt);
    EXPECT_EQ(param.GetAsInteger(), 1000);
    EXPECT_TRUE(param.Changed());
    EXPECT_TRUE(param.FillsMissingRow());

    // A settings window storing the unchanged value is no change of it.
    param.SetAsInteger(1000);
    EXPECT_TRUE(param.FillsMissingRow());

    // Only a value different from the default turns the fill into a real change.
    param.SetAsInteger(1500);
    EXPECT_TRUE(param.Changed());
    EXPECT_FALSE(param.FillsMissingRow());

    param.ClearChanged();
    EXPECT_FALSE(param.Changed());
    EXPECT_FALSE(param.FillsMissingRow());
}

TEST(AppParam, UnreadableStoredTextGivesTheDefaultWithoutCountingAsAChange)
{
    TAppParam param = integerParam();
    // "12a" is not an integer, so the default 1000 is used, but the stored text is kept as the
    // baseline and nothing counts as changed.
    param.Load(QStringLiteral("12a"));
    EXPECT_EQ(param.GetAsInteger(), 1000);
    EXPECT_FALSE(param.Changed());

    TAppParam flag(5, QStringLiteral("AllowBuyRateChange"), ParamKind::Boolean, false, true);
    flag.Load(QStringLiteral("true"));
    // The stored text "true" reads as false here, not as the default true.
    EXPECT_FALSE(flag.GetAsBoolean());
}

TEST(AppParam, ANewKeyMakesTheValueUnstored)
{
    TAppParam param(16, QStringLiteral("TextPrinterPort"), ParamKind::String, true, QStringLiteral("LPT1"));
    param.Load(QStringLiteral("COM2"));
    // Dropping the baseline keeps COM2 but marks it changed; it is a real change, not a fill.
    param.ForgetStored();
    EXPECT_EQ(param.GetAsString(), QStringLiteral("COM2"));
    EXPECT_TRUE(param.Changed());
    EXPECT_FALSE(param.FillsMissingRow());
}

TEST(AppParam, ValuesAreKeptAsTheSettingsKind)
{
    TAppParam tolerance(3, QStringLiteral("SellRateTolerance"), ParamKind::Float, false, QStringLiteral("30"));
    // The Float default given as text "30" is held as the double 30.0.
    EXPECT_EQ(tolerance.Default(), QVariant(30.0));
    tolerance.SetAsInteger(25);
    EXPECT_EQ(tolerance.Value(), QVariant(25.0));
    // Float text is written with six decimals: 25 becomes "25.000000".
    EXPECT_EQ(tolerance.ValueText(), QStringLiteral("25.000000"));

    // Text that is no number leaves a number setting as it is.
    TAppParam wait = integerParam();
    wait.SetAsString(QStringLiteral("abc"));
    EXPECT_EQ(wait.GetAsInteger(), 1000);
    wait.SetAsString(QStringLiteral("250"));
    EXPECT_EQ(wait.Value(), QVariant(250));

    TAppParam flag(12, QStringLiteral("ShowCashValueWindow"), ParamKind::Boolean, true, false);
    flag.SetAsBoolean(true);
    // Boolean values are written as "1" or "0".
    EXPECT_EQ(flag.ValueText(), QStringLiteral("1"));
}
