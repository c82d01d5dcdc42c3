/*
 * Tests an entered rate against a reference within percentage bounds, working exactly in integer
 * millionths. When a rate is refused, it asks or tells the cashier, depending on a setting.
 */
#include "src/core/settings/RateTolerance.h"

#include "lib/base/OvMsgBox.h"
#include "src/core/settings/TAppParams.h"

#include <cmath>

namespace wx::core {

namespace {

const QString kDeviation = QStringLiteral("Wprowadzony kurs różni się od kursu z tabeli o wartość większą niż dopuszczalna.");

// A rate or percentage in millionths.
__int128 micro(double value)
{
    // llround rounds half away from zero, so 4.1 becomes exactly 4100000 whatever the double's
    // last bits are.
    return static_cast<__int128>(std::llround(value * 1e6));
}

} // namespace

bool InTolerance(double value, double reference, double percentBelow, double percentAbove)
{
    const __int128 hundred = micro(100);
    // Both sides are multiplied rather than divided, so no rounding is left: for 4.92 against 4.10
    // and 20 %, 4920000·100000000 equals 4100000·120000000.
    const __int128 scaledValue = micro(value) * hundred;
    const __int128 scaledReference = micro(reference);
    return scaledReference * (hundred - micro(percentBelow)) <= scaledValue
        && scaledValue <= scaledReference * (hundred + micro(percentAbove));
}

bool IsRateInTolerance(double tableRate, double enteredRate, double percent)
{
    // A table rate of 0 (at the rates' six places) means no rate to compare with.
    return micro(tableRate) == 0 || InTolerance(enteredRate, tableRate, percent, percent);
}

bool RateDeviationRefused(const TAppParams &params)
{
    if (params.Param(param::kAllowBadRateContinue).GetAsBoolean()) {
        const int answer = MsgDlg(kDeviation + QStringLiteral("\r\nCzy chcesz kontynuować ?"), MsgDlgType::Confirmation,
                                  MsgDlgBtn::Yes | MsgDlgBtn::No, 0, kMrNo);
        // Any answer other than kMrYes refuses the rate.
        return answer != kMrYes;
    }
    ShowErrorMsg(kDeviation);
    return true;
}

} // namespace wx::core
