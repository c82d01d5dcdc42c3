// The start of work after a login: the steps in their order, and a failing step
// stops the rest and is shown.
#include "src/core/workdays/StartOfWork.h"

#include "AppFolders.h"
#include "support/ScriptedMessages.h"
#include "lib/base/Exceptions.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/hub/Interfejsy.h"
#include "src/core/settings/TAppParams.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace wx;
using namespace wx::core;

namespace {

// Appends a step name to the shared list on each call. failPeriod makes the period check throw an
// ordinary error, and abortDay makes the day check throw SilentAbort.
class RecordingDayStartup : public IDayStartup {
public:
    explicit RecordingDayStartup(QStringList &steps) : steps(steps) {}
    void CheckOpenPeriod() override
    {
        steps << "period";
        if (failPeriod)
            throw std::runtime_error("okres");
    }
    void CheckOpenDay(bool force) override
    {
        steps << (force ? "day forced" : "day");
        if (abortDay)
            throw SilentAbort();
    }
    QStringList &steps;
    bool failPeriod = false;
    bool abortDay = false;
};

class RecordingLastTransaction : public ILastTransactionInfo {
public:
    explicit RecordingLastTransaction(QStringList &steps) : steps(steps) {}
    void SetVisible(bool) override {}
    // Records only the refresh of the last-transaction view; visibility calls are ignored.
    void Refresh() override { steps << "last"; }
    QStringList &steps;
};

class StartOfWorkTest : public ::testing::Test {
protected:
    // Members are built in declaration order. params needs folders' exe folder, and startup and
    // last need steps, so each must stay declared after what it uses.
    StartOfWorkTest() : params(folders.folders().ExeFolder()), startup(steps), last(steps) {}

    // Fills every step with a recorder. cachedData records "days" and returns nullptr, and the run
    // is still expected to succeed.
    StartOfWork::Steps allSteps(bool force)
    {
        StartOfWork::Steps s;
        s.dayStartup = &startup;
        s.forceNewDay = force;
        s.bindCashierToDesk = [this] { steps << "bind"; };
        s.showPlnCash = [this] { steps << "cash"; };
        s.lastTransaction = &last;
        s.regenerateRatesHtml = [this] { steps << "html"; };
        s.cachedData = [this]() -> ICachedData * {
            steps << "days";
            return nullptr;
        };
        return s;
    }

    AppFolders folders;
    TAppParams params;
    QStringList steps;
    RecordingDayStartup startup;
    RecordingLastTransaction last;
    ScriptedMessages messages;
};

TEST_F(StartOfWorkTest, RunsTheStepsInOrder)
{
    EXPECT_TRUE(StartOfWork(params, allSteps(false)).Run());
    EXPECT_EQ(steps, QStringList({"period", "day", "bind", "cash", "last", "days"}));

    steps.clear();
    // The HTML rate board setting adds the html step, and force makes the day check run forced.
    params.Param(param::kRateBoardKind).SetAsString(QStringLiteral("Monitor (HTML)"));
    EXPECT_TRUE(StartOfWork(params, allSteps(true)).Run());
    EXPECT_EQ(steps, QStringList({"period", "day forced", "bind", "cash", "last", "html", "days"}));
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(StartOfWorkTest, AnErrorStopsTheStepsAndIsShown)
{
    startup.failPeriod = true;
    // An ordinary exception stops everything after the period check and shows one message: the
    // fixed heading, CR LF, then the exception's text.
    EXPECT_FALSE(StartOfWork(params, allSteps(false)).Run());
    EXPECT_EQ(steps, QStringList({"period"}));
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().text, "Błąd rozpoczęcia pracy.\r\nokres");
}

TEST_F(StartOfWorkTest, AStepThatReportedItsOwnErrorIsNotShownAgain)
{
    startup.abortDay = true;
    // SilentAbort also stops the run, but shows nothing, since the step reported its own error.
    EXPECT_FALSE(StartOfWork(params, allSteps(false)).Run());
    EXPECT_EQ(steps, QStringList({"period", "day"}));
    EXPECT_EQ(messages.count(), 0);
}

} // namespace
