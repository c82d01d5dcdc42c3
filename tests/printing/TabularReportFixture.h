/*
 * RowsInMemory serves ReportRows from a list of maps with an index cursor, and its field layouts
 * come from a separate map. TabularReportText builds a TTabularReport over those rows with Polish
 * regional settings pinned. It adds an auto-numbered column, a text field, a summed amount and a
 * count, plus header, footer and trailer macros. text() renders one pass through BuildText as
 * UTF-8 for byte comparison with golden files. Members are declared in construction order:
 * settings first, then rows, then the report that takes their address.
 */
#pragma once
// A small tabular report over three rows in memory: running numbers, a text
// column, a sum and a count, header and footer lines with macros.

#include "src/printing/ReportRows.h"
#include "src/printing/TabularReport.h"

#include "support/PinnedRegionalSettings.h"

#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

namespace wx::core {

// Rows held in memory, each a map of field values.
class RowsInMemory : public ReportRows {
public:
    QList<QMap<QString, QVariant>> rows;
    QMap<QString, ReportFieldLayout> fields;
    // The cursor index, which first() resets to 0 and next() advances by one.
    qsizetype at = 0;

    QString name() const override { return QStringLiteral("Q"); }
    bool isOpen() const override { return true; }
    void first() override { at = 0; }
    void next() override { ++at; }
    // An empty list is at its end straight away, so a report over it prints no records.
    bool atEnd() const override { return at >= rows.size(); }
    // Presence is decided by the layout map, not by the row maps.
    bool hasField(const QString &field) const override { return fields.contains(field); }
    // QList::value returns an empty map past the end, so reading beyond the last row gives an
    // invalid QVariant.
    QVariant value(const QString &field) const override { return rows.value(at).value(field); }
    ReportFieldLayout layout(const QString &field) const override { return fields.value(field); }
};

inline QByteArray golden(const char *name)
{
    QFile file(QStringLiteral(WX_SOURCE_DIR "/tests/printing/golden/") + QLatin1String(name));
    // A missing file yields a placeholder text, so the comparison fails and shows that text.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing golden file)");
}

class TabularReportText : public ::testing::Test {
protected:
    PinnedRegionalSettings polish;
    RowsInMemory rows;
    TTabularReport report{&rows};

    void SetUp() override
    {
        rows.fields = {{"WALUTA", {QStringLiteral("Waluta"), 0, 6}},
                       {"KWOTA", {QStringLiteral("Kwota|sprzedaży"), 1, 10}}};
        // The second row holds a CR LF inside its text and the third has a null amount.
        rows.rows = {{{"WALUTA", QStringLiteral("USD")}, {"KWOTA", 1234.5}},
                     {{"WALUTA", QStringLiteral("EUR\r\nnowe")}, {"KWOTA", 99.999}},
                     {{"WALUTA", QStringLiteral("CHF")}, {"KWOTA", QVariant()}}};
        auto *number = report.AddCustomColumn(std::make_unique<TAutoIncColumn>());
        number->Caption = QStringLiteral("Lp");
        number->Width = 3;
        number->Alignment = 1;
        // With kSummaryText, the number column shows the fixed text "Razem" on the summary line.
        number->SummaryKind = kSummaryText;
        number->Summary = QStringLiteral("Razem");
        report.AddFieldColumn(kReportString, &rows, QStringLiteral("WALUTA"));
        auto *amount = report.AddFieldColumn(kReportFloat, &rows, QStringLiteral("KWOTA"));
        amount->DisplayFormat = QStringLiteral("#,##0.00");
        amount->SummaryFormat = QStringLiteral("#,##0.00");
        amount->SummaryKind = kSummarySum;
        // A second column over KWOTA counts records, and its hook empties the text handed to it.
        auto *count = report.AddFieldColumn(kReportFloat, &rows, QStringLiteral("KWOTA"));
        count->Caption = QStringLiteral("Ile");
        count->Width = 4;
        count->Alignment = 1;
        count->SummaryKind = kSummaryCount;
        count->OnGetText = [](QString &text) { text.clear(); };
        report.CaptionLines = 2;
        report.LeftMargin = 1.6;
        report.HeaderLeft = {QStringLiteral("Kantor %NAZWA%"), QStringLiteral("ul. Długa 1")};
        report.HeaderRight = {QStringLiteral("Strona %PAGENO%")};
        report.HeaderCenter = {QStringLiteral("OBROTY")};
        // The footer macro is written in lower case with right alignment and width 8.
        report.Footer = {QStringLiteral("Koniec %nazwa:R:8%")};
        // The trailer holds a macro that no hook answers.
        report.Trailer = {QStringLiteral("%NIEZNANE% zostaje")};
        // The hook fills only %NAZWA% and leaves the value untouched for every other name.
        report.OnMacro = [](const QString &name, QString &value) {
            if (name == u"%NAZWA%")
                value = QStringLiteral("Ala");
        };
    }

    QByteArray text()
    {
        QString out;
        report.BuildText(out);
        return out.toUtf8();
    }
};

} // namespace wx::core
