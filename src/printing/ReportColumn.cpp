/*
 * Turns report column values into cell text and keeps their running summaries. appendValue picks
 * the text by the column's ValueType and then by the variant's type, and tells whether it wrote a
 * number; the text getters use that flag to pad, cut or fill with '#'. The report calls Accumulate
 * for each record and ResetRunningValues to start the summaries over. BeginText and EndText
 * bracket a text build, during which date texts are reused and field columns may skip storing
 * Value. TDataFieldColumn reads the current row of its ReportRows, and TAutoIncColumn numbers the
 * records.
 */
#include "src/printing/ReportColumn.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/NumberFormat.h"
#include "lib/base/StrPadding.h"
#include "lib/base/StrUtils.h"
#include "src/printing/ReportRows.h"
#include "src/printing/TabularReport.h"

#include <QDateTime>

#include <algorithm>
#include <iterator>

namespace wx::core {

bool IsReportNumber(const QVariant &value)
{
    // Bool, char and string types are not numbers, so a QString "12" is formatted as text.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

namespace {

bool isIntegral(const QVariant &value)
{
    // Every listed integer type is summed as long long.
    return IsReportNumber(value) && value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float;
}

const QString &stringOf(const QVariant &value)
{
    // The caller must have checked that the type is QString; the text is read in place, without a
    // copy.
    return *static_cast<const QString *>(value.constData());
}

// One pass over a short text, where two searches would each cost a call.
bool hasLineBreak(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c == u'\r' || c == u'\n'; });
}

// As QString::number gives it, straight into the text.
void appendInteger(QString &out, qlonglong value)
{
    // Twenty digits plus a sign fit in 24 places. The magnitude is negated in unsigned arithmetic,
    // so the lowest long long also works. For example, -45 gives magnitude 45, writes "5" and then
    // "4" from the end, then '-'. The do-while writes "0" for zero.
    char16_t digits[24];
    qsizetype at = std::size(digits);
    unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
    do {
        digits[--at] = char16_t(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        digits[--at] = u'-';
    out.append(reinterpret_cast<const QChar *>(digits + at), qsizetype(std::size(digits)) - at);
}

QVariant sumOf(const QVariant &a, const QVariant &b)
{
    // Two integers give a long long; any float makes the result a double, e.g. 2 + 2.5 gives 4.5,
    // and a sum stays double from then on.
    if (isIntegral(a) && isIntegral(b))
        return QVariant(a.toLongLong() + b.toLongLong());
    return QVariant(a.toDouble() + b.toDouble());
}

} // namespace

QString AlignText(const QString &text, int alignment, int width)
{
    if (text.size() >= width)
        return text;
    switch (alignment) {
    case 1:
        return StrPadLeft(text, width, u' ');
    case 2: {
        QString centred(width, u' ');
        // Centring "ab" in width 5 starts at (5-2)/2 = 1, giving " ab  ".
        std::copy(text.cbegin(), text.cend(), centred.begin() + (width - int(text.size())) / 2);
        return centred;
    }
    default:
        return StrPadRight(text, width, u' ');
    }
}

TReportColumn::TReportColumn(std::int16_t valueType)
    : ValueType(valueType)
{
}

bool TReportColumn::appendValue(const QVariant &value, const QString &format, QString &out)
{
    // Null, invalid or empty values append nothing and are never numeric, so they are never
    // '#'-filled.
    if (!value.isValid() || value.isNull())
        return false;
    const int type = value.typeId();
    if (type == QMetaType::QString) {
        const QString &text = stringOf(value);
        if (text.isEmpty())
            return false;
        // In any column other than boolean or date, a string is appended as it is, and it is not a
        // number.
        if (ValueType != kReportBoolean && ValueType != kReportDate) {
            out += text;
            return false;
        }
    }
    if (ValueType == kReportBoolean) {
        out += value.toBool() ? QStringView(u"tak") : QStringView(u"nie");
        return false;
    }
    if (ValueType == kReportDate) {
        appendDate(value, format, out);
        return false;
    }
    if (IsReportNumber(value)) {
        // An integer is written digit by digit only without a format; with a DisplayFormat it goes
        // through the floating formatter as a double.
        if (isIntegral(value) && format.isEmpty())
            appendInteger(out, value.toLongLong());
        else
            out += FormatFloatDot(format, value.toDouble());
        return true;
    }
    out += QStringView(u"???");
    return false;
}

void TReportColumn::appendDate(const QVariant &value, const QString &format, QString &out)
{
    const bool day = value.typeId() == QMetaType::QDate;
    if (!m_buildingText) {
        // Outside a text build, each value is formatted afresh.
        out += day ? formatDayStart(format, value.toDate()) : formatDateTime(format, value.toDateTime());
        return;
    }
    // A day's records share the date: its text is worked out once. A date-time
    // is written from its date and time alone, so they are the key.
    QDate date;
    QTime time;
    QDateTime dateTime;
    if (day) {
        date = value.toDate();
    } else {
        dateTime = value.toDateTime();
        date = dateTime.date();
        time = dateTime.time();
    }
    // The cache key is the kind, the date, the time and the format; for a QDate the time stays
    // null. Records with the same key reuse the stored text.
    if (!m_hasDateText || day != m_lastWasDay || date != m_lastDate || time != m_lastTime
        || format != m_lastDateFormat) {
        m_lastDateText = day ? formatDayStart(format, date) : formatDateTime(format, dateTime);
        m_lastWasDay = day;
        m_lastDate = date;
        m_lastTime = time;
        m_lastDateFormat = format;
        m_hasDateText = true;
    }
    out += m_lastDateText;
}

void TReportColumn::BeginText(bool hooksReadValues)
{
    // The cache is emptied so that a text from an earlier build is never reused.
    m_buildingText = true;
    m_hooksReadValues = hooksReadValues;
    m_hasDateText = false;
}

void TReportColumn::EndText()
{
    m_buildingText = false;
    // Outside a build, field columns always store their Value again.
    m_hooksReadValues = true;
    m_hasDateText = false;
    m_lastDateText.clear();
}

QString TReportColumn::fitToWidth(const QString &text, bool numeric) const
{
    // A number too long for the width becomes all '#', e.g. "12345" in width 4 is "####". Any
    // other text is cut, e.g. "abcdef" becomes "abcd".
    if (numeric && text.size() > Width)
        return StrOfChar(u'#', Width);
    return AlignText(text, Alignment, Width).left(Width);
}

bool TReportColumn::appendText(QString &out)
{
    // A text hook wins over the value and never counts as numeric. A value hook may replace Value
    // before it is formatted.
    if (OnGetText) {
        QString text;
        OnGetText(text);
        out += text;
        return false;
    }
    if (OnGetValue)
        OnGetValue(Value);
    return appendValue(Value, DisplayFormat, out);
}

void TReportColumn::GetText(QString &text)
{
    text.clear();
    // The flag is kept for GetCellText and GetCanvasText.
    m_lastTextNumeric = appendText(text);
}

void TReportColumn::GetCellText(QString &text)
{
    GetText(text);
    text = fitToWidth(text, m_lastTextNumeric);
}

void TReportColumn::AppendCellText(QString &line, QStringView after)
{
    // The text goes straight into the line and is padded or cut there.
    const qsizetype start = line.size();
    const bool numeric = appendText(line);
    const qsizetype size = line.size() - start;
    // The three branches match fitToWidth, and a negative Width fills no '#'.
    if (numeric && size > Width) {
        line.truncate(start);
        line.resize(start + std::max(Width, 0), u'#');
        line += after;
    } else if (size >= Width) {
        if (Width >= 0)
            line.truncate(start + Width);
        line += after;
    } else {
        // Blanks as AlignText places them, and the separator, in one step.
        const qsizetype blanks = Width - size;
        // With Width 6, text "abc" and Alignment 2, blanks is 3 and before is 1, so the cell
        // becomes " abc  ".
        const qsizetype before = Alignment == 1 ? blanks : Alignment == 2 ? blanks / 2 : 0;
        // resize fills the new places with blanks, so blanks after the text come free. The cell
        // pointer is taken after resize because resize may move the buffer.
        line.resize(start + Width + after.size(), u' ');
        QChar *cell = line.data() + start;
        if (before > 0) {
            // The ranges overlap as the text moves right, so it is copied from the back.
            std::copy_backward(cell, cell + size, cell + before + size);
            std::fill(cell, cell + before, u' ');
        }
        std::copy(after.begin(), after.end(), cell + Width);
    }
}

void TReportColumn::GetSummaryText(int, QString &text)
{
    m_lastSummaryNumeric = false;
    switch (SummaryKind) {
    case kSummaryNone:
        text.clear();
        return;
    // A text summary is never numeric, so it is never '#'-filled.
    case kSummaryText:
        text = Summary.toString();
        return;
    default:
        text.clear();
        m_lastSummaryNumeric = appendValue(Summary, SummaryFormat, text);
    }
}

void TReportColumn::GetSummaryCellText(int index, QString &text)
{
    GetSummaryText(index, text);
    if (!KeepSummaryUnpadded)
        text = fitToWidth(text, m_lastSummaryNumeric);
}

QString TReportColumn::GetCanvasText()
{
    QString text;
    GetText(text);
    // Canvas text is not padded; only a number that does not fit is replaced.
    return m_lastTextNumeric && text.size() > Width ? StrOfChar(u'#', Width) : text;
}

QString TReportColumn::GetCanvasSummaryText(int index)
{
    QString text;
    GetSummaryText(index, text);
    return m_lastSummaryNumeric && text.size() > Width && !KeepSummaryUnpadded ? StrOfChar(u'#', Width) : text;
}

QString TReportColumn::GetCaptionLine(int n) const
{
    // n is 1-based: "Net|price" gives "price" for n = 2, and an n out of range gives a blank line
    // of Width. The part is cut before it is aligned.
    const QStringList parts = Caption.split(u'|');
    const QString part = n >= 1 && n <= parts.size() ? parts.at(n - 1) : QString();
    return AlignText(part.left(Width), CaptionAlignment, Width);
}

void TReportColumn::Accumulate()
{
    // Only numeric Values count, so null and text values are skipped.
    if (SummaryKind == kSummaryNone || SummaryKind == kSummaryText || !IsReportNumber(Value))
        return;
    // An empty Summary marks the first counted value: minimum and maximum take it as it is, and
    // the other kinds start from 0.
    if (Summary.isNull() || !Summary.isValid()) {
        Count = 0;
        if (SummaryKind == kSummaryMinimum || SummaryKind == kSummaryMaximum) {
            Summary = Value;
            return;
        }
        Summary = QVariant(qlonglong(0));
    }
    switch (SummaryKind) {
    case kSummarySum:
        Summary = sumOf(Summary, Value);
        break;
    case kSummaryCount:
        Summary = sumOf(Summary, QVariant(qlonglong(1)));
        break;
    case kSummaryMinimum:
        // Values are compared as doubles, but the kept value keeps its own type.
        if (Value.toDouble() < Summary.toDouble())
            Summary = Value;
        break;
    case kSummaryMaximum:
        if (Value.toDouble() > Summary.toDouble())
            Summary = Value;
        break;
    case kSummarySumCounted:
        Summary = sumOf(Summary, Value);
        // Only this kind counts the values it adds.
        ++Count;
        break;
    default:
        break;
    }
}

void TReportColumn::ResetRunningValues()
{
    Count = 0;
    switch (SummaryKind) {
    case kSummarySum:
    case kSummaryCount:
    case kSummarySumCounted:
        Summary = QVariant(qlonglong(0));
        break;
    case kSummaryMinimum:
    case kSummaryMaximum:
        Summary = QVariant();
        break;
    default:
        break;
    }
}

TDataFieldColumn::TDataFieldColumn(std::int16_t valueType, const QString &fieldName, ReportRows *dataSet)
    : TReportColumn(valueType)
    , DataSet(dataSet)
    , FieldName(fieldName)
    , FieldExists(dataSet && dataSet->hasField(fieldName))
{
    Name = fieldName;
    // Without the field, the defaults stay: Width 10 and an empty caption.
    if (FieldExists) {
        const ReportFieldLayout layout = dataSet->layout(fieldName);
        Caption = layout.displayLabel;
        CaptionAlignment = std::uint8_t(layout.alignment);
        Alignment = std::uint8_t(layout.alignment);
        Width = layout.displayWidth;
    }
}

const QVariant &TDataFieldColumn::fieldValue()
{
    const std::uint64_t pass = Report ? Report->PassNumber() : 0;
    // With pass 0, the field is looked up by name on each call. Otherwise its place is found once
    // for each pass number, and a new pass finds it again.
    if (pass == 0)
        return DataSet->valueRef(FieldName);
    if (pass != m_placePass) {
        m_place = DataSet->fieldIndex(FieldName);
        m_placePass = pass;
    }
    return DataSet->valueAt(m_place);
}

void TDataFieldColumn::LoadValue()
{
    Value = fieldValue();
}

bool TDataFieldColumn::valueRead() const
{
    // Value must be stored outside a build, when hooks read Values, when the column has hooks of
    // its own, or when it has a numeric summary, which Accumulate reads.
    return !valuesUnreadByHooks() || OnGetText || OnGetValue
        || (SummaryKind != kSummaryNone && SummaryKind != kSummaryText);
}

bool TDataFieldColumn::appendText(QString &out)
{
    const QVariant &field = fieldValue();
    const bool null = !field.isValid() || field.isNull();
    // A text typed in the program breaks its lines with LF alone, older records
    // with CR LF: each break shows as one blank.
    const bool multiline = !null && field.typeId() == QMetaType::QString && hasLineBreak(stringOf(field));
    if (!multiline && !valueRead())
        return !null && appendValue(field, DisplayFormat, out);
    if (null) {
        Value = QVariant();
        return false;
    }
    if (multiline) {
        // Value holds the joined text, so hooks and summaries see a single line.
        Value = SplitAtLineBreaks(stringOf(field)).join(u' ');
    } else {
        Value = field;
    }
    return TReportColumn::appendText(out);
}

TAutoIncColumn::TAutoIncColumn()
    : TReportColumn(kReportInteger)
{
    // Numbering starts at 1.
    Value = QVariant(qlonglong(1));
}

bool TAutoIncColumn::appendText(QString &out)
{
    const bool numeric = TReportColumn::appendText(out);
    // Each text taken, through any of the getters, advances the number, so the first record shows
    // 1 and the next 2.
    Value = QVariant(Value.toLongLong() + 1);
    return numeric;
}

void TAutoIncColumn::ResetRunningValues()
{
    TReportColumn::ResetRunningValues();
    // The base reset leaves Value alone, so numbering is restarted here.
    Value = QVariant(qlonglong(1));
}

} // namespace wx::core
