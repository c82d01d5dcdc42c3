#include "src/printing/ReportColumn.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/NumberFormat.h"
#include "lib/base/StrPadding.h"
#include "src/printing/ReportRows.h"

#include <QDateTime>

#include <algorithm>

namespace wx::core {

bool IsReportNumber(const QVariant &value)
{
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
    return IsReportNumber(value) && value.typeId() != QMetaType::Double && value.typeId() != QMetaType::Float;
}

bool isNullOrEmpty(const QVariant &value)
{
    return !value.isValid() || value.isNull() || (value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

QVariant sumOf(const QVariant &a, const QVariant &b)
{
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

QString TReportColumn::formatValue(const QVariant &value, const QString &format, bool &numeric) const
{
    numeric = false;
    if (isNullOrEmpty(value))
        return {};
    if (ValueType == kReportBoolean)
        return value.toBool() ? QStringLiteral("tak") : QStringLiteral("nie");
    if (ValueType == kReportDate) {
        if (value.typeId() == QMetaType::QDate)
            return formatDayStart(format, value.toDate());
        return formatDateTime(format, value.toDateTime());
    }
    if (IsReportNumber(value)) {
        numeric = true;
        if (isIntegral(value) && format.isEmpty())
            return QString::number(value.toLongLong());
        return FormatFloatDot(format, value.toDouble());
    }
    if (value.typeId() == QMetaType::QString)
        return value.toString();
    return QStringLiteral("???");
}

QString TReportColumn::fitToWidth(const QString &text, bool numeric) const
{
    if (numeric && text.size() > Width)
        return StrOfChar(u'#', Width);
    return AlignText(text, Alignment, Width).left(Width);
}

void TReportColumn::GetText(QString &text)
{
    m_lastTextNumeric = false;
    if (OnGetText) {
        OnGetText(text);
        return;
    }
    if (OnGetValue)
        OnGetValue(Value);
    text = formatValue(Value, DisplayFormat, m_lastTextNumeric);
}

void TReportColumn::GetCellText(QString &text)
{
    GetText(text);
    text = fitToWidth(text, m_lastTextNumeric);
}

void TReportColumn::AppendCellText(QString &line)
{
    QString text;
    GetText(text);
    const qsizetype size = text.size();
    if (m_lastTextNumeric && size > Width) {
        line += StrOfChar(u'#', Width);
    } else if (size >= Width) {
        line += Width < 0 ? QStringView(text) : QStringView(text).left(Width);
    } else {
        // Blanks straight into the line, as AlignText places them.
        const qsizetype blanks = Width - size;
        const qsizetype before = Alignment == 1 ? blanks : Alignment == 2 ? blanks / 2 : 0;
        line.resize(line.size() + before, u' ');
        line += text;
        line.resize(line.size() + blanks - before, u' ');
    }
}

void TReportColumn::GetSummaryText(int, QString &text)
{
    m_lastSummaryNumeric = false;
    switch (SummaryKind) {
    case kSummaryNone:
        text.clear();
        return;
    case kSummaryText:
        text = Summary.toString();
        return;
    default:
        text = formatValue(Summary, SummaryFormat, m_lastSummaryNumeric);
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
    const QStringList parts = Caption.split(u'|');
    const QString part = n >= 1 && n <= parts.size() ? parts.at(n - 1) : QString();
    return AlignText(part.left(Width), CaptionAlignment, Width);
}

void TReportColumn::Accumulate()
{
    if (SummaryKind == kSummaryNone || SummaryKind == kSummaryText || !IsReportNumber(Value))
        return;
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
        if (Value.toDouble() < Summary.toDouble())
            Summary = Value;
        break;
    case kSummaryMaximum:
        if (Value.toDouble() > Summary.toDouble())
            Summary = Value;
        break;
    case kSummarySumCounted:
        Summary = sumOf(Summary, Value);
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
    if (FieldExists) {
        const ReportFieldLayout layout = dataSet->layout(fieldName);
        Caption = layout.displayLabel;
        CaptionAlignment = std::uint8_t(layout.alignment);
        Alignment = std::uint8_t(layout.alignment);
        Width = layout.displayWidth;
    }
}

void TDataFieldColumn::LoadValue()
{
    Value = DataSet->value(FieldName);
}

void TDataFieldColumn::GetText(QString &text)
{
    const QVariant &field = DataSet->valueRef(FieldName);
    if (!field.isValid() || field.isNull()) {
        Value = QVariant();
        text.clear();
        return;
    }
    if (field.typeId() == QMetaType::QString) {
        QString shown = field.toString();
        if (shown.contains(u'\r'))
            shown.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        Value = shown;
    } else {
        Value = field;
    }
    TReportColumn::GetText(text);
}

TAutoIncColumn::TAutoIncColumn()
    : TReportColumn(kReportInteger)
{
    Value = QVariant(qlonglong(1));
}

void TAutoIncColumn::GetText(QString &text)
{
    TReportColumn::GetText(text);
    Value = QVariant(Value.toLongLong() + 1);
}

void TAutoIncColumn::ResetRunningValues()
{
    TReportColumn::ResetRunningValues();
    Value = QVariant(qlonglong(1));
}

} // namespace wx::core
