/*
 * Builds a report's rows as a fixed-width plain-text table. `build` writes, in order, the header
 * lines, the caption block between rules, the record lines for each row, a closing rule, the
 * summary line, and the footer and trailer lines. It writes them through a `LineOutput`:
 * `TextOutput` appends to one CR LF text and `ListOutput` collects separate lines. Two guards hold
 * for the whole pass: `ControlsDisabled` turns the dataset's controls off, and `BuildingText`
 * brackets every column between `BeginText` and `EndText` and sets the pass number. Header and
 * footer lines go through `ExpandReportMacros`, which uses `FormatMacro` for `%NAME:format%`
 * forms.
 */
#include "src/printing/TabularReport.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/HostIdentity.h"
#include "lib/base/StrPadding.h"
#include "src/printing/ReportRows.h"

#include <QDateTime>

#include <algorithm>
#include <atomic>
#include <cmath>

namespace wx::core {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Lines the dataset's controls up again however the pass ends.
class ControlsDisabled {
public:
    explicit ControlsDisabled(ReportRows *rows)
        : m_rows(rows)
    {
        if (m_rows)
            m_rows->disableControls();
    }
    ~ControlsDisabled()
    {
        if (m_rows)
            m_rows->enableControls();
    }
    ControlsDisabled(const ControlsDisabled &) = delete;
    ControlsDisabled &operator=(const ControlsDisabled &) = delete;

private:
    ReportRows *m_rows;
};

// The report's pass number and its columns tell a text is being built until
// the pass ends, however it ends.
class BuildingText {
public:
    BuildingText(std::vector<TReportColumn *> columns, bool hooksReadValues, std::uint64_t &passNumber)
        : m_columns(std::move(columns))
        , m_passNumber(passNumber)
        , m_previousPass(passNumber)
    {
        // The counter is shared by every report, so each build gets a number that no earlier build
        // got, and it is never 0. The destructor restores the previous value, which is 0 outside
        // any build.
        static std::atomic<std::uint64_t> passes{0};
        m_passNumber = ++passes;
        for (TReportColumn *column : m_columns)
            column->BeginText(hooksReadValues);
    }
    ~BuildingText()
    {
        for (TReportColumn *column : m_columns)
            column->EndText();
        m_passNumber = m_previousPass;
    }
    BuildingText(const BuildingText &) = delete;
    BuildingText &operator=(const BuildingText &) = delete;

private:
    std::vector<TReportColumn *> m_columns;
    std::uint64_t &m_passNumber;
    const std::uint64_t m_previousPass;
};

} // namespace

TTabularReport::TTabularReport(ReportRows *dataSet, ReportCanvas *printer)
    : Printer(printer)
    , DataSet(dataSet)
{
}

TTabularReport::~TTabularReport() = default;

TReportColumn *TTabularReport::AddColumn(std::int16_t valueType)
{
    return AddCustomColumn(std::make_unique<TReportColumn>(valueType));
}

TDataFieldColumn *TTabularReport::AddFieldColumn(std::int16_t valueType, ReportRows *dataSet, const QString &fieldName)
{
    // Copies the column's `Alignment` to its caption only when the field exists, so a missing
    // field keeps its default caption alignment.
    auto column = std::make_unique<TDataFieldColumn>(valueType, fieldName, dataSet);
    if (column->FieldExists)
        column->CaptionAlignment = column->Alignment;
    auto *added = column.get();
    added->Report = this;
    // The key is the dataset name and the field joined by a dot, for example "Orders.Total".
    m_columns.emplace_back(dataSet->name() + u'.' + fieldName, std::move(column));
    return added;
}

TReportColumn *TTabularReport::AddCustomColumn(std::unique_ptr<TReportColumn> column)
{
    auto *added = column.get();
    added->Report = this;
    // The key is the column's 1-based position when it was added, as text: with two columns
    // already present, the new one gets "3".
    m_columns.emplace_back(QString::number(m_columns.size() + 1), std::move(column));
    return added;
}

void TTabularReport::Reset()
{
    // Rewinds only an open dataset. The `OnReset` hook runs last, after every column has restarted
    // its running values.
    if (DataSet && DataSet->isOpen())
        DataSet->first();
    for (auto &entry : m_columns)
        entry.second->ResetRunningValues();
    if (OnReset)
        OnReset();
}

