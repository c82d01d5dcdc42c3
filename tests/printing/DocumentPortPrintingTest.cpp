/*
 * Tests PrintDocumentLines as the program calls it, with port, code page, reverse feed and
 * system-printer choice read from TAppParams. The lines reach a pseudo-terminal, the
 * system-printer callback, or a scripted report window. SetUp points the port setting at the
 * pseudo-terminal, with code page 3, no reverse feed and the system printer off. Each test changes
 * single parameters after that.
 */
#include "src/printing/DocumentPortPrinting.h"

#include "PseudoTerminal.h"
#include "ScopedPrinterList.h"
#include "ScriptedReportWindows.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::printing;

namespace {

class DocumentPortPrinting : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The terminal's path becomes the port setting, so without it nothing here can run.
        ASSERT_FALSE(m_terminal.terminalPath().isEmpty());
        m_params.Param(core::param::kTextPrinterPort).SetAsString(m_terminal.terminalPath());
        m_params.Param(core::param::kDocumentCodePage).SetAsInteger(3);
        m_params.Param(core::param::kDocumentReverseFeed).SetAsInteger(0);
        m_params.Param(core::param::kUseWindowsPrinter).SetAsBoolean(false);
    }
    void print()
    {
        PrintDocumentLines(m_params, m_lines, [this](const QStringList &lines, const QString &) { m_systemLines = lines; },
                           DocumentSwitches {}, m_appDir.path());
    }

    TemporaryAppLog m_log;
    ScriptedMessages m_messages;
    QTemporaryDir m_appDir;
    // Built from m_appDir's path, so m_appDir must be declared before it: members are initialized
    // in declaration order.
    core::TAppParams m_params {m_appDir.path()};
    PseudoTerminal m_terminal;
    const QStringList m_lines {QStringLiteral("Dowód sprzedaży"), QStringLiteral("═══ ─── Łódź")};
    QStringList m_systemLines;
};

TEST_F(DocumentPortPrinting, TheLinesReachThePortOfTheSettingInItsCodePage)
{
    print();
    // The expected bytes come from documentPortBytes with the same code page, so the test checks
    // the path to the port, not the encoding.
    const QByteArray expected = documentPortBytes(m_lines, 3);
    EXPECT_EQ(m_terminal.read(expected.size()), expected);
    EXPECT_TRUE(m_systemLines.isEmpty());
    EXPECT_EQ(m_messages.count(), 0);
}

TEST_F(DocumentPortPrinting, TheSystemPrinterSettingBypassesThePort)
{
    m_params.Param(core::param::kUseWindowsPrinter).SetAsBoolean(true);
    print();
    EXPECT_EQ(m_systemLines, m_lines);
}

TEST_F(DocumentPortPrinting, AMissingPortIsReportedWithTheSettingsName)
{
    // No device has this name, so the opening fails and the message carries the setting's name
    // with a colon.
    m_params.Param(core::param::kTextPrinterPort).SetAsString(QStringLiteral("COM9"));
    print();
    ASSERT_EQ(m_messages.count(), 1);
    EXPECT_EQ(m_messages.last().text, QStringLiteral("Nie mogę otworzyć portu drukarki COM9:!"));
}

// The program's own system-printer path: a report of the lines on the document
// printer, drawn on it here (setting 90), with no paper reverse after it.
TEST_F(DocumentPortPrinting, TheSystemPrinterPathPrintsTheLinesAsAReportOnTheDocumentPrinter)
{
    ScopedPrinterList printers{{QStringLiteral("Paragony")}, QStringLiteral("Paragony")};
    ScriptedReportWindows windows;
    windows.pageHeight = 1000;
    m_params.Param(core::param::kUseWindowsPrinter).SetAsBoolean(true);
    // Set in lowercase while the printer list has "Paragony", so the page's printer name shows the
    // setting matched it regardless of letter case.
    m_params.Param(core::param::kDocumentPrinter).SetAsString(QStringLiteral("paragony"));
    m_params.Param(core::param::kLegacyReceiptFlag90).SetAsBoolean(true);
    m_params.Param(core::param::kDocumentReverseFeed).SetAsInteger(600);
    // Called without a callback or folder, so the program's own system-printer path draws the
    // report.
    PrintDocumentLines(m_params, m_lines);
    ASSERT_EQ(windows.pages.size(), 1);
    EXPECT_EQ(windows.pages[0].printerName, QStringLiteral("Paragony"));
    // Each line is drawn at x 100, the second 9 units below the first, between begin and end of
    // one titled document.
    EXPECT_EQ(windows.drawn, QStringList({"begin \"Wydruk dokumentu\"", "text 100,100 Dowód sprzedaży",
                                          "text 100,109 ═══ ─── Łódź", "end"}));
    // The reverse feed of 600 is set, yet no reverse prompt happens on this path.
    EXPECT_FALSE(windows.events.contains(QStringLiteral("reverse?")));
}

} // namespace
