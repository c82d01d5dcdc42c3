#pragma once
// A text print output that appends every job to a file (UTF-8): one header line
// with the job's settings, then its lines, then an end line.
//
//     --- Print "Tabela kursów" printer="Kasa 1" textMode=1 noFeed=0 feedLines=3 reverseFeed=0 codePage=0
//     ...the lines...
//     --- end
//
// For tests, and for a workstation that keeps its printouts as files.

#include "src/printing/TextPrintOutput.h"

namespace wx::core {

class TextFilePrintSink : public ITextPrintOutput {
public:
    explicit TextFilePrintSink(QString path);

    const QString &Path() const { return m_path; }

    // InOutError when the file cannot be written.
    void Print(const TextPrintJob &job) override;
    void Preview(const TextPrintJob &job) override;

private:
    void append(const QString &what, const TextPrintJob &job);

    QString m_path;
};

} // namespace wx::core