int TTabularReport::LineWidth() const
{
    // There is one separator before each column and one after the last. For example, widths 10, 8
    // and 5 with a one-character separator give 4 + 23 = 27.
    int width = int(Separator.size()) * (ColumnCount() + 1);
    for (const auto &entry : m_columns)
        width += entry.second->Width;
    return width;
}

bool TTabularReport::HasSummaries() const
{
    return std::any_of(m_columns.begin(), m_columns.end(),
                       [](const auto &entry) { return entry.second->SummaryKind != kSummaryNone; });
}

QString TTabularReport::GetRecordLine(int n)
{
    QString line;
    appendRecordLine(line, n);
    return line;
}

void TTabularReport::appendRecordLine(QString &line, int n)
{
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        TReportColumn *column = m_columns[i].second.get();
        // Only columns placed on line `n` print here, so a record spread over several lines shows
        // each column once.
        if (column->LineNo != n)
            continue;
        // A trailing separator is left off only for the last column of the whole list, whatever
        // line it is on. The caller adds the closing separator itself.
        column->AppendCellText(line, i + 1 < m_columns.size() ? QStringView(Separator) : QStringView());
    }
}

QString TTabularReport::GetCaptionLines() const
{
    QString text;
    for (int i = 1; i <= CaptionLines; ++i) {
        text += Separator;
        for (const auto &entry : m_columns)
            if (entry.second->LineNo == 1)
                text += entry.second->GetCaptionLine(i) + Separator;
        text += kCrLf;
    }
    return text;
}

QString TTabularReport::GetSummaryLine()
{
    // The summary line starts with one space and joins cells with single spaces, whatever
    // `Separator` holds. A column without a summary is padded with `Width` blanks.
    QString line = QStringLiteral(" ");
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        TReportColumn *column = m_columns[i].second.get();
        QString cell;
        if (column->SummaryKind == kSummaryNone)
            cell = StrOfChar(u' ', column->Width);
        else
            column->GetSummaryCellText(int(i), cell);
        if (i > 0)
            line += u' ';
        line += cell;
    }
    return line;
}

std::vector<TDataFieldColumn *> TTabularReport::fieldColumns() const
{
    std::vector<TDataFieldColumn *> fields;
    for (const auto &entry : m_columns)
        if (auto *field = dynamic_cast<TDataFieldColumn *>(entry.second.get()))
            fields.push_back(field);
    return fields;
}

void TTabularReport::LoadFieldValues()
{
    for (TDataFieldColumn *field : fieldColumns())
        field->LoadValue();
}

bool TTabularReport::fieldValuesLoadedByPrinting() const
{
    if (HooksReadColumnValues || OnBeforeRecord)
        return false;
    // Every column must sit on a line from 1 to `LinesPerRecord`, so each one is printed, and thus
    // stores its value, in some record line. With no columns this gives true.
    return std::all_of(m_columns.begin(), m_columns.end(), [this](const auto &entry) {
        return entry.second->LineNo >= 1 && entry.second->LineNo <= LinesPerRecord;
    });
}

void TTabularReport::ResetNumericSummaries()
{
    // Only columns whose `Value` is a number restart. The others keep their running values across
    // builds.
    for (auto &entry : m_columns)
        if (IsReportNumber(entry.second->Value))
            entry.second->ResetRunningValues();
}

void TTabularReport::AccumulateSummaries()
{
    for (auto &entry : m_columns)
        entry.second->Accumulate();
}

// Where the built lines go: the margin, then what the builder appends, then
// the line's end.
class TTabularReport::LineOutput {
public:
    explicit LineOutput(QString margin)
        : m_margin(std::move(margin))
    {
    }
    virtual ~LineOutput() = default;
    LineOutput(const LineOutput &) = delete;
    LineOutput &operator=(const LineOutput &) = delete;

    // The line to append to, its margin written; `width` is what is likely to come.
    virtual QString &begin(qsizetype width) = 0;
    virtual void end() = 0;

protected:
    const QString m_margin;
};

