/*
 * Builds the cash report of a period. SetParams runs four period queries and reads the PLN figures
 * from the first balance row. It then copies purchase and sale lines and cash documents into the
 * shared table through CashReportRow. BuildReport hands that table either to the report form or to
 * a tabular text layout, whose footer macros LocalDecodeMacros expands. The deposit query stays
 * open after SetParams and feeds a separate footer table. SetParams must run before BuildReport,
 * because the table, the figures and the deposit query are all filled there.
 */
#include "src/reports/TRaportKasowy.h"

#include "lib/base/AppDefaults.h"
#include "lib/base/DateTimeFormat.h"
#include "lib/base/NumberFormat.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/datamod/CashReportTable.h"
#include "src/printing/DocumentNumbers.h"
#include "src/printing/ReportHeader.h"
#include "src/printing/ResultSetRows.h"
#include "src/printing/RowSetRows.h"
#include "src/printing/TabularReport.h"
#include "src/reports/CashReportForms.h"
#include "src/reports/CashReportParams.h"
#include "src/reports/CashReportText.h"
#include "src/reports/MoneyColumn.h"

#include <QRegularExpression>
#include <QStringBuilder>

namespace wx::reports {

namespace {

// Transaction lines of the period, joined to the customer name and VATID by date, till and
// transaction number. Only status 1 lines with a kind between :rodz1 and :rodz2 are taken. They
// are ordered by date, which lets addTransactionRows compute one day start per date.
const QString kTransactionsSql = QStringLiteral(
    "SELECT A.*,B.NAZWA, B.VATID FROM TRANSAKCJE A left join transakcja_klient b on A.DATA = B.data AND A.nrkasy = "
    "B.nrkasy AND A.nrtrans = B.nrtrans WHERE A.DATA BETWEEN :D1 AND :D2 AND A.STATUS = 1 and A.rodzaj between :rodz1 "
    "and :rodz2 ORDER BY A.DATA, A.NRTRANS, A.LP");
// Reads the period's balance figures; SetParams takes only the first row's BO, BZ, ZAK, SPR, PRZ
// and ROZ columns.
const QString kBalanceSql = QStringLiteral("select * from N_RAP_REMANENT_SRODKI(:D1,:D2)");
// Status 1 cash documents of the period, in date, number, till and kind order; addCashDocumentRows
// copies them one by one.
const QString kDocumentsSql =
    QStringLiteral("select kasa.* from kasa where kasa.status=1 and kasa.data between :d1 and :d2 "
                   "order by kasa.data, kasa.nrtrans, kasa.nrkasy, kasa.rodzaj");
// Grouped amount with two decimals, so 1234.5 prints as 1,234.50.
const QString kAmountFormat = QStringLiteral("###,###,##0.00");
const QString kPriceFormat = QStringLiteral("##0.######");

// Leading word of a transaction line's OPIS text for kinds 1, 2, 5 and 6; any other kind gives an
// empty string, so the description starts with the amount.
QString kindWord(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("Zakup ");
    case 2: return QStringLiteral("Sprzedaż ");
    case 5: return QStringLiteral("Wplata ");
    case 6: return QStringLiteral("Wypłata ");
    default: return {};
    }
}

// Builds a query helper with the statement and both period dates bound. The caller adds any
// further parameters and decides when to open it.
std::unique_ptr<TSQLQueryHelper> periodQuery(core::IDatabase &database, const QString &sql, const QDate &d1,
                                             const QDate &d2)
{
    auto query = std::make_unique<TSQLQueryHelper>(database);
    query->SetSQL(sql);
    query->SetParam(QStringLiteral("D1"), d1);
    query->SetParam(QStringLiteral("D2"), d2);
    return query;
}

} // namespace

QString TRaportKasowy::TransactionsSql()
{
    return kTransactionsSql;
}

QString TRaportKasowy::BalanceSql()
{
    return kBalanceSql;
}

QString TRaportKasowy::DocumentsSql()
{
    return kDocumentsSql;
}

