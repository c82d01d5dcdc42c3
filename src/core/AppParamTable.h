#pragma once
// The program's coded settings: one line per setting with its code, its name, its
// kind, its scope and its default as stored text (see ParamValueText.h). Shared
// settings are one row for the whole database; workstation-local ones are kept
// under the desk number. The registry (TAppParams) is built from this table, and
// every other part of the program names a setting by its constant here, e.g.
// param::kLockWaitTime.
//
// Defaults left empty for codes 29 and 65 are folders beside the executable, filled
// in by the registry. Codes that the table skips do not exist. Setting 114 is on by
// default: switching the cashier asks for the password unless an administrator
// turns that off.

#include "src/core/ParamValueText.h"

#include <cstddef>
#include <iterator>

// X(code, name, kind, scope, default text)
#define WX_APP_PARAM_TABLE(X) \
    X(  3, SellRateTolerance,             Float,   Shared, "30") \
    X(  4, BuyRateTolerance,              Float,   Shared, "30") \
    X(  5, AllowBuyRateChange,            Boolean, Shared, "1") \
    X(  6, Setting6Flag,                  Boolean, Shared, "0") \
    X(  7, AllowSellRateChange,           Boolean, Shared, "1") \
    X(  8, AutoCreateNewDay,              Boolean, Shared, "0") \
    X( 10, Setting10CurrencyList,         String,  Shared, "EUR;USD;GBP;CHF") \
    X( 12, ShowCashValueWindow,           Boolean, Local,  "0") \
    X( 13, TransferPaymentAllowed,        Boolean, Shared, "0") \
    X( 14, BackupTargetFolder,            String,  Shared, "") \
    X( 15, ArchiveOption,                 Integer, Shared, "0") \
    X( 16, TextPrinterPort,               String,  Local,  "LPT1") \
    X( 17, DocumentCodePage,              Integer, Local,  "0") \
    X( 19, ReportPrinter,                 String,  Local,  "") \
    X( 20, PrinterEscapeModel,            Integer, Local,  "2") \
    X( 21, ReportEncoding,                Integer, Local,  "0") \
    X( 22, DocumentFooterText,            String,  Shared, "") \
    X( 23, DocumentFeedLines,             Integer, Local,  "0") \
    X( 24, CenterFooter,                  Boolean, Shared, "1") \
    X( 25, ShowReportPrintTime,           Boolean, Shared, "1") \
    X( 26, ShowReportPrintedBy,           Boolean, Shared, "1") \
    X( 27, Setting27Flag,                 Boolean, Shared, "0") \
    X( 28, RateDisplayFormat,             String,  Shared, "###,##0.#####") \
    X( 29, LocalDataFolder,               String,  Local,  "") \
    X( 30, RateBoardKind,                 String,  Local,  "") \
    X( 31, ShowPlnOnStocktaking,          Boolean, Shared, "0") \
    X( 32, Setting32Text,                 String,  Shared, "") \
    X( 33, ShowPerDeskFigures,            Boolean, Shared, "0") \
    X( 34, DocumentWidth,                 Integer, Local,  "50") \
    X( 35, ConfirmTransactionSave,        Boolean, Shared, "1") \
    X( 36, LockWaitTime,                  Integer, Shared, "1000") \
    X( 37, AllowBadRateContinue,          Boolean, Shared, "0") \
    X( 38, DocumentReverseFeed,           Integer, Local,  "0") \
    X( 39, PezetBoardPort,                String,  Shared, "") \
    X( 40, PezetBoardLines,               Integer, Shared, "0") \
    X( 41, PezetBoardKind,                Integer, Shared, "0") \
    X( 42, PezetSignalNoBuy,              Boolean, Shared, "0") \
    X( 43, PezetSignalNoSell,             Boolean, Shared, "0") \
    X( 44, GraphicReportPrinting,         Boolean, Local,  "0") \
    X( 45, StocktakingSummary2,           Boolean, Shared, "1") \
    X( 46, Setting46CurrencyList,         String,  Shared, "USD;EUR") \
    X( 47, ShowLastTransaction,           Boolean, Shared, "0") \
    X( 48, AlwaysShowCustomerSearch,      Boolean, Shared, "0") \
    X( 49, LegacyPrintouts,               Boolean, Shared, "0") \
    X( 50, ExportAutoSave,                Boolean, Shared, "0") \
    X( 51, ExportTargetFolder,            String,  Shared, "") \
    X( 52, AskExportLocation,             Boolean, Shared, "1") \
    X( 53, Setting53Text,                 String,  Shared, "") \
    X( 54, ExportFileNameWithTime,        Boolean, Shared, "0") \
    X( 56, ArchiveComputerName,           String,  Shared, "") \
    X( 57, Setting57Text,                 String,  Shared, "") \
    X( 58, Setting58Text,                 String,  Shared, "") \
    X( 59, SelectCurrencyByNumber,        Boolean, Shared, "0") \
    X( 60, Setting60Value,                Integer, Shared, "13") \
    X( 61, DocumentLeftMargin,            Integer, Shared, "0") \
    X( 62, ElandSetting62,                Boolean, Shared, "1") \
    X( 63, CashReportCashFirst,           Boolean, Shared, "0") \
    X( 64, ShowChangeAfterSale,           Boolean, Shared, "0") \
    X( 65, ReportOutputFolder,            String,  Shared, "") \
    X( 66, ReportFeedLines,               Integer, Shared, "0") \
    X( 67, ReportReverseFeed,             Integer, Shared, "0") \
    X( 68, CashierSettlementEnabled,      Boolean, Shared, "0") \
    X( 69, Setting69Flag,                 Boolean, Shared, "0") \
    X( 70, CarryUnsettledCashierCash,     Boolean, Shared, "0") \
    X( 71, Setting71Value,                Float,   Shared, "0") \
    X( 72, Setting72Flag,                 Boolean, Shared, "0") \
    X( 73, NoDailyCashierSettlement,      Boolean, Shared, "1") \
    X( 74, DocumentPrinter,               String,  Local,  "") \
    X( 75, UseWindowsPrinter,             Boolean, Local,  "0") \
    X( 76, ElandSetting76,                Integer, Local,  "3") \
    X( 78, ElandSetting78,                Boolean, Local,  "0") \
    X( 79, ElandSetting79,                Integer, Local,  "80") \
    X( 80, ElandSetting80,                Boolean, Local,  "0") \
    X( 82, CashReportDepositColumn,       Boolean, Local,  "1") \
    X( 83, ValueAlertMode,                Integer, Shared, "0") \
    X( 84, ValueAlertThreshold,           Float,   Shared, "0") \
    X( 85, ValueAlertCurrency,            String,  Shared, "EUR") \
    X( 90, LegacyReceiptFlag90,           Boolean, Shared, "0") \
    X( 94, ValuationByNbpRates,           Boolean, Shared, "0") \
    X( 95, PzkanRegon,                    String,  Shared, "") \
    X( 96, PzkanCompanyName,              String,  Shared, "") \
    X( 97, PaperCutMode,                  Integer, Shared, "0") \
    X( 98, DocumentFontSizeChoice,        Integer, Shared, "0") \
    X( 99, NumberDisplayFormat,           String,  Local,  "#0.00##") \
    X(100, Setting100Flag,                Boolean, Local,  "0") \
    X(102, Setting102Value,               Float,   Shared, "0") \
    X(103, NestecControlProgram,          String,  Shared, "") \
    X(104, NestecComPort,                 Integer, Shared, "1") \
    X(105, Setting105Value,               Integer, Shared, "0") \
    X(106, Setting106Value,               Integer, Local,  "-1") \
    X(107, PrinterCodesFile,              String,  Local,  "printercodes.ini") \
    X(109, ShowWholesalePrices,           Boolean, Shared, "0") \
    X(110, PublishRatesToServer,          Boolean, Shared, "0") \
    X(111, Setting111Value,               Integer, Shared, "0") \
    X(112, HtmlPageTemplate,              String,  Shared, "index.html") \
    X(113, HtmlRowTemplate,               String,  Shared, "data_template.txt") \
    X(114, CashierChangeNeedsPassword,    Boolean, Shared, "1") \
    X(115, LegacyReceiptFlag115,          Boolean, Shared, "0") \
    X(117, EditFontSize,                  Integer, Local,  "16") \
    X(118, Setting118Flag,                Boolean, Shared, "1") \
    X(119, TextPrinterFontName,           String,  Shared, "Courier New") \
    X(120, TextPrinterFontSize,           Integer, Local,  "10") \
    X(121, DocumentHeaderLine1,           String,  Shared, "") \
    X(122, DocumentHeaderLine2,           String,  Shared, "") \
    X(123, DocumentHeaderLine3,           String,  Shared, "") \
    X(124, DocumentHeaderLine4,           String,  Shared, "") \
    X(125, AutoLogin,                     Boolean, Shared, "0") \
    X(126, AutoLoginCashierId,            Integer, Shared, "-1") \
    X(127, AutoLoginRestricted,           Boolean, Shared, "0") \
    X(128, HtmlGoldRowTemplate,           String,  Shared, "data_template_gold.txt") \
    X(129, PasswordsRehashed,             Boolean, Shared, "0") \
    X(130, RightsGrantedToAll,            Boolean, Shared, "0") \
    X(131, Setting131Flag,                Boolean, Shared, "0") \
    X(132, FiscalVatIndex,                Integer, Shared, "7") \
    X(133, PrintPurchasesOnFiscalPrinter, Boolean, Shared, "0") \
    X(134, PrintNonFiscalSaleVouchers,    Boolean, Shared, "0") \
    X(135, FiscalPaper80mm,               Boolean, Shared, "0") \
    X(136, FiscalNoFreeTextForm,          Boolean, Shared, "0") \
    X(137, ShowPrintDialog,               Boolean, Shared, "0") \
    X(138, SelectCurrencyFromList,        Boolean, Shared, "0") \
    X(139, Setting139Text,                String,  Shared, "wexlor") \
    X(142, CurrencyListWithPln,           String,  Shared, "EUR;USD;GBP;CHF;PLN") \
    X(143, Setting143Flag,                Boolean, Shared, "0") \
    X(144, UseNimboClient,                Boolean, Shared, "0") \
    X(145, Setting145Value,               Integer, Shared, "0") \
    X(146, NotifyListenerPort,            Integer, Shared, "12345") \
    X(147, NotifyListenerEnabled,         Boolean, Shared, "0") \
    X(148, Setting148Flag,                Boolean, Shared, "0") \
    X(149, NotifyRateChange,              Boolean, Local,  "0") \
    X(150, NotifyFlagPath,                String,  Local,  "") \
    X(151, TransferFileNamePattern,       String,  Shared, "{ID}_{DAY}_{TIME}.FDB") \
    X(152, DatabaseFilePrefix,            String,  Shared, "") \
    X(153, DatabaseTransferEnabled,       Boolean, Shared, "0") \
    X(154, LegacyDocumentKind,            Integer, Shared, "0") \
    X(155, AmlInstitutionId,              String,  Shared, "") \
    X(156, MergeSameCurrencyLines,        Boolean, Shared, "0") \
    X(157, Setting157Flag,                Boolean, Shared, "1") \
    X(158, ReceiptFactoryId,              Integer, Local,  "0") \
    X(159, ReceiptFactoryDerived,         Boolean, Shared, "0") \
    X(160, AmlInstitutionData,            String,  Shared, "") \
    X(161, NewNumberingFrom,              Float,   Shared, "0") \
    X(162, PrintSupplyOnReceiptPrinter,   Boolean, Shared, "0") \
    X(163, GoldTradingEnabled,            Boolean, Shared, "0")

