#pragma once
// Amounts written out in Polish words ("słownie") as vouchers, receipts and
// documents print them. The words keep the blanks the printouts have always had:
// NumberInWords leaves a blank in front of its words, and AmountTextInWords joins
// "<złote words> zł. " with the untrimmed grosze words and " gr. ", e.g.
// "tysiąc dwieście trzydzieści cztery zł.  pięćdziesiąt  gr. ".

#include <QString>

#include "lib/base/Money.h"

namespace wx {

// The number of 1 to 12 decimal digits in words; any other text gives empty text.
// Double blanks are reduced to one; a non-empty result starts with a blank.
QString NumberInWords(const QString &digits);

// "<digits>.<digits>": the trimmed words of the part before the point + " zł. " +
// the words of the part after it + " gr. ", a part without words dropping its
// currency word too. Without a point only NumberInWords of the text.
QString AmountTextInWords(const QString &amountText);

// The amount with two decimals in words. Only amounts from 0 up to below 10^12 have
// words; a negative or larger amount gives empty text.
QString AmountInWords(Money amount);

} // namespace wx