// The base takes ownership of the form through QuickRep, while m_form keeps a plain pointer that
// BuildReport tests. The totals start at zero until SetParams reads them.
TRaportKasowy::TRaportKasowy(core::IDatabase &database, const core::TAppParams &params, db::RowSet &table)
    : TDefaultReport(params), m_database(database), m_params(params), m_table(table),
      m_clock(&QDateTime::currentDateTime)
{
    Orientation = printing::PageOrientation::Landscape;
    if (params.Param(core::param::kGraphicReportPrinting).GetAsBoolean()) {
        auto form = std::make_unique<TRapKasForm>(params);
        m_form = form.get();
        QuickRep = std::move(form);
    }
    LocalResetTotals();
}

TRaportKasowy::~TRaportKasowy() = default;

const db::RowSet &TRaportKasowy::Deposits() const
{
    // Before SetParams there is no deposit query, so this function-local empty set is returned;
    // callers can test isEmpty() without a null check.
    static const db::RowSet none;
    return m_deposits ? m_deposits->DataSet() : none;
}

void TRaportKasowy::LocalResetTotals()
{
    // ROZLICZ is reset here but is not filled from the balance row, so it stays zero unless the
    // public field is set elsewhere.
    BO = BZ = ZAK = SPR = PRZ = ROZ = ROZLICZ = Money();
}

void TRaportKasowy::SetParams(const QVariant &params)
{
    // An empty result leaves every query, the table and the totals exactly as they were.
    const auto period = PeriodParams(params, "Raport kasowy - niepoprawne parametry");
    if (!period)
        return;
    const auto [d1, d2] = *period;
    m_end = d2;
    // One statement serves twice. Kinds 1 and 2 go into the table as purchases and sales, and
    // kinds 5 and 6 become the deposit footer table.
    m_transactions = periodQuery(m_database, kTransactionsSql, d1, d2);
    m_transactions->SetParam(QStringLiteral("RODZ1"), 1);
    m_transactions->SetParam(QStringLiteral("RODZ2"), 2);
    m_deposits = periodQuery(m_database, kTransactionsSql, d1, d2);
    m_deposits->SetParam(QStringLiteral("RODZ1"), 5);
    m_deposits->SetParam(QStringLiteral("RODZ2"), 6);
    m_balance = periodQuery(m_database, kBalanceSql, d1, d2);
    m_documents = periodQuery(m_database, kDocumentsSql, d1, d2);

    // PeriodTitle picks the day wording or the period wording from the two dates. The subtitle
    // heads the deposit table in buildLayout.
    SetTitle(PeriodTitle(QStringLiteral("Raport kasowy z dnia "), QStringLiteral("Raport kasowy za okres "), d1, d2));
    m_subtitle = PeriodTitle(QStringLiteral("Wpłaty i wypłaty dewiz z dnia "),
                             QStringLiteral("Wpłaty i wypłaty dewiz za okres "), d1, d2);

    // These three are read in full before the transaction cursor opens. Moving them after
    // OpenCursor would make them read while that cursor is still streaming.
    m_deposits->Open();
    m_balance->Open();
    m_documents->Open();
    // A period's transaction lines go straight from the cursor into the table;
    // nothing else reads the database while they come.
    core::ResultSetRows transactions(m_transactions->OpenCursor());

    // The shared table is emptied and the totals zeroed on every run, so a second SetParams never
    // adds to the rows or figures of the first.
    m_table.clearRows();
    LocalResetTotals();
    const db::RowSet &balance = m_balance->DataSet();
    // With an empty balance result every figure keeps the zero set by LocalResetTotals.
    if (!balance.isEmpty()) {
        BO = MoneyOf(balance.value(0, QStringLiteral("BO")));
        BZ = MoneyOf(balance.value(0, QStringLiteral("BZ")));
        ZAK = MoneyOf(balance.value(0, QStringLiteral("ZAK")));
        SPR = MoneyOf(balance.value(0, QStringLiteral("SPR")));
        PRZ = MoneyOf(balance.value(0, QStringLiteral("PRZ")));
        ROZ = MoneyOf(balance.value(0, QStringLiteral("ROZ")));
    }

    // Both add functions share m_counter. INDEX numbers therefore run on across the two sources
    // and record the order chosen by the cash-first setting.
    RunPreparing(m_info, [this, &transactions] {
        m_counter = 0;
        try {
            // With the cash-first setting the cash documents get the lower INDEX values; otherwise
            // the transaction lines do.
            if (m_params.Param(core::param::kCashReportCashFirst).GetAsBoolean()) {
                addCashDocumentRows(m_documents->DataSet());
                addTransactionRows(transactions);
            } else {
                addTransactionRows(transactions);
                addCashDocumentRows(m_documents->DataSet());
            }
        } catch (...) {
            m_table.clearRows(); // no report of part of the period
            throw;
        }
        // Runs only after both sources are in the table, so it sees every row.
        datamod::SortByIndex(m_table);
    });
    m_transactions.reset(); // its rows are read: the read transaction ends
}

