#pragma once
// The columns of a tabular report: a cell of text per record, caption lines and
// a running summary.

#include <QDate>
#include <QTime>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>

namespace wx::core {

class ReportRows;
class TTabularReport;

// Variant type codes of a column's values.
enum ReportValueType : std::int16_t {
    kReportInteger = 3,
    kReportFloat = 5,
    kReportDate = 7,
    kReportString = 8,
    kReportBoolean = 11,
};

enum ReportSummaryKind : std::uint8_t {
    kSummaryNone = 0,
    kSummaryText = 1,
    kSummarySum = 2,
    kSummaryCount = 3,
    kSummaryMinimum = 4,
    kSummaryMaximum = 5,
    kSummarySumCounted = 6,
};

// An integer or floating value, the values that are summed and formatted as numbers.
bool IsReportNumber(const QVariant &value);

// 0 pads on the right, 1 on the left, 2 centres (the odd blank on the right); a
// text as long as the width or longer comes back unchanged.
QString AlignText(const QString &text, int alignment, int width);

class TReportColumn {
public:
    explicit TReportColumn(std::int16_t valueType);
    virtual ~TReportColumn() = default;

    std::uint8_t SummaryKind = kSummaryNone;
    QVariant Summary;
    std::int64_t Count = 0;
    QString SummaryFormat;
    bool KeepSummaryUnpadded = false;
    QString Caption;
    std::uint8_t CaptionAlignment = 0;
    TTabularReport *Report = nullptr;
    QString DisplayFormat;
    std::int16_t ValueType;
    QVariant Value;
    int Width = 10;
    std::uint8_t Alignment = 0;
    std::function<void(QString &)> OnGetText;
    std::function<void(QVariant &)> OnGetValue;
    QString Name;
    int PixelWidth = 0;
    int LineNo = 1;

    void Accumulate();
    // The unpadded text of the current record (the same as appendText appends).
    void GetText(QString &text);
    // The text padded and cut to the width.
    void GetCellText(QString &text);
    // The same cell appended to the line, `after` (a separator) behind it.
    void AppendCellText(QString &line, QStringView after = {});
    virtual void GetSummaryText(int index, QString &text);
    virtual void GetSummaryCellText(int index, QString &text);
    QString GetCaptionLine(int n) const;
    // Unpadded texts for the canvas; a number longer than the width is all "#".
    QString GetCanvasText();
    QString GetCanvasSummaryText(int index);
    // Every running value back to its start: sums and counts to 0, minimum and
    // maximum to none. A text summary is the report's own and stays.
    virtual void ResetRunningValues();
    // While a report builds its text the regional settings hold still, so a
    // date column may keep a date's text for the next record of the same day;
    // where no hook of the report reads the columns' Values, a field column
    // stores its Value only for its own summary and hooks.
    void BeginText(bool hooksReadValues);
    void EndText();

protected:
    // Whether the report is building its text and no hook of it reads Values.
    bool valuesUnreadByHooks() const { return m_buildingText && !m_hooksReadValues; }
    // Appends the current record's text, unpadded, to `out`; tells whether it
    // was a number. Every cell's text comes from here.
    virtual bool appendText(QString &out);
    // Appends a value's text by the column's type; tells whether it was a number.
    bool appendValue(const QVariant &value, const QString &format, QString &out);
    // Padded and cut to the width; a number that does not fit is all "#".
    QString fitToWidth(const QString &text, bool numeric) const;

private:
    void appendDate(const QVariant &value, const QString &format, QString &out);

    bool m_lastTextNumeric = false;
    bool m_lastSummaryNumeric = false;
    bool m_buildingText = false;
    bool m_hooksReadValues = true;
    // The last date's or date-time's text, while a report builds its text.
    bool m_hasDateText = false;
    bool m_lastWasDay = false;
    QDate m_lastDate;
    QTime m_lastTime;
    QString m_lastDateFormat;
    QString m_lastDateText;
};

class TDataFieldColumn : public TReportColumn {
public:
    TDataFieldColumn(std::int16_t valueType, const QString &fieldName, ReportRows *dataSet);
    ReportRows *DataSet;
    QString FieldName;
    bool FieldExists;
    void LoadValue();

protected:
    bool appendText(QString &out) override;
    // The field's value in the current row.
    const QVariant &fieldValue();

private:
    bool valueRead() const;

    // While a text is built its rows and fields stay: the field's place is
    // found once for each text (by the report's pass number).
    std::uint64_t m_placePass = 0;
    int m_place = -1;
};

class TAutoIncColumn : public TReportColumn {
public:
    TAutoIncColumn();
    void ResetRunningValues() override;

protected:
    bool appendText(QString &out) override;
};

} // namespace wx::core