namespace {

// One text, CR LF after each line.
class TextOutput : public TTabularReport::LineOutput {
public:
    TextOutput(QString &text, QString margin)
        : LineOutput(std::move(margin)), m_text(text)
    {
    }
    // The width hint is not used, because the margin and content go straight onto the shared text.
    QString &begin(qsizetype) override
    {
        m_text += m_margin;
        return m_text;
    }
    void end() override { m_text += kCrLf; }

private:
    QString &m_text;
};

// The same text as lines: each line on its own, split where a line holds CR LF
// itself, just as the text would be split at each CR LF.
class ListOutput : public TTabularReport::LineOutput {
public:
    ListOutput(QStringList &lines, QString margin)
        : LineOutput(std::move(margin)), m_lines(lines)
    {
    }
    QString &begin(qsizetype width) override
    {
        // Each line starts empty, with room reserved for the margin plus the expected content.
        m_line = QString();
        m_line.reserve(m_margin.size() + width);
        m_line += m_margin;
        return m_line;
    }
    void end() override
    {
        // The cheap `\r` test comes first. The split keeps empty pieces, so the caption block,
        // which holds CR LF between its rows, gives the same lines as the text would.
        if (m_line.contains(u'\r') && m_line.contains(kCrLf))
            m_lines += m_line.split(kCrLf);
        else
            m_lines.append(std::move(m_line));
    }

private:
    QStringList &m_lines;
    QString m_line;
};

} // namespace

void TTabularReport::BuildText(QString &text)
{
    // The margin is `LeftMargin` rounded to a count of spaces, for example 2.5 gives 3.
    TextOutput output(text, StrOfChar(u' ', int(std::lround(LeftMargin))));
    build(output);
}

QStringList TTabularReport::BuildLines()
{
    QStringList lines;
    ListOutput output(lines, StrOfChar(u' ', int(std::lround(LeftMargin))));
    build(output);
    return lines;
}

void TTabularReport::build(LineOutput &output)
{
    // The guards are destroyed in reverse order: columns get `EndText` and the pass number is
    // restored before the dataset's controls come back.
    ControlsDisabled disabled(DataSet);
    std::vector<TReportColumn *> columns;
    for (const auto &entry : m_columns)
        columns.push_back(entry.second.get());
    BuildingText building(std::move(columns), HooksReadColumnValues, m_passNumber);
    const int width = LineWidth();
    const QString rule = StrOfChar(u'-', width);
    // Each whole line gets the margin, its content and a line end, through whichever output is in
    // use.
    auto addLine = [&](const QString &content) {
        output.begin(content.size()) += content;
        output.end();
    };

    // Left and right header lines pair up by index. The shorter list gives empty strings for the
    // missing ones.
    const int headerPairs = int(std::max(HeaderLeft.size(), HeaderRight.size()));
    for (int i = 0; i < headerPairs; ++i) {
        const QString left = i < HeaderLeft.size() ? ExpandReportMacros(HeaderLeft.at(i)) : QString();
        const QString right = i < HeaderRight.size() ? ExpandReportMacros(HeaderRight.at(i)) : QString();
        if (left.isEmpty())
            addLine(StrOfChar(u' ', width - int(right.size())) + right);
        else if (left.size() + right.size() <= width)
            addLine(left + StrOfChar(u' ', width - int(left.size() + right.size())) + right);
        else
            addLine((left + u' ' + right).left(width));
    }
    for (const QString &line : HeaderCenter)
        addLine(AlignText(ExpandReportMacros(line), 2, width));
    if (CaptionLines > 0) {
        addLine(rule);
        // The margin goes in front of the first caption line only.
        addLine(GetCaptionLines().chopped(kCrLf.size()));
    }
    addLine(rule);

    if (DataSet) {
        DataSet->first();
        // Only numeric running values restart here, unlike `Reset`.
        ResetNumericSummaries();
        // This is only a reservation hint: one separator at each end plus the column content.
        const qsizetype recordWidth = width + 2 * Separator.size();
        // Decided once per build, since hooks and line placement do not change during the loop.
        const bool loadValues = !fieldValuesLoadedByPrinting();
        // The field columns are found once, again only if a hook adds columns.
        std::vector<TDataFieldColumn *> fields;
        std::size_t columnsSeen = 0;
        while (!DataSet->atEnd()) {
            if (loadValues) {
                if (columnsSeen != m_columns.size()) {
                    fields = fieldColumns();
                    columnsSeen = m_columns.size();
                }
                for (TDataFieldColumn *field : fields)
                    field->LoadValue();
            }
            // The hook sees the values loaded for this row, before any of its lines are printed.
            if (OnBeforeRecord)
                OnBeforeRecord(*this);
            // Each record gives `LinesPerRecord` lines, each framed by `Separator` at both ends.
            // With 0 lines a row prints nothing but still accumulates.
            for (int n = 1; n <= LinesPerRecord; ++n) {
                QString &line = output.begin(recordWidth);
                line += Separator;
                appendRecordLine(line, n);
                line += Separator;
                output.end();
            }
            if (OnAfterRecord)
                OnAfterRecord(*this);
            // Summaries take in the row after both hooks, and before the dataset moves on.
            AccumulateSummaries();
            DataSet->next();
        }
    }
    addLine(rule);
    // The summary line appears only when some column has a summary kind.
    if (HasSummaries())
        addLine(GetSummaryLine());
    for (const QString &line : Footer)
        addLine(ExpandReportMacros(line));
    for (const QString &line : Trailer)
        addLine(ExpandReportMacros(line));
}