namespace {

// The table's row in field order, so that a year of rows is stored without a
// name lookup per value.
class CashReportRow {
public:
    // Resolves each output column name to its position once. Every name goes through require, so
    // the table must have all eleven fields. m_values starts with one null per table field.
    explicit CashReportRow(const db::RowSet &table)
        : m_values(table.fieldCount())
    {
        for (const char *name : {"DATA", "NRTRANS", "OPIS", "KLIENT", "PRZYCHOD", "ROZCHOD", "INDEX", "NRKASY", "CENA1",
                                 "WALUTA", "ILOSC"})
            m_at.append(table.fields().require(QLatin1String(name)));
    }
    // The enumerator order must match the name list in the constructor, because set indexes m_at
    // by the enumerator value.
    enum Field { Data, NrTrans, Opis, Klient, Przychod, Rozchod, Index, NrKasy, Cena1, Waluta, Ilosc };
    CashReportRow &set(Field field, const QVariant &value)
    {
        m_values[m_at[field]] = value;
        return *this;
    }
    // After appending, every value goes back to null. A field the next row leaves unset is then
    // stored as null instead of inheriting this row's value.
    void appendTo(db::RowSet &table)
    {
        table.appendRow(m_values);
        m_values.fill(QVariant());
    }

private:
    QList<int> m_at;
    QList<QVariant> m_values;
};

// The indexes of a query's fields, found once per query; a field the query
// lacks reads as null.
class SourceFields {
public:
    // indexOf gives a negative index for a missing name, which value turns into a null QVariant
    // instead of failing. Names must be listed in the order of the caller's enum.
    SourceFields(const db::FieldList &fields, std::initializer_list<const char *> names)
    {
        for (const char *name : names)
            m_at.append(fields.indexOf(QLatin1String(name)));
    }
    QVariant value(const db::RowSet &rows, int row, int field) const
    {
        return m_at[field] < 0 ? QVariant() : rows.value(row, m_at[field]);
    }

private:
    QList<int> m_at;
};

} // namespace

