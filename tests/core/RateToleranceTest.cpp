#include "src/core/settings/RateTolerance.h"
#include "src/core/settings/TAppParams.h"

#include "support/ScriptedMessages.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

TEST(RateTolerance, InToleranceIncludesBothEndsExactlyAtTheRatesPlaces)
{
    const struct {
        double value;
        double reference;
        double below;
        double above;
        bool expected;
    } cases[] = {
        {3.60, 4.00, 10, 10, true},
        {4.40, 4.00, 10, 10, true},
        {3.59, 4.00, 10, 10, false},
        {4.41, 4.00, 10, 10, false},
        {4.00, 4.00, 0, 0, true},
        {4.000001, 4.00, 0, 0, false},
        // Different percentages each way.
        {3.80, 4.00, 5, 0, true},
        {3.79, 4.00, 5, 0, false},
        {4.80, 4.00, 0, 20, true},
        {4.01, 4.00, 5, 0, false},
        // 4.10 × 1.2 is 4.92, which doubles compute as 4.9199999...
        {4.92, 4.10, 20, 20, true},
        {3.28, 4.10, 20, 20, true},
        {0.123457, 0.123457, 0, 0, true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(InTolerance(c.value, c.reference, c.below, c.above), c.expected)
            << c.value << " against " << c.reference << " -" << c.below << "% +" << c.above << "%";
}

TEST(RateTolerance, TableRateBoundsAreInclusiveAndExact)
{
    struct Case {
        double table;
        double entered;
        double percent;
        bool accepted;
    };
    const Case cases[] = {
        {4.00, 2.80, 30, true},  {4.00, 5.20, 30, true},  {4.00, 5.21, 30, false}, {4.00, 2.79, 30, false},
        {4.10, 4.92, 20, true},  {4.10, 3.28, 20, true},  {4.10, 4.920001, 20, false}, {4.10, 3.279999, 20, false},
        {4.1234, 4.1234, 0, true}, {4.1234, 4.1235, 0, false}, {3.9, 4.29, 10, true},  {3.9, 3.51, 10, true},
        {0, 1000, 30, true},     {0, -5, 0, true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IsRateInTolerance(c.table, c.entered, c.percent), c.accepted)
            << c.table << " " << c.entered << " " << c.percent;
}

TEST(RateTolerance, TheSettingsRateCheckUsesTheSameRuleAndAcceptsAnyRateWithoutATableRate)
{
    EXPECT_TRUE(IsRateInTolerance(4.10, 4.92, 20));
    EXPECT_FALSE(IsRateInTolerance(4.10, 4.93, 20));
    EXPECT_TRUE(IsRateInTolerance(0, 1000, 1));
}

class RateDeviationTest : public ::testing::Test {
protected:
    void allowContinue(bool on) { params.Param(param::kAllowBadRateContinue).SetAsBoolean(on); }

    QTemporaryDir appDir;
    TAppParams params{appDir.path()};
    ScriptedMessages messages;
};

TEST_F(RateDeviationTest, WithContinueAllowedAsksAndRefusesUnlessTheAnswerIsYes)
{
    allowContinue(true);
    const struct {
        int answer;
        bool refused;
    } cases[] = {{kMrYes, false}, {kMrNo, true}, {kMrCancel, true}};
    for (const auto &c : cases) {
        messages.answer(c.answer);
        EXPECT_EQ(RateDeviationRefused(params), c.refused) << c.answer;
        const MessageRequest &question = messages.last();
        EXPECT_EQ(question.text, QStringLiteral("Wprowadzony kurs różni się od kursu z tabeli o wartość większą niż "
                                                "dopuszczalna.\r\nCzy chcesz kontynuować ?"));
        EXPECT_EQ(question.type, MsgDlgType::Confirmation);
        EXPECT_EQ(question.buttons, MsgDlgBtn::Yes | MsgDlgBtn::No);
        EXPECT_EQ(question.defaultResult, kMrNo);
    }
}

TEST_F(RateDeviationTest, WithoutContinueTheRateIsRefusedWithAnErrorNotice)
{
    allowContinue(false);
    EXPECT_TRUE(RateDeviationRefused(params));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Wprowadzony kurs różni się od kursu z tabeli o wartość większą niż dopuszczalna."));
    EXPECT_EQ(messages.last().type, MsgDlgType::Error);
    EXPECT_EQ(messages.last().buttons, MsgDlgButtons(MsgDlgBtn::Cancel));
}

} // namespace