QString TTabularReport::FormatMacro(const QString &name, const QString &macroFormat, const QString &value) const
{
    // The format is letter:width:pattern. For example "C:12:dd.MM.yyyy" centres the result in 12
    // characters. Any letter other than R or C aligns left, and a width that is not a number gives
    // 0.
    QString rest = macroFormat.startsWith(u':') ? macroFormat.mid(1) : macroFormat;
    const QStringList parts = rest.split(u':');
    const QString letter = parts.value(0).toUpper();
    const int alignment = letter == u"R" ? 1 : letter == u"C" ? 2 : 0;
    const int width = parts.value(1).trimmed().toInt();
    // Later parts are joined again with colons so that a pattern such as "hh:mm" stays whole.
    // Quotes are then stripped.
    QString format = parts.size() > 2 ? parts.mid(2).join(u':') : QString();
    format.remove(u'"');
    QString result = value;
    // A pattern reformats only the date and time macros, using the current time. Other macros keep
    // their value and are only aligned.
    if (!format.isEmpty()) {
        const QDateTime now = QDateTime::currentDateTime();
        if (name == u"%DATE%")
            result = formatDateTime(format, now.date());
        else if (name == u"%TIME%" || name == u"%DATETIME%")
            result = formatDateTime(format, now);
    }
    return AlignText(result, alignment, width);
}

QString TTabularReport::ExpandReportMacros(const QString &source) const
{
    QString text = source;
    // Each pass takes the first `%` and the next one as a macro. For example "%date:R:10%" gives
    // the name "%DATE%" and the format "R:10".
    while (text.contains(u'%')) {
        const qsizetype open = text.indexOf(u'%');
        const qsizetype close = text.indexOf(u'%', open + 1);
        if (close < 0)
            break;
        const QString macro = text.mid(open, close - open + 1);
        QString name = macro.toUpper();
        QString format;
        const qsizetype colon = name.indexOf(u':');
        if (colon >= 0) {
            format = macro.mid(colon + 1, macro.size() - colon - 2);
            name = name.left(colon) + u'%';
        }
        QString value;
        const QDateTime now = QDateTime::currentDateTime();
        if (name == u"%DATE%")
            value = formatShortDate(now.date());
        else if (name == u"%TIME%")
            value = formatLongTime(now.time());
        else if (name == u"%DATETIME%")
            value = formatShortDate(now.date()) + u' ' + formatLongTime(now.time());
        else if (name == u"%PAGENO%")
            value = QString::number(PageNumber());
        else if (name == u"%PCNAME%")
            value = HostIdentity::current().computer;
        else if (name == u"%USER%")
            value = HostIdentity::current().user;
        else if (OnMacro)
            OnMacro(name, value);
        // An empty value stops all further expansion. Without this stop, the same unreplaced macro
        // would be found again on every pass.
        if (value.isEmpty())
            break;
        if (!format.isEmpty())
            value = FormatMacro(name, format, value);
        // The macro begins at the first `%` in the text, so the first case-insensitive match is
        // that same spot.
        const qsizetype at = text.indexOf(macro, 0, Qt::CaseInsensitive);
        text.replace(at, macro.size(), value);
    }
    return text;
}

} // namespace wx::core