// Copies each streamed transaction line into the table. Kind 1 gets a Z/ symbol and its value as
// ROZCHOD; kind 2 gets an S/ symbol and PRZYCHOD. Other kinds get neither, so NRTRANS and both
// money columns stay null.
void TRaportKasowy::addTransactionRows(core::ReportRows &rows)
{
    // Positions within names; each read goes through valueRef by name on the current row.
    enum { Rodzaj, Waluta, Ilosc, Cena1, Nazwa, Data, NrTrans, Lp, NrKasy2, NrKasy, Wartosc };
    const QString names[] = {QStringLiteral("RODZAJ"), QStringLiteral("WALUTA"), QStringLiteral("ILOSC"),
                             QStringLiteral("CENA1"), QStringLiteral("NAZWA"), QStringLiteral("DATA"),
                             QStringLiteral("NRTRANS"), QStringLiteral("LP"), QStringLiteral("NRKASY2"),
                             QStringLiteral("NRKASY"), QStringLiteral("WARTOSC")};
    CashReportRow out(m_table);
    QDate day;
    QVariant dayStart; // rows come by date: one local midnight per day
    for (rows.first(); !rows.atEnd(); rows.next()) {
        const auto field = [&](int index) -> const QVariant & { return rows.valueRef(names[index]); };
        const int kind = field(Rodzaj).toInt();
        const QString currency = field(Waluta).toString();
        const Money quantity = MoneyOf(field(Ilosc));
        // For example, a quantity of 1500 gives 1,500.00, which detail then right-justifies to 12
        // characters.
        const QString amount = FormatFloatDot(kAmountFormat, quantity);
        const QVariant price = field(Cena1);
        // Padded, never cut: a quantity of 10,000,000 or more and a long customer
        // text stay whole.
        const QString detail = amount.rightJustified(12, u' ') % u' ' % currency % u" X "
            % FormatFloatDot(kPriceFormat, price.toDouble()).rightJustified(10, u' ');
        const QString customer = CustomerOneLine(field(Nazwa));
        const QDate date = field(Data).toDate();
        // startOfDay is computed only when the date changes. The statement's ORDER BY A.DATA makes
        // that once per day.
        if (date != day) {
            day = date;
            dayStart = date.startOfDay();
        }
        // Built from transaction number, line and NRKASY2 together with the date; the Z/ or S/
        // prefix is added below according to the kind.
        const QString number =
            core::FormatDayDocNumber2(field(NrTrans).toInt(), field(Lp).toInt(), field(NrKasy2).toInt(), date);
        // KLIENT is padded so the customer text plus detail fill 100 characters, the KLIENT width
        // of the older layout. With a 3-letter currency, detail is 12 + 1 + 3 + 3 + 10 = 29
        // characters, so the customer is padded to 71. A longer text is not cut and pushes detail
        // past 100.
        out.set(CashReportRow::NrKasy, field(NrKasy))
            .set(CashReportRow::Index, m_counter++)
            .set(CashReportRow::Data, dayStart)
            .set(CashReportRow::Klient, QString(customer.leftJustified(100 - detail.size(), u' ') % detail))
            .set(CashReportRow::Waluta, currency)
            .set(CashReportRow::Cena1, price)
            .set(CashReportRow::Ilosc, QVariant::fromValue(quantity))
            .set(CashReportRow::Opis, QString(kindWord(kind) % amount % u' ' % currency));
        const QVariant value = QVariant::fromValue(MoneyOf(field(Wartosc)));
        if (kind == 1)
            out.set(CashReportRow::NrTrans, QString(u"Z/" % number)).set(CashReportRow::Rozchod, value);
        else if (kind == 2)
            out.set(CashReportRow::NrTrans, QString(u"S/" % number)).set(CashReportRow::Przychod, value);
        out.appendTo(m_table);
    }
}

// Copies cash documents, putting their description in both OPIS and KLIENT. Kind 2 fills ROZCHOD
// and every other kind fills PRZYCHOD. NRKASY, price, currency and quantity stay null.
void TRaportKasowy::addCashDocumentRows(const db::RowSet &rows)
{
    enum { Data, Rodzaj, Opis, NrTrans, Kwota };
    // Field positions are looked up once per call; a column absent from the result reads as null.
    const SourceFields source(rows.fields(), {"DATA", "RODZAJ", "OPIS", "NRTRANS", "KWOTA"});
    CashReportRow out(m_table);
    for (int row = 0; row < rows.rowCount(); ++row) {
        const auto field = [&](int index) { return source.value(rows, row, index); };
        const QDate date = field(Data).toDate();
        const int kind = field(Rodzaj).toInt();
        out.set(CashReportRow::Index, m_counter++)
            .set(CashReportRow::Data, date.startOfDay())
            .set(CashReportRow::Opis, field(Opis))
            .set(CashReportRow::Klient, field(Opis))
            .set(CashReportRow::NrTrans, CashDocumentSymbol(kind, field(NrTrans).toInt(),
                                                            formatDateTime(QStringLiteral("yy/mm/dd"), date)))
            .set(kind == 2 ? CashReportRow::Rozchod : CashReportRow::Przychod,
                 QVariant::fromValue(MoneyOf(field(Kwota))));
        out.appendTo(m_table);
    }
}