namespace wx::core {

// Local settings are kept under the desk number of the workstation.
enum class AppParamScope { Shared, Local };

namespace param {
#define WX_APP_PARAM_CODE(code, name, kind, scope, defaultText) inline constexpr int k##name = code;
WX_APP_PARAM_TABLE(WX_APP_PARAM_CODE)
#undef WX_APP_PARAM_CODE
} // namespace param

// One line of the table.
struct AppParamDefinition {
    int code;
    const char *name;
    ParamKind kind;
    AppParamScope scope;
    const char *defaultText;
};

inline constexpr AppParamDefinition kAppParamTable[] = {
#define WX_APP_PARAM_LINE(code, name, kind, scope, defaultText) \
    {code, #name, ParamKind::kind, AppParamScope::scope, defaultText},
    WX_APP_PARAM_TABLE(WX_APP_PARAM_LINE)
#undef WX_APP_PARAM_LINE
};

inline constexpr std::size_t kAppParamCount = std::size(kAppParamTable);

namespace detail {
constexpr bool codesAscendAndDiffer()
{
    for (std::size_t i = 1; i < kAppParamCount; ++i)
        if (kAppParamTable[i - 1].code >= kAppParamTable[i].code)
            return false;
    return true;
}
} // namespace detail

static_assert(kAppParamCount == 143, "the program declares 143 coded settings");
static_assert(detail::codesAscendAndDiffer(), "setting codes are listed once each, in ascending order");

} // namespace wx::core
