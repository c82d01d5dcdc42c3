/*
 * Checks that the painter-based report canvas draws a tabular report's texts in order and breaks
 * it into pages. It prints onto a recording device whose short pages force page breaks. The
 * recording engine keeps each text item and how low it reaches, and the device adds a marker line
 * for each new page, so the whole printout can be compared as one list. The same print into a PDF
 * writer with a matching page size must give four pages. A separate test checks how the report
 * font falls back when a monospaced family is missing.
 */
#include "src/printing/ui/PainterReportCanvas.h"

#include "printing/TabularReportFixture.h"

#include <QFile>
#include <QPagedPaintDevice>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wx::core;

namespace {

// Writes down the texts painted and the page breaks, one line each.
class RecordingEngine : public QPaintEngine {
public:
    // Texts in drawing order, with a "(new page)" marker pushed by the device between pages.
    QStringList drawn;
    // For each text, its baseline y plus its descent: the lowest pixel the glyphs can reach,
    // checked against the page height.
    QList<qreal> textBottoms;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    // Pixmaps and lines are dropped on purpose: the test compares only text and page breaks.
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawLines(const QLineF *, int) override {}
    void drawLines(const QLine *, int) override {}
    void drawTextItem(const QPointF &at, const QTextItem &item) override
    {
        drawn << item.text();
        textBottoms << at.y() + item.descent();
    }
    Type type() const override { return User; }
};

// A short page of 300 dpi, so the report takes more than one.
class RecordingDevice : public QPagedPaintDevice {
public:
    // No page size object is passed, so the page geometry comes only from metric() below.
    RecordingDevice() : QPagedPaintDevice(nullptr) {}
    RecordingEngine engine;

    // The comma operator appends the marker and then yields true, so the painter goes on to the
    // next page.
    bool newPage() override { return engine.drawn << QStringLiteral("(new page)"), true; }
    // The signature is const but the engine is a plain member, so constness is cast away to hand
    // out a writable engine.
    QPaintEngine *paintEngine() const override { return const_cast<RecordingEngine *>(&engine); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        // At 300 dpi, 2480 px is about 8.27 in, or 210 mm wide.
        case PdmWidth: return 2480;
        // At 300 dpi, 600 px is 2 in, or 50.8 mm tall (reported as 51 in whole millimetres), so
        // only a few report lines fit on each page.
        case PdmHeight: return 600;
        case PdmWidthMM: return 210;
        case PdmHeightMM: return 51;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 300;
        case PdmDepth: return 32;
        case PdmNumColors: return INT_MAX;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }
};

class PainterReportCanvasTest : public TabularReportText {
protected:
    void print(QPagedPaintDevice *device)
    {
        // Adds two rows to the fixture's rows. The NOK amount 12345678.9 is too wide for its
        // column after the columns are fitted.
        rows.rows << QMap<QString, QVariant>{{"WALUTA", QStringLiteral("GBP")}, {"KWOTA", 5.0}}
                  << QMap<QString, QVariant>{{"WALUTA", QStringLiteral("NOK")}, {"KWOTA", 12345678.9}};
        PainterReportCanvas canvas(device, reportFont(QStringLiteral("Courier New"), 10));
        // The canvas is a local of this method, so the pointer is cleared after printing to leave
        // the report holding nothing dangling.
        report.Printer = &canvas;
        report.LeftMargin = 0.5;
        report.RightMargin = 0.5;
        FitColumnsToPage(report);
        report.Print(QStringLiteral("Obroty"));
        report.Printer = nullptr;
    }
};

TEST(ReportFont, AMissingMonospacedFamilyFallsBackToDejaVuSansMonoAndOthersStay)
{
    // Courier New is expected to resolve to DejaVu Sans Mono, while a proportional family keeps
    // its own name; the fallback must still be fixed-pitch.
    EXPECT_EQ(reportFont(QStringLiteral("Courier New"), 10).family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(reportFont(QStringLiteral("DejaVu Sans"), 10).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_TRUE(QFontInfo(reportFont(QStringLiteral("Courier New"), 10)).fixedPitch());
}

TEST_F(PainterReportCanvasTest, PaintsTheTextsInOrderWithThePageBreaks)
{
    RecordingDevice device;
    print(&device);
    const auto head = [](int page) {
        // The heading repeated at the top of each page, with only the page number changing.
        return QStringLiteral("Kantor Ala|ul. Długa 1|Strona %1|OBROTY|Lp|Waluta|Kwota|sprzedaży|Ile|").arg(page);
    };
    // Every piece but the last ends with '|', so the split gives no empty entry. The NOK amount
    // and the total after "Razem" are expected as runs of '#'. The last line appears alone on page
    // four.
    const QStringList expected = (head(1) + QStringLiteral("1|USD|1,234.50|2|EUR nowe|100.00|(new page)|") + head(2)
                                  + QStringLiteral("3|CHF|4|GBP|5.00|(new page)|") + head(3)
                                  + QStringLiteral("5|NOK|##########|Razem|##########|4|(new page)|") + head(4) + QStringLiteral("Koniec      Ala"))
                                     .split(u'|');
    // Joining into one std::string lets gtest print a readable line-by-line difference when the
    // texts disagree.
    EXPECT_EQ(device.engine.drawn.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    for (qreal bottom : device.engine.textBottoms)
        EXPECT_LE(bottom, device.height());
}

TEST_F(PainterReportCanvasTest, PrintsAPdfFileWithAPageForEveryPageOfTheReport)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("obroty.pdf"));
    {
        QPdfWriter writer(path);
        writer.setResolution(300);
        // A page of 210 × 50.8 mm at 300 dpi is 2480 × 600 px, the same as the recording device,
        // so the layout and the page count match the previous test.
        writer.setPageSize(QPageSize(QSizeF(210, 50.8), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF());
        // The writer is destroyed at the end of this block, before the file is opened below.
        print(&writer);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF-"));
    // The negative lookahead counts page objects but skips the "/Pages" tree node.
    const auto pages = QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)")).globalMatch(QString::fromLatin1(pdf));
    int count = 0;
    for (auto it = pages; it.hasNext(); it.next())
        ++count;
    EXPECT_EQ(count, 4);
}

} // namespace