// Answers the footer macros of the older layout; an unknown name clears value, giving an empty
// string.
void TRaportKasowy::LocalDecodeMacros(const QString &name, QString &value) const
{
    const auto line = [](const char *label, Money figure) { return SummaryLine(QString::fromUtf8(label), figure); };
    if (name == u"%BO%")
        value = line(" Stan początkowy:", BO);
    else if (name == u"%ZAKW%")
        value = line(" Zakup dewiz:", ZAK);
    else if (name == u"%SPRW%")
        value = line(" Sprzedaż dewiz:", SPR);
    else if (name == u"%PRZ%")
        value = line(" Inne przychody:", PRZ);
    else if (name == u"%ROZ%")
        value = line(" Inne rozchody:", ROZ);
    else if (name == u"%ROZLICZ%")
        value = line(" Rozliczenia  :", ROZLICZ);
    else if (name == u"%BZ%") {
        // Non-zero when the stored closing figure does not match the movements. Example: with BO
        // 1000, SPR 500, PRZ 0, ZAK 300, ROZ 100 and ROZLICZ 0, a BZ of 1050 leaves 50, which is
        // appended as " RÓŻNICA = 50.00 !!!".
        const Money difference = BO + SPR + PRZ - ZAK - ROZ - BZ - ROZLICZ;
        value = line(" Stan końcowy:", BZ);
        if (!difference.isZero())
            value += QStringLiteral(" RÓŻNICA = ") + FormatFloatDot(kAmountFormat, difference) + QStringLiteral(" !!!");
    } else
        value.clear();
}

// Must follow SetParams, which fills m_table and the totals. With the form, the rows and the two
// figures BO and BZ go to it and no text is built. Otherwise a tabular report gets the rows, the
// macro hook and the layout chosen by the legacy setting.
void TRaportKasowy::BuildReport()
{
    // m_rows is declared before m_tabular, so the tabular report that points at it is destroyed
    // first.
    m_rows = std::make_unique<core::RowSetRows>(m_table, QStringLiteral("RapKasowy"));
    if (m_form) {
        m_form->SetTitle(Title());
        m_form->SetDataSet(m_rows.get());
        m_form->SetValue(1, BO);
        m_form->SetValue(2, BZ);
        return;
    }
    m_tabular = std::make_unique<core::TTabularReport>(m_rows.get());
    m_tabular->OnMacro = [this](const QString &name, QString &value) { LocalDecodeMacros(name, value); };
    m_tabular->OnAfterRecord = [](core::TTabularReport &report) { AccumulateMoneyColumns(report); };
    m_tabular->HooksReadColumnValues = false; // every hook reads the rows
    if (m_params.Param(core::param::kLegacyPrintouts).GetAsBoolean())
        buildLegacyLayout(*m_tabular);
    else
        buildLayout(*m_tabular);
    // The header carries the time from m_clock, which SetClock can replace with a fixed clock.
    core::AddReportHeader(*m_tabular, m_params, m_clock());
    m_tabular->CaptionLines = 2;
    Tabular = m_tabular.get();
    // The lines are built only after the header, columns and caption lines are set.
    Lines() = TabularLines(*m_tabular);
}

// Older text layout: running number, symbol, the 100-wide KLIENT column and two money columns. The
// footer holds macro lines between two 41-dash rules, and LocalDecodeMacros expands them.
void TRaportKasowy::buildLegacyLayout(core::TTabularReport &report)
{
    auto *number = report.AddCustomColumn(std::make_unique<core::TAutoIncColumn>());
    number->Caption = QStringLiteral("Lp.");
    number->Width = 5;
    number->Alignment = number->CaptionAlignment = 2;
    AddTextColumn(report, m_rows.get(), QStringLiteral("NRTRANS"), QStringLiteral("Nr|transakcji"), 15, 1);
    AddTextColumn(report, m_rows.get(), QStringLiteral("KLIENT"), QStringLiteral("Klient (Opis)"), 100, 0);
    AddMoneyColumn(report, m_rows.get(), QStringLiteral("PRZYCHOD"), QStringLiteral("Przychody"), 14, kAmountFormat, true);
    AddMoneyColumn(report, m_rows.get(), QStringLiteral("ROZCHOD"), QStringLiteral("Rozchody"), 14, kAmountFormat, true);
    report.Trailer << QStringLiteral(" Wersja: ") + GetAppFileVersion();
    report.HeaderCenter << QString() << Title();
    const QString rule(41, u'-');
    report.Footer << core::AlignText(QStringLiteral("Podsumowanie PLN"), 2, 40) << rule << QStringLiteral("%BO%")
                  << QStringLiteral("%ZAKW%") << QStringLiteral("%SPRW%") << QStringLiteral("%PRZ%")
                  << QStringLiteral("%ROZ%") << QStringLiteral("%ROZLICZ%") << rule << QStringLiteral("%BZ%");
}

