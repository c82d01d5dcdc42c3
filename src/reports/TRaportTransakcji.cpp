/*
 * A transaction register over a statement supplied by the caller. SetParams checks the dates and
 * the optional conditions, expands the k1, k2 and kinds macros into that statement, and binds d1
 * and d2. BuildReport then either reads all rows for the report form, or streams them into a
 * tabular text whose after-record hook adds each status 1 row to the totals by kind. The footer
 * macros print those totals. The register flag chooses purchase and sale lines or supply and
 * taking lines.
 */
#include "src/reports/TRaportTransakcji.h"

#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/printing/ReportRows.h"
#include "src/printing/TabularReport.h"
#include "src/reports/CashReportText.h"
#include "src/reports/MoneyColumn.h"
#include "src/reports/SqlMacros.h"
#include "src/reports/TRapTransForm.h"
#include "src/reports/TSQLQueryHelper.h"

#include <stdexcept>

namespace wx::reports {

namespace {

const char kBadParams[] = "Raport Transakcji - niepoprawne parametry";
const QString kAmountFormat = QStringLiteral("###,###,##0.00");

} // namespace

// With the graphic printing setting, the base owns the form through QuickRep, and m_form keeps a
// plain pointer that BuildReport tests.
TRaportTransakcji::TRaportTransakcji(core::IDatabase &database, const core::TAppParams &params, const QString &sql,
                                     bool tradeRegister)
    : QueryTextReport(database, params), m_sql(sql), m_tradeRegister(tradeRegister)
{
    SetFontSize(7);
    if (params.Param(core::param::kGraphicReportPrinting).GetAsBoolean()) {
        auto form = std::make_unique<TRapTransForm>(params);
        m_form = form.get();
        QuickRep = std::move(form);
    }
}

TRaportTransakcji::~TRaportTransakcji() = default;

void TRaportTransakcji::SetParams(const QVariant &params)
{
    // Null leaves the query untouched. Any other shape, fewer than two items or an invalid date
    // throws std::invalid_argument.
    if (params.isNull())
        return;
    if (params.typeId() != QMetaType::QVariantList)
        throw std::invalid_argument(kBadParams);
    const QVariantList list = params.toList();
    if (list.size() < 2 || !list[0].toDate().isValid() || !list[1].toDate().isValid())
        throw std::invalid_argument(kBadParams);
    QHash<QString, QString> macros;
    // Items 2 and 3 are optional conditions inserted as k1 and k2. A missing or blank one becomes
    // an empty macro, and a non-empty one must pass IsLauncherCondition or the call throws.
    for (int i : {2, 3}) {
        const QString condition = list.value(i).toString().trimmed();
        if (!condition.isEmpty() && !IsLauncherCondition(condition))
            throw std::invalid_argument(kBadParams);
        macros.insert(i == 2 ? QStringLiteral("k1") : QStringLiteral("k2"), condition);
    }
    // With m_showDeposits the statement takes kinds 1 to 4, which adds the deposit kinds 3 and 4.
    macros.insert(QStringLiteral("kinds"), m_showDeposits ? QStringLiteral("A.RODZAJ between 1 and 4")
                                                          : QStringLiteral("A.RODZAJ between 1 and 2"));
    // The macros are expanded into the statement before the date parameters are bound.
    Query().SetSQL(ExpandSqlMacros(m_sql, macros));
    Query().SetParam(QStringLiteral("d1"), list[0].toDate());
    Query().SetParam(QStringLiteral("d2"), list[1].toDate());
}

void TRaportTransakcji::LocalDecodeMacros(const QString &name, QString &value) const
{
    const auto line = [](const char *label, Money figure) { return SummaryLine(QString::fromUtf8(label), figure); };
    if (name == u"%ZAKW%")
        value = line(" Zakup dewiz:", purchases);
    else if (name == u"%SPRW%")
        value = line(" Sprzedaż dewiz:", sales);
    else if (name == u"%MMP%")
        value = line(" Wpłaty dewiz:", supplies);
    else if (name == u"%MMR%")
        value = line(" Wypłaty dewiz:", takings);
    else if (name == u"%DEPP%")
        value = line(" Wpłaty do depozytu:", depositsIn);
    else if (name == u"%DEPZ%")
        value = line(" Zwroty z depozytu:", depositsOut);
    else
        value.clear();
}

void TRaportTransakcji::LocalResetTotals()
{
    purchases = sales = supplies = takings = depositsIn = depositsOut = Money();
}

// Runs after each record, and only status 1 rows count. Kinds 3 and 4 add ILOSC, the other listed
// kinds add WARTOSC, and unknown kinds add nothing. With no rows set it returns at once.
void TRaportTransakcji::SumAfterDetail()
{
    if (!m_rows || m_rows->valueRef(QStringLiteral("STATUS")).toInt() != 1)
        return;
    const Money value = MoneyOf(m_rows->valueRef(QStringLiteral("WARTOSC")));
    const Money quantity = MoneyOf(m_rows->valueRef(QStringLiteral("ILOSC")));
    switch (m_rows->valueRef(QStringLiteral("RODZAJ")).toInt()) {
    case 1: purchases += value; break;
    case 2: sales += value; break;
    case 3: depositsIn += quantity; break;
    case 4: depositsOut += quantity; break;
    case 5: supplies += value; break;
    case 6: takings += value; break;
    default: break;
    }
}

// Without the form, the text is built from streamed rows. With the form, all rows are read first
// and handed over together with the title and the deposit flag.
void TRaportTransakcji::BuildReport()
{
    if (!m_form) {
        buildText(StreamRows(QStringLiteral("FQuery1")));
        return;
    }
    m_rows = ReadRows(QStringLiteral("FQuery1"));
    m_form->SetTitle(Title());
    m_form->SetDataSet(m_rows);
    m_form->SetValue(0, m_showDeposits);
}

void TRaportTransakcji::buildText(core::ReportRows *rows)
{
    // A year's register is long: its text is built as the rows come, none kept.
    m_rows = rows;
    core::TTabularReport &report = NewTabular(m_rows);
    report.OnMacro = [this](const QString &name, QString &value) { LocalDecodeMacros(name, value); };
    report.OnAfterRecord = [this](core::TTabularReport &) { SumAfterDetail(); };
    report.HooksReadColumnValues = false; // every hook reads the rows
    // The totals are zeroed whenever the report fires OnReset, so sums from an earlier pass are
    // not carried over.
    report.OnReset = [this] { LocalResetTotals(); };
    AddDateColumn(report, rows, QStringLiteral("DATA"), QStringLiteral("data"), 2);
    AddTextColumn(report, rows, QStringLiteral("NRKASY"), QStringLiteral("Nr|kasy"), TextMode() ? 4 : 5, 2);
    AddTextColumn(report, rows, QStringLiteral("NRTRANS_TEXT"), QStringLiteral("Nr|trans."), 8, 2);
    AddTextColumn(report, rows, QStringLiteral("RODZAJ_TEXT"), QStringLiteral("Rodzaj"), 6, 0);
    AddTextColumn(report, rows, QStringLiteral("WALUTA"), QStringLiteral("waluta"), 6, 2);
    AddMoneyColumn(report, rows, QStringLiteral("ILOSC"), QStringLiteral("Ilość"), 12, kAmountFormat, false);
    // m_quantitiesOnly drops the price and value columns; SumAfterDetail still adds WARTOSC to the
    // totals.
    if (!m_quantitiesOnly) {
        auto *price = report.AddFieldColumn(core::kReportFloat, rows, QStringLiteral("CENA1"));
        price->Caption = QStringLiteral("Cena|za 1 szt.");
        price->Width = 10;
        price->Alignment = price->CaptionAlignment = 1;
        price->DisplayFormat = QStringLiteral("###,###,##0.######");
        AddMoneyColumn(report, rows, QStringLiteral("WARTOSC"), QStringLiteral("Wartość"), 12, kAmountFormat, false);
    }
    auto *status = AddTextColumn(report, rows, QStringLiteral("STATUS_TEXT"), QString(), 3, 2);
    status->CaptionAlignment = 1;
    auto *customer = report.AddColumn(core::kReportString);
    customer->Caption = QStringLiteral("Dane klienta");
    customer->Width = 40;
    customer->OnGetText = [rows](QString &text) { text = CustomerOneLine(rows->valueRef(QStringLiteral("NAZWA"))); };
    AddTextColumn(report, rows, QStringLiteral("KASJER"), QStringLiteral("Kasjer"), 30, 0);

    // The trade register shows purchase and sale totals, otherwise supplies and takings. The
    // deposit lines are added only when the statement includes the deposit kinds.
    if (m_tradeRegister)
        report.Footer << QStringLiteral("%ZAKW%") << QStringLiteral("%SPRW%");
    else
        report.Footer << QStringLiteral("%MMP%") << QStringLiteral("%MMR%");
    if (m_showDeposits)
        report.Footer << QStringLiteral("%DEPP%") << QStringLiteral("%DEPZ%");
    // A subtitle with CRLF breaks becomes several header lines; an empty one gives none.
    FinishText(report, m_subtitle.isEmpty() ? QStringList() : m_subtitle.split(QStringLiteral("\r\n")));
}

} // namespace wx::reports
