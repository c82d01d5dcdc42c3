#pragma once
// The application's shared helper routines, one header for the callers that use
// several of them. Each group lives in a file of its own:
//   AmountRounding.h     RoundHalfUp, RoundAmount
//   RateTolerance.h      InTolerance, RateDeviationRefused
//   DisplayFormats.h     FormatQtyDot, FormatMoneyDot(Short), FormatMinDecimals,
//                        FormatExchangeText
//   DocumentNumbers.h    FormatNumberOfDay, FormatDayDocNumber(2)
//   DataHelpers.h        VarCoalesce, FieldValueOrDefault, ForEachRecord
//   QuarterDates.h       QuarterStart, PrevQuarterStart, QuarterEnd, GetQuarterRange,
//                        DateInQuarter
//   TextWrap.h           LastBreakPos, WrapTextToList, WrapLinesToList, JoinLines
//   CheckComboValues.h   the check-combo values as filter conditions and texts
//   OfficeNip.h          ExtractNipDigits, GetOfficeNip
//   HashPassword.h       HashPassword
//   OperationChecks.h    RequireRight, RequirePrinter
//   AskDate.h, TEnterDateForm1.h, TWyborWalutForm.h, TPrinterSelectionForm.h
//                        AskDate, AskNewDayDate, SelectCurrencies, SelectPrinter
//   TextPrinting.h       PrintTextReport, PrintTextDocument
// Elsewhere: GetDBClientLibrary and GetSerialControllerIds (platform/registry).

#include "src/core/AmountRounding.h"
#include "src/core/AskDate.h"
#include "src/core/CheckComboValues.h"
#include "src/core/DataHelpers.h"
#include "src/core/DisplayFormats.h"
#include "src/core/DocumentNumbers.h"
#include "src/core/HashPassword.h"
#include "src/core/OfficeNip.h"
#include "src/core/OperationChecks.h"
#include "src/core/QuarterDates.h"
#include "src/core/RateTolerance.h"
#include "src/core/TEnterDateForm1.h"
#include "src/core/TPrinterSelectionForm.h"
#include "src/core/TWyborWalutForm.h"
#include "src/core/TextPrinting.h"
#include "src/core/TextWrap.h"
