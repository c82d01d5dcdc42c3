#pragma once
// A report of ready text lines: the caller fills Lines and hands the report to a
// print routine (PrintTextReport with the build skipped, or PrintTextDocument).
// Printing and previewing hand the lines with the report's settings to the
// installed text print output.

#include "src/printing/ITextReport.h"
#include "src/printing/TextPrintOutput.h"

#include <QStringList>

#include <utility>

namespace wx::core {

class TextLinesReport : public ITextReport {
public:
    TextLinesReport() = default;
    explicit TextLinesReport(QStringList lines) : m_lines(std::move(lines)) {}

    QStringList &Lines() { return m_lines; }
    const QStringList &Lines() const { return m_lines; }
    const QString &PrinterName() const { return m_printerName; }
    const QString &Title() const { return m_title; }

    // Stores the name as the printer list spells it.
    void SetPrinterName(const QString &name) override;
    void SetTitle(const QString &title) override { m_title = title; }
    void SetNoFeed(bool noFeed) override { m_noFeed = noFeed; }
    void SetFeedLines(int count) override { m_feedLines = count; }
    void SetReverseFeed(int amount) override { m_reverseFeed = amount; }
    void SetTextMode(bool textMode) override { m_textMode = textMode; }

    // The lines are given: there are no parameters to take (std::invalid_argument
    // "TTextLinesReport - niepoprawne parametry") and nothing to build.
    void SetParams(const QVariant &params) override;
    void BuildReport() override {}

    bool HasReportForm() const override { return false; }
    void Print() override;
    void Preview() override;

    // What Print and Preview hand on, with the current printer code page.
    TextPrintJob Job() const;

private:
    QStringList m_lines;
    QString m_printerName;
    QString m_title;
    bool m_textMode = true;
    bool m_noFeed = false;
    int m_feedLines = 0;
    int m_reverseFeed = 0;
};

} // namespace wx::core
