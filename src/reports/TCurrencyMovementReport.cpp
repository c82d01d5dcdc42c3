/*
 * Prints the document of one currency supply or withdrawal. SetParams reads the operation's header
 * row and its lines by link number; BuildReport must run afterwards. When the graphic-printing
 * setting is on, BuildReport hands both row sets to the voucher form. Otherwise it builds a text
 * table and derives the header and footer from the table's line width. The row adapter and the
 * table are kept as members because Tabular keeps a raw pointer to the table.
 */
#include "src/reports/TCurrencyMovementReport.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/StrPadding.h"
#include "lib/base/StrUtils.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/printing/RowSetRows.h"
#include "src/printing/TabularReport.h"
#include "src/reports/CashReportParams.h"
#include "src/reports/CashReportText.h"
#include "src/reports/DocumentReportTexts.h"
#include "src/reports/MoneyColumn.h"
#include "src/reports/TSQLQueryHelper.h"
#include "src/reports/VoucherReportForm.h"
#include "src/trading/vouchers/TDowodWplataWyplataB5Report.h"

namespace wx::reports {

namespace {

// The message IdParam uses when the parameters are not a valid link.
const char *const kParamsError = "Przesunięcie dewiz - niepoprawne parametry";
// A first line of this kind makes the document a withdrawal; any other kind makes it a supply.
constexpr int kOutflowKind = 6;

} // namespace

TCurrencyMovementReport::TCurrencyMovementReport(core::IDatabase &database, const core::TAppParams &params,
                                                 bool hidePriceOn56)
    : TDefaultReport(params), m_database(database), m_params(params), m_hidePrice(hidePriceOn56)
{
}

TCurrencyMovementReport::~TCurrencyMovementReport() = default;

void TCurrencyMovementReport::SetParams(const QVariant &params)
{
    const std::optional<qint64> link = IdParam(params, kParamsError);
    // An empty link leaves both row sets as they were.
    if (!link)
        return;
    TSQLQueryHelper query(m_database);
    query.SetParam(QStringLiteral("ID"), *link);
    query.SetSQL(QStringLiteral("SELECT * FROM TRANSAKCJA_KLIENT WHERE LINKID = :ID"));
    m_header = query.DataSet();
    // Lines come in LP order, and the left join keeps lines whose currency has no row in waluty.
    query.SetSQL(QStringLiteral("SELECT t.LP, t.RODZAJ, t.WALUTA, t.CENA1, t.ILOSC, t.WARTOSC, t.NRKASJERA, t.KOSZT2, "
                                "t.NRKASY2, w.nazwa, w.panstwo, w.mnoznik FROM TRANSAKCJE t left join waluty w on "
                                "(t.waluta = w.waluta) WHERE t.LINKID = :ID order by t.LP"));
    m_lines = query.DataSet();
}

QStringList TCurrencyMovementReport::headerLines(int width) const
{
    const auto header = [this](const char *name) { return m_header.value(0, QLatin1String(name)); };
    QStringList lines = CentredOfficeLines(width);
    lines << QStringLiteral(" ");
    // The number is desk/transaction/short date, taken from the header row; the title depends on
    // the first line's kind.
    lines << (m_lines.value(0, QStringLiteral("RODZAJ")).toInt() == kOutflowKind ? QStringLiteral("WYPŁATA DEWIZ NR ")
                                                                                : QStringLiteral("PRZYJĘCIE DEWIZ NR "))
            + header("NRKASY").toString() + u'/' + header("NRTRANS").toString() + u'/'
            + formatShortDate(header("DATA").toDate());
    lines << QStringLiteral(" ");
    const QVariant name = header("NAZWA");
    // The description prints only when there is a header row and NAZWA is not null. Its first part
    // gets "OPIS: " and later parts a six-space indent so they line up.
    if (!name.isNull() && m_header.rowCount() > 0) {
        const QStringList parts = SplitAtLineBreaks(name.toString());
        for (int i = 0; i < parts.size(); ++i)
            lines << StrPadRight((i == 0 ? QStringLiteral("OPIS: ") : QStringLiteral("      ")) + parts.at(i), width, u' ');
    }
    return lines;
}

QStringList TCurrencyMovementReport::footerLines(int width) const
{
    QStringList lines;
    // The price caption goes with the value column, so it is left out when prices are hidden.
    if (!m_hidePrice)
        lines << StrCenter(QStringLiteral("Wartość dewiz wg cen zakupu"), width, u' ') << QString();
    // STATUS 0 marks a cancelled operation.
    if (m_header.value(0, QStringLiteral("STATUS")).toInt() == 0)
        lines << QString() << StrCenter(QStringLiteral("!!! OPERACJA ANULOWANA !!!"), width, u' ') << QString();
    lines << QString();
    // The desk number is shown only when the per-desk setting is on.
    const QString desk = m_params.Param(core::param::kShowPerDeskFigures).GetAsBoolean()
        ? QStringLiteral("Kasa ") + m_header.value(0, QStringLiteral("NRKASY")).toString()
        : QString();
    // The left part takes width − 30 columns and the cashier block the last 30; the next line puts
    // the name under that caption.
    lines << StrPadRight(desk, width - 30, u' ') + StrCenter(QStringLiteral("Kasjer walutowy"), 30, u' ');
    lines << StrOfChar(u' ', width - 30)
            + StrCenter(CashierName(m_database, m_lines.value(0, QStringLiteral("NRKASJERA")).toInt()), 30, u' ');
    lines << QString() << StrOfChar(u'-', width);
    // The number of feed lines comes from the document-feed setting.
    lines << DocumentFeed(m_params.Param(core::param::kDocumentFeedLines).GetAsInteger(), QStringLiteral(" "));
    return lines;
}

void TCurrencyMovementReport::BuildReport()
{
    // Without lines nothing is built, and whatever was there before stays.
    if (m_lines.rowCount() == 0)
        return;
    if (m_params.Param(core::param::kGraphicReportPrinting).GetAsBoolean()) {
        // The lambda captures the database itself rather than `this`, so it only needs the
        // database to outlive the voucher.
        core::IDatabase &database = m_database;
        auto voucher = std::make_unique<trading::TDowodWplataWyplataB5Report>(
            [&database](int cashierId) { return CashierName(database, cashierId); }, m_hidePrice);
        voucher->SetDataSets(m_header, m_lines);
        // QuickRep takes ownership of the voucher, and the text table is not built.
        QuickRep = std::make_unique<VoucherReportForm<trading::TDowodWplataWyplataB5Report>>(
            std::move(voucher), QStringLiteral("Wydruk dokumentu przesunięcia dewiz"));
        return;
    }
    m_rows = std::make_unique<core::RowSetRows>(m_lines);
    m_tabular = std::make_unique<core::TTabularReport>(m_rows.get());
    core::TTabularReport &report = *m_tabular;
    // Money totals are added up after each record.
    report.OnAfterRecord = [](core::TTabularReport &r) { AccumulateMoneyColumns(r); };
    report.Separator = QStringLiteral(" ");
    report.CaptionLines = 1;
    report.LeftMargin = m_params.Param(core::param::kDocumentLeftMargin).GetAsInteger();
    AddTextColumn(report, m_rows.get(), QStringLiteral("WALUTA"), QStringLiteral("Waluta"), 10, 2);
    auto *quantity = AddMoneyColumn(report, m_rows.get(), QStringLiteral("ILOSC"), QStringLiteral("Ilość"), 20,
                                    QStringLiteral("###,###,##0.00"), false);
    quantity->CaptionAlignment = 2;
    // Without prices, the price and value columns are left out and the table becomes narrower.
    if (!m_hidePrice) {
        AddRateColumn(report, m_rows.get(), QStringLiteral("CENA1"), QStringLiteral("Cena jedn."), 20,
                      QStringLiteral("###,##0.######"));
        AddMoneyColumn(report, m_rows.get(), QStringLiteral("WARTOSC"), QStringLiteral("Wartość w PLN."), 20,
                       QStringLiteral("###,###,##0.00"), true);
    }
    // The width is read after every column is added, so the header and footer lines match the
    // table.
    const int width = report.LineWidth();
    report.HeaderCenter = headerLines(width);
    report.Footer = footerLines(width);
    Tabular = m_tabular.get();
    Lines() = TabularLines(report);
}

} // namespace wx::reports
