/*
 * Prints a single cash-in (KP) or cash-out (KW) document chosen by its ID. SetParams reads that
 * document's row and builds its number from the row's fields. BuildReport then either wraps the
 * row in a voucher form or writes a 60-column text with the amount in figures and words, a
 * cancellation banner if needed, and the cashier. If no row was found, BuildReport does nothing.
 */
#include "src/reports/TReportKPKW.h"

#include "lib/base/AmountInWords.h"
#include "lib/base/DateTimeFormat.h"
#include "lib/base/NumberFormat.h"
#include "lib/base/StrPadding.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/reports/CashReportParams.h"
#include "src/reports/DocumentReportTexts.h"
#include "src/reports/MoneyColumn.h"
#include "src/reports/TSQLQueryHelper.h"
#include "src/reports/VoucherReportForm.h"
#include "src/trading/vouchers/TKPKWReport.h"

namespace wx::reports {

namespace {

constexpr int kWidth = 60;
const char *const kParamsError = "Dokument KP/KW - niepoprawne parametry";

} // namespace

TReportKPKW::TReportKPKW(core::IDatabase &database, const core::TAppParams &params)
    : TDefaultReport(params), m_database(database), m_params(params)
{
}

TReportKPKW::~TReportKPKW() = default;

void TReportKPKW::SetParams(const QVariant &params)
{
    // A null parameter returns before the query, so the last document that was read stays loaded.
    const std::optional<qint64> id = IdParam(params, kParamsError);
    if (!id)
        return;
    TSQLQueryHelper query(m_database);
    query.SetSQL(QStringLiteral("SELECT DATA, NRKASY, NRTRANS, RODZAJ, KWOTA, OPIS, STATUS, NRKASJERA, DEPOZYT, "
                                "NRTRANSR, TRID, IDOPERACJI, ID FROM KASA r WHERE ID = :ID"));
    query.SetParam(QStringLiteral("ID"), *id);
    m_document = query.DataSet();
    // The number is cleared first, so a missing row leaves it empty rather than keeping an earlier
    // document's number. For example, NRTRANS 15 at desk 2 gives "15/ 2/" followed by the short
    // date.
    m_number.clear();
    if (m_document.rowCount() > 0) {
        const auto field = [this](const char *name) { return m_document.value(0, QLatin1String(name)); };
        m_number = field("NRTRANS").toString() + QStringLiteral("/ ") + field("NRKASY").toString() + u'/'
            + formatShortDate(field("DATA").toDate());
    }
}

void TReportKPKW::BuildReport()
{
    if (m_document.rowCount() == 0)
        return;
    if (m_params.Param(core::param::kGraphicReportPrinting).GetAsBoolean()) {
        core::IDatabase &database = m_database;
        // The lambda holds a reference to the database, which the report itself also holds only by
        // reference.
        auto voucher = std::make_unique<trading::TKPKWReport>(
            [&database](int cashierId) { return CashierName(database, cashierId); });
        voucher->SetDataSet(m_document);
        QuickRep = std::make_unique<VoucherReportForm<trading::TKPKWReport>>(std::move(voucher),
                                                                             QStringLiteral("Wydruk dokumentu KP/KW"));
        return;
    }
    const auto field = [this](const char *name) { return m_document.value(0, QLatin1String(name)); };
    const QString rule = StrOfChar(u'-', kWidth);
    const Money amount = MoneyOf(field("KWOTA"));
    QStringList &lines = Lines();
    lines = CentredOfficeLines(kWidth);
    lines << rule << QString();
    // RODZAJ 1 prints as a KP receipt; every other value prints as a KW.
    lines << StrCenter((field("RODZAJ").toInt() == 1 ? QStringLiteral("DOWÓD WPŁATY - KP ")
                                                      : QStringLiteral("DOWÓD WYPŁATY - KW "))
                           + m_number,
                       kWidth, u' ');
    lines << QString() << QStringLiteral("OPIS TRANSAKCJI:") << field("OPIS").toString() << QString();
    lines << QStringLiteral("KWOTA: ") + FormatFloatDot(QStringLiteral("###,###,##0.00"), amount);
    // The seven spaces match the length of "KWOTA: ", so the amount in words starts under the
    // figures.
    lines << StrOfChar(u' ', 7) + AmountInWords(amount);
    lines << QString();
    // Only STATUS 0 prints the cancelled banner; any other status prints the document as valid.
    if (field("STATUS").toInt() == 0)
        lines << StrCenter(QStringLiteral("!!! DOKUMENT ANULOWANY !!!"), kWidth, u' ');
    lines << rule;
    // Two 30-column halves make up the 60-column width: the desk on the left, the cashier's
    // heading and name centred on the right.
    lines << StrPadRight(QStringLiteral("Kasa ") + field("NRKASY").toString(), 30, u' ')
            + StrCenter(QStringLiteral("Kasjer"), 30, u' ');
    lines << StrOfChar(u' ', 30) + StrCenter(CashierName(m_database, field("NRKASJERA").toInt()), 30, u' ');
    // Four empty lines leave room for a signature above the closing rule.
    lines << QString() << QString() << QString() << QString() << rule;
    lines << DocumentFeed(m_params.Param(core::param::kDocumentFeedLines).GetAsInteger(), QStringLiteral("  "));
}

} // namespace wx::reports
