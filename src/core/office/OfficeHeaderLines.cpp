/*
 * Loads the office identification lines from an ini file or takes them as given, and finds the tax
 * number in them on demand. It also keeps one program-wide instance: OfficeIdentification() hands
 * out the installed instance when one is set, and otherwise a default read once from the client
 * folder. setOfficeIdentification swaps the installed one.
 */
#include "src/core/office/OfficeHeaderLines.h"

#include "lib/base/IniFile.h"
#include "lib/base/ReplaceableGlobal.h"
#include "lib/base/TApplicationSupport.h"
#include "src/core/office/OfficeNip.h"

namespace wx::core {

namespace {

const QString kSection = QStringLiteral("Office");

constinit ReplaceableGlobal<const OfficeHeaderLines> g_installed; // main thread only

} // namespace

OfficeHeaderLines::OfficeHeaderLines(const QString &iniFile)
{
    const IniFile ini(iniFile);
    // Keys are numbered from 1, so index 0 reads Header1 and index 3 reads Header4.
    for (int i = 0; i < kHeaderLineCount; ++i)
        m_headerLines[i] = ini.readString(kSection, QStringLiteral("Header%1").arg(i + 1));
    for (int i = 0; i < kReportHeaderLineCount; ++i)
        m_reportHeaderLines[i] = ini.readString(kSection, QStringLiteral("ReportHeader%1").arg(i + 1));
}

OfficeHeaderLines::OfficeHeaderLines(const std::array<QString, kHeaderLineCount> &headerLines,
                                             const std::array<QString, kReportHeaderLineCount> &reportHeaderLines)
    : m_headerLines(headerLines), m_reportHeaderLines(reportHeaderLines)
{
}

QString OfficeHeaderLines::Nip() const
{
    if (m_nip.isEmpty()) {
        // Only the first line that holds NIP is tried; if its digits come out empty, later lines
        // are not looked at.
        for (const QString &line : m_headerLines) {
            if (line.contains(QStringLiteral("NIP"), Qt::CaseInsensitive)) {
                m_nip = ExtractNipDigits(line);
                break;
            }
        }
    }
    return m_nip;
}

const OfficeHeaderLines &OfficeIdentification()
{
    return g_installed.orDefault([]() -> const OfficeHeaderLines & {
        static const OfficeHeaderLines fromClientFolder(
            ApplicationSupport().ClientFile(QString::fromLatin1(OfficeHeaderLines::kFileName)));
        return fromClientFolder;
    });
}

const OfficeHeaderLines *setOfficeIdentification(const OfficeHeaderLines *instance)
{
    return g_installed.replace(instance);
}

} // namespace wx::core
