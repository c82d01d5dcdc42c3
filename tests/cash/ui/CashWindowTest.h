#pragma once
// The cash fixture with what the cash windows are given: the working days in
// memory, a support and an export folder of the test's own, the rights the
// test grants and the answers to the windows' questions.

#include "cash/CashTest.h"
#include "core/FakeWorkDayCalendar.h"

#include "src/cash/ui/CashWindowContext.h"
#include "support/ScriptedMessages.h"

#include <QSet>
#include <QTemporaryDir>

namespace wx::test {

class CashWindowTest : public CashTest {
protected:
    cash::CashWindowContext context()
    {
        return {service,
                params,
                calendar,
                workDays(),
                supportFolder.path(),
                exportFolder.path(),
                [this](int right) { return rights.contains(right); },
                false,
                [this] { ++cashDisplayRefreshes; },
                [] { return kCashDay2; },
                printouts};
    }

    FakeWorkDayCalendar calendar{{kCashDay1, kCashDay2}, kCashDay2};
    QTemporaryDir supportFolder;
    QTemporaryDir exportFolder;
    QSet<int> rights;
    int cashDisplayRefreshes = 0;
    // The reports' printouts the windows get; none unless a test records them.
    cash::CashPrintouts printouts;
    ScriptedMessages messages;
};

} // namespace wx::test
