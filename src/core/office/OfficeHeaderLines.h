#pragma once
// The office's own identification lines that receipts, documents, vouchers and
// reports print: four header lines (name, address, tax number and the like) and two
// report header lines. They are installation data, kept in "office.ini" in the
// client folder and only read by the program:
//
//     [Office]
//     Header1=Kantor Pod Zegarem s.c.
//     Header2=ul. Długa 5, 00-001 Warszawa
//     Header3=NIP: 526-000-12-46
//     Header4=
//     ReportHeader1=Kantor Pod Zegarem s.c.
//     ReportHeader2=Warszawa, ul. Długa 5
//
// A missing file or key gives empty lines.

#include <QString>

#include <array>

namespace wx::core {

class OfficeHeaderLines {
public:
    static constexpr auto kFileName = "office.ini";
    static constexpr int kHeaderLineCount = 4;
    static constexpr int kReportHeaderLineCount = 2;

    OfficeHeaderLines() = default;
    // Reads the lines from the ini file.
    explicit OfficeHeaderLines(const QString &iniFile);
    // The lines as given (for tests and for an installation that keeps them elsewhere).
    OfficeHeaderLines(const std::array<QString, kHeaderLineCount> &headerLines,
                          const std::array<QString, kReportHeaderLineCount> &reportHeaderLines);

    const std::array<QString, kHeaderLineCount> &HeaderLines() const { return m_headerLines; }
    const std::array<QString, kReportHeaderLineCount> &ReportHeaderLines() const { return m_reportHeaderLines; }

    // The office's tax number: the digits of the first header line that holds "NIP"
    // in any letter case (ExtractNipDigits). Found once and kept; empty, and looked
    // for again next time, while no line holds it.
    QString Nip() const;

private:
    std::array<QString, kHeaderLineCount> m_headerLines;
    std::array<QString, kReportHeaderLineCount> m_reportHeaderLines;
    mutable QString m_nip;
};

// The program's identification lines, read from "office.ini" in the client folder of
// ApplicationSupport() on first use and kept until the program ends.
const OfficeHeaderLines &OfficeIdentification();
// Makes OfficeIdentification() return `instance` (not owned); nullptr goes back to
// the program's own. Returns the instance set before (nullptr for the program's own).
const OfficeHeaderLines *setOfficeIdentification(const OfficeHeaderLines *instance);

} // namespace wx::core
