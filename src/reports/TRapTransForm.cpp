/*
 * Builds the transaction register form in code: a column header, a group header per date, one
 * detail row per line and a summary of totals. SetDataSet binds the rows and sums the totals, and
 * SetValue turns the deposit totals on or off. Computed cells read the current row and the totals
 * only when printed, so both calls must come before printing.
 */
#include "src/reports/TRapTransForm.h"

#include "lib/base/NumberFormat.h"
#include "src/printing/ReportRows.h"
#include "src/reports/MoneyColumn.h"
#include "src/reports/ReportFormParts.h"

namespace wx::reports {

namespace {

using printing::BandKind;
using printing::FormAlign;
using printing::FormBand;
using printing::FormBox;

// The mask used for quantities, values and totals.
const QString kMask = QStringLiteral("###,###,##0.00");

} // namespace

QString PolishDayName(const QDate &date)
{
    // Qt numbers Monday as 1 and Sunday as 7, so the names start with Monday at index 0.
    static const char *const names[] = {"Poniedziałek", "Wtorek", "Środa", "Czwartek", "Piątek", "Sobota", "Niedziela"};
    // An invalid date gives an empty name.
    return date.isValid() ? QString::fromUtf8(names[date.dayOfWeek() - 1]) : QString();
}

TRapTransForm::TRapTransForm(const core::TAppParams &params)
{
    page.landscape = false;
    setFont(QStringLiteral("Arial"), 7);
    // The customer column takes what the fixed columns leave. With a width of 190 it spans 112 to
    // 172, and the cashier column spans 174 to 190.
    const qreal width = FormPrintedWidth(*this);
    AddHeaderAndTitle(params);

    const FormBox date{0, 0, 18, 4}, number{18, 0, 14, 4}, kind{32, 0, 10, 4}, currency{42, 0, 10, 4},
        quantity{52, 0, 20, 4}, price{72, 0, 16, 4}, value{88, 0, 22, 4}, customer{112, 0, width - 130, 4},
        cashier{width - 16, 0, 16, 4};
    FormBand &columns = addBand(BandKind::ColumnHeader, 5);
    FormCaption(columns, date, QStringLiteral("Data"));
    FormCaption(columns, number, QStringLiteral("Nr transakcji"));
    FormCaption(columns, kind, QStringLiteral("Rodzaj"));
    FormCaption(columns, currency, QStringLiteral("Waluta"));
    FormCaption(columns, quantity, QStringLiteral("Ilość"), FormAlign::Right);
    FormCaption(columns, price, QStringLiteral("Cena za szt."), FormAlign::Right);
    FormCaption(columns, value, QStringLiteral("Wartość"), FormAlign::Right);
    FormCaption(columns, customer, QStringLiteral("Dane klienta / opis"));
    FormCaption(columns, cashier, QStringLiteral("Kasjer"));
    columns.frame.bottom = true;

    FormBand &day = addGroupHeader(QStringLiteral("DATA"), 5);
    FormField(day, {0, 0, 24, 5}, QStringLiteral("DATA"));
    // The day name is computed from the current row when each date group starts.
    FormComputed(day, {24, 0, 40, 5}, [this] { return PolishDayName(rows->value(QStringLiteral("DATA")).toDate()); });

    FormBand &detail = addBand(BandKind::Detail, 4);
    FormField(detail, number, QStringLiteral("NRTRANS_TEXT"));
    FormField(detail, kind, QStringLiteral("RODZAJ_TEXT"));
    FormField(detail, currency, QStringLiteral("WALUTA"));
    // Each call returns a cell reader for one column. The name pointer is stored, so only string
    // literals are passed.
    const auto amount = [this](const char *name) {
        return [this, name] { return formatNumber(kMask, MoneyOf(rows->value(QLatin1String(name)))); };
    };
    FormComputed(detail, quantity, amount("ILOSC"), FormAlign::Right);
    // The price keeps up to four decimals and is read as a double rather than as Money.
    FormComputed(detail, price, [this] {
        return formatNumber(QStringLiteral("#,##0.00##"), rows->value(QStringLiteral("CENA1")).toDouble());
    }, FormAlign::Right);
    FormComputed(detail, value, amount("WARTOSC"), FormAlign::Right);
    FormTextField(detail, customer, QStringLiteral("NAZWA"));
    FormField(detail, cashier, QStringLiteral("NRKASJERA"));

    FormBand &summary = addBand(BandKind::Summary, 32);
    summary.frame.top = true;
    const struct {
        const char *caption;
        int kind;
    } lines[] = {{"Zakup dewiz:", 1}, {"Sprzedaż dewiz:", 2}, {"Wpłaty dewiz:", 5},
                 {"Wypłaty dewiz:", 6}, {"Wpłaty do depozytu:", 3}, {"Wpłaty z depozytu:", 4}};
    qreal top = 1;
    for (const auto &line : lines) {
        const bool deposit = line.kind == 3 || line.kind == 4;
        // Deposit lines print empty unless showDeposits is set, but they still take their space.
        const auto shown = [this, deposit](const QString &text) { return !deposit || showDeposits ? text : QString(); };
        FormComputed(summary, {0, top, 40, 5}, [shown, caption = QString::fromUtf8(line.caption)] { return shown(caption); });
        FormComputed(summary, {40, top, 30, 5},
                     [this, shown, kind = line.kind] { return shown(formatNumber(kMask, totals[std::size_t(kind - 1)])); },
                     FormAlign::Right);
        // Six lines of 5 units, starting at 1, end at 31 inside the 32-unit band.
        top += 5;
    }
    FormPageFooter(*this, width);
}

void TRapTransForm::SetDataSet(core::ReportRows *dataSet)
{
    rows = dataSet;
    // Totals are cleared first, so a null data set leaves no rows and zero totals.
    totals.fill(Money());
    if (!dataSet)
        return;
    for (dataSet->first(); !dataSet->atEnd(); dataSet->next()) {
        const int kind = dataSet->value(QStringLiteral("RODZAJ")).toInt();
        // Only valid lines (STATUS 1) of kinds 1 to 6 count; all other lines are skipped.
        if (kind >= 1 && kind <= 6 && dataSet->value(QStringLiteral("STATUS")).toInt() == 1)
            totals[std::size_t(kind - 1)] += MoneyOf(dataSet->value(QStringLiteral("WARTOSC")));
    }
    // Rewinds so the form starts printing from the first row.
    dataSet->first();
}

void TRapTransForm::SetValue(int index, bool value)
{
    // Any other index is ignored.
    if (index == 0)
        showDeposits = value;
}

} // namespace wx::reports
