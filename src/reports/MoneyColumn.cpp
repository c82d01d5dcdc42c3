/*
 * MoneyColumn replaces the engine's floating handling for one column. appendText prints the
 * field's Money through FormatFloatDot, GetSummaryText prints the column's own Money total,
 * ResetRunningValues clears that total and AddCurrent adds the current record to it.
 * AddMoneyColumn creates a column and hands it to the report. AccumulateMoneyColumns finds the
 * report's money columns, caching the lookup per pass, and calls AddCurrent on each.
 */
#include "src/reports/MoneyColumn.h"

#include "lib/base/NumberFormat.h"
#include "lib/base/StrPadding.h"
#include "src/printing/ReportRows.h"

#include <vector>

namespace wx::reports {

namespace {

// A number wider than its column is all "#": a cut number would read as another.
void appendFitted(QString &out, const QString &text, int width)
{
    // Example: width 6 and "12,345.00" (9 characters) gives "######".
    if (text.size() > width)
        out += StrOfChar(u'#', width);
    else
        out += text;
}

} // namespace

Money MoneyOf(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return {};
    // A Money stored in the variant is taken directly; anything else is parsed from its text, and
    // unparsable text counts as 0.
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>();
    return Money::parse(value.toString()).value_or(Money());
}

MoneyColumn::MoneyColumn(core::ReportRows *dataSet, const QString &fieldName, const QString &format)
    : TDataFieldColumn(core::kReportFloat, fieldName, dataSet)
{
    DisplayFormat = format;
    SummaryFormat = format;
}

bool MoneyColumn::appendText(QString &out)
{
    const QVariant &field = fieldValue();
    if (Value.isValid())
        Value = QVariant(); // the engine's floating sums stay out of it
    // A Null field prints nothing and leaves the cell empty, whereas MoneyOf would read it as 0.
    if (field.isValid() && !field.isNull())
        appendFitted(out, FormatFloatDot(DisplayFormat, MoneyOf(field)), Width);
    return false;
}

void MoneyColumn::GetSummaryText(int, QString &text)
{
    text.clear();
    // The index is ignored; a column with no summary kind gives empty text.
    if (SummaryKind != core::kSummaryNone)
        appendFitted(text, FormatFloatDot(SummaryFormat, m_total), Width);
}

void MoneyColumn::ResetRunningValues()
{
    m_total = Money();
}

void MoneyColumn::AddCurrent()
{
    m_total += MoneyOf(fieldValue());
}

MoneyColumn *AddMoneyColumn(core::TTabularReport &report, core::ReportRows *dataSet, const QString &fieldName,
                            const QString &caption, int width, const QString &format, bool summed)
{
    auto column = std::make_unique<MoneyColumn>(dataSet, fieldName, format);
    column->Caption = caption;
    column->Width = width;
    column->Alignment = 1;
    column->CaptionAlignment = 1;
    column->SummaryKind = summed ? core::kSummarySum : core::kSummaryNone;
    // The report takes ownership through the unique_ptr; casting the returned pointer back is
    // sound because it was created as a MoneyColumn.
    return static_cast<MoneyColumn *>(report.AddCustomColumn(std::move(column)));
}

void AccumulateMoneyColumns(core::TTabularReport &report)
{
    // A text's records share their columns: the money columns are looked up
    // once per text, and on every call outside one.
    thread_local struct {
        std::uint64_t pass = 0;
        int columnCount = -1;
        std::vector<MoneyColumn *> columns;
    } found;
    const std::uint64_t pass = report.PassNumber();
    // Pass 0 means the call is outside a text, so the columns are always rescanned; a changed
    // column count also forces a rescan. Because the cache is thread_local, threads do not share
    // it.
    if (pass == 0 || pass != found.pass || report.ColumnCount() != found.columnCount) {
        found.columns.clear();
        for (int i = 0; i < report.ColumnCount(); ++i)
            if (auto *column = dynamic_cast<MoneyColumn *>(report.Column(i)))
                found.columns.push_back(column);
        found.pass = pass;
        found.columnCount = report.ColumnCount();
    }
    // Every money column adds the record, summed or not; only GetSummaryText checks SummaryKind.
    for (MoneyColumn *column : found.columns)
        column->AddCurrent();
}

} // namespace wx::reports