// Newer layout: date, symbol, OPIS (92 wide in text mode, 27 otherwise) and money columns. The
// deposit table follows in the footer only when the deposit query has rows.
void TRaportKasowy::buildLayout(core::TTabularReport &report)
{
    AddDateColumn(report, m_rows.get(), QStringLiteral("DATA"), QStringLiteral("data"), 2);
    AddTextColumn(report, m_rows.get(), QStringLiteral("NRTRANS"), QStringLiteral("Symbol"), 16, 0);
    AddTextColumn(report, m_rows.get(), QStringLiteral("OPIS"), QStringLiteral("Opis"), TextMode() ? 92 : 27, 0);
    AddMoneyColumn(report, m_rows.get(), QStringLiteral("PRZYCHOD"), QStringLiteral("Przychody"), 15, kAmountFormat, true);
    AddMoneyColumn(report, m_rows.get(), QStringLiteral("ROZCHOD"), QStringLiteral("Rozchody"), 15, kAmountFormat, true);
    report.Trailer << QString() << QStringLiteral("Wersja: ") + GetAppFileVersion();
    report.HeaderCenter << QString() << Title();
    if (!Deposits().isEmpty()) {
        report.Footer << QString() << m_subtitle;
        report.Footer << depositTable() << QString();
    }
}

// Builds the deposits as a separate small table and returns its text lines. The column hooks
// capture the local rows by reference, so BuildLines must produce the text before this function
// returns.
QStringList TRaportKasowy::depositTable()
{
    core::RowSetRows rows(Deposits(), QStringLiteral("Deposits"));
    core::TTabularReport table(&rows);
    table.HooksReadColumnValues = false; // the hooks below read the rows
    AddDateColumn(table, &rows, QStringLiteral("DATA"), QStringLiteral("Data"), 2);
    auto *number = table.AddColumn(core::kReportString);
    number->Caption = QStringLiteral("Nr");
    number->Width = 10;
    number->Alignment = number->CaptionAlignment = 2;
    number->OnGetText = [&rows](QString &text) {
        text = rows.value(QStringLiteral("NRKASY2")).toString() + u'-' + rows.value(QStringLiteral("NRTRANS")).toString();
    };
    AddTextColumn(table, &rows, QStringLiteral("NAZWA"), QStringLiteral("Opis operacji"), 50, 0);
    // One column per kind: a kind 5 row fills only Wpłata and a kind 6 row only Wypłata, each with
    // ILOSC and currency. The text is cleared first so the other column stays blank.
    for (const auto &[kind, caption] : {std::pair{5, QStringLiteral("Wpłata")}, std::pair{6, QStringLiteral("Wypłata")}}) {
        auto *column = table.AddColumn(core::kReportString);
        column->Caption = caption;
        column->Width = 15;
        column->Alignment = column->CaptionAlignment = 1;
        column->OnGetText = [&rows, kind = kind](QString &text) {
            text.clear();
            if (rows.value(QStringLiteral("RODZAJ")).toInt() == kind)
                text = FormatFloatDot(kAmountFormat, MoneyOf(rows.value(QStringLiteral("ILOSC")))) + u' '
                    + rows.value(QStringLiteral("WALUTA")).toString();
        };
    }
    auto *rate = table.AddColumn(core::kReportString);
    rate->Caption = QStringLiteral("Kurs");
    rate->Width = 10;
    rate->Alignment = rate->CaptionAlignment = 1;
    // The rate keeps at least two and at most six decimals: 4.1 prints as 4.10, and 4.123456 stays
    // 4.123456.
    rate->OnGetText = [&rows](QString &text) {
        text = FormatFloatDot(QStringLiteral("#0.00####"), rows.value(QStringLiteral("CENA1")).toDouble());
    };
    AddMoneyColumn(table, &rows, QStringLiteral("WARTOSC"), QStringLiteral("Wartość"), 15, kAmountFormat, false);
    return table.BuildLines();
}

} // namespace wx::reports
