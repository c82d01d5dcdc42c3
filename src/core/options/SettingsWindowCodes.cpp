/*
 * Names the setting codes each settings window edits, in the order its draft holds and writes
 * them. SettingsWindowCodes returns a span over constant arrays that last as long as the program.
 */
#include "src/core/options/SettingsWindowCodes.h"

#include "src/core/settings/AppParamCodes.h"

namespace wx::core {

namespace {

using namespace param;

// Order matters: SettingsDraft keeps the codes as given, and ApplyTo writes them in that same
// order.
constexpr int kLocal[] = {kEditFontSize, kShowCashValueWindow, kShowLastTransaction, kAmlInstitutionId};

constexpr int kBehavior[] = {kAutoCreateNewDay,         kTransferPaymentAllowed,  kConfirmTransactionSave,
                             kConfirmAbandonEmptyTransaction, kAlwaysShowCustomerSearch, kShowChangeAfterSale,
                             kSelectCurrencyByNumber,   kSelectCurrencyFromList,  kMergeSameCurrencyLines,
                             kRateDisplayFormat,        kLockWaitTime,            kGoldTradingEnabled};

// A single code, so this window's draft holds only the PZ-KAN currency list.
constexpr int kNbp[] = {kPzkanCurrencyList};

// The automatic-login cashier and restriction (126, 127) follow 125 and are
// written only while it is on.
constexpr int kProgram[] = {
    kAllowBuyRateChange,     kAllowSellRateChange,         kBuyRateTolerance,
    kSellRateTolerance,      kAllowBadRateContinue,        kStocktakingSummary2,
    kExportAutoSave,         kExportTargetFolder,          kAskExportLocation,
    kExportFileNameWithTime, kCashReportCashFirst,         kCashierSettlementEnabled,
    kCarryUnsettledCashierCash, kNoDailyCashierSettlement, kCashReportDepositColumn,
    kSettlementsInOutgoingValue, kValueAlertMode,          kValueAlertThreshold,
    kValueAlertCurrency,     kValuationByNbpRates,         kPzkanRegon,
    kPzkanCompanyName,       kShowWholesalePrices,         kPublishRatesToServer,
    kUseNimboClient,         kCashierChangeNeedsPassword,  kFiscalVatIndex,
    kPrintPurchasesOnFiscalPrinter, kPrintNonFiscalSaleVouchers, kFiscalPaper80mm,
    kFiscalNoFreeTextForm,   kAutoLogin,                   kAutoLoginCashierId,
    kAutoLoginRestricted,    kNotifyListenerEnabled,       kNotifyListenerPort,
    kNotifyRateChange,       kNotifyFlagPath,              kDatabaseFilePrefix,
};

// The four document header lines come before the footer text and kCenterFooter, so they are
// written first.
constexpr int kHeaders[] = {kDocumentHeaderLine1, kDocumentHeaderLine2, kDocumentHeaderLine3,
                            kDocumentHeaderLine4, kDocumentFooterText,  kCenterFooter};

} // namespace

std::span<const int> SettingsWindowCodes(SettingsWindow window)
{
    switch (window) {
    case SettingsWindow::Local:
        return kLocal;
    case SettingsWindow::Behavior:
        return kBehavior;
    case SettingsWindow::Nbp:
        return kNbp;
    case SettingsWindow::Program:
        return kProgram;
    case SettingsWindow::Headers:
        return kHeaders;
    }
    // Reached only for a window the switch does not list; the empty span gives a draft with no
    // codes, which reads and writes nothing.
    return {};
}

} // namespace wx::core
