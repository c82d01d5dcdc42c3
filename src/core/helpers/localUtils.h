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

#include "src/core/helpers/AmountRounding.h"
#include "src/core/workdays/ui/AskDate.h"
#include "src/core/helpers/CheckComboValues.h"
#include "src/core/sql/DataHelpers.h"
#include "src/core/helpers/DisplayFormats.h"
#include "src/printing/DocumentNumbers.h"
#include "src/core/login/HashPassword.h"
#include "src/core/office/OfficeNip.h"
#include "src/core/helpers/OperationChecks.h"
#include "src/core/workdays/QuarterDates.h"
#include "src/core/settings/RateTolerance.h"
#include "src/core/workdays/ui/TEnterDateForm1.h"
#include "src/printing/TPrinterSelectionForm.h"
#include "src/core/helpers/ui/TWyborWalutForm.h"
#include "src/printing/TextPrinting.h"
#include "src/printing/TextWrap.h"
