#pragma once
// The rate tolerance test and what happens when an entered rate lies outside it.

namespace wx::core {

class TAppParams;

// reference × (100 − percentBelow) / 100 ≤ value ≤ reference × (100 + percentAbove) / 100,
// both ends included. Rates and percentages are stored to six places and compared
// exactly there: 4.10 with 20 % accepts 4.92, which a computation in doubles would
// refuse.
bool InTolerance(double value, double reference, double percentBelow, double percentAbove);
// The same rule for an entered rate against the table rate, with one percentage
// both ways; a table rate of 0 accepts any rate.
bool IsRateInTolerance(double tableRate, double enteredRate, double percent);

// After a rate outside the rate table's tolerance. With setting 37
// (AllowBadRateContinue) on the cashier is asked whether to go on ("&Nie" focused)
// and the rate is refused unless the answer is "&Tak"; with it off the rate is
// refused with an error notice. Returns whether the rate is refused.
bool RateDeviationRefused(const TAppParams &params);

} // namespace wx::core
