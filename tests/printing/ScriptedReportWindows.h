/*
 * Stands in for the report's window services and logs what was asked of them. Construction
 * installs the object and keeps the services it replaced; destruction reinstalls them, so copying
 * is deleted to keep that a single exchange. The progress windows and canvases it hands out hold a
 * reference back to it. A progress writes its steps, hiding and closing into `events`. A canvas is
 * sized to `pageHeight` and copies what it recorded into `drawn` when destroyed, so `drawn` shows
 * the last finished canvas. These objects must not outlive their owner.
 */
#pragma once
// The report's window services of a test, installed for the object's lifetime:
// it writes down what the report asked of the windows, answers the
// paper-reverse prompt as scripted and draws on a recording canvas.

#include "RecordingCanvas.h"
#include "src/printing/ReportWindowServices.h"

#include <QStringList>

class ScriptedReportWindows : public wx::printing::IReportWindowServices {
public:
    ScriptedReportWindows() : m_previous(wx::printing::setReportWindowServices(this)) {}
    ~ScriptedReportWindows() override { wx::printing::setReportWindowServices(m_previous); }
    ScriptedReportWindows(const ScriptedReportWindows &) = delete;
    ScriptedReportWindows &operator=(const ScriptedReportWindows &) = delete;

    std::unique_ptr<wx::printing::IPrintProgress> ShowPrintProgress() override
    {
        events << QStringLiteral("progress");
        return std::make_unique<Progress>(*this);
    }
    bool AskPaperReverse() override
    {
        events << QStringLiteral("reverse?");
        // Records the question, then returns `reverseAnswer`, which is true unless a test changes
        // it.
        return reverseAnswer;
    }
    std::unique_ptr<wx::core::ReportCanvas> OpenPrinterCanvas(const wx::printing::PrinterPage &page) override
    {
        events << QStringLiteral("canvas");
        // Every requested page is kept in order, so tests can check the printer name, font and
        // orientation of each print.
        pages << page;
        auto canvas = std::make_unique<Canvas>(*this);
        canvas->height = pageHeight;
        return canvas;
    }
    void ShowReportPreview(wx::printing::TDefaultReport &) override { events << QStringLiteral("preview"); }
    void ShowPrinterSetup() override { events << QStringLiteral("printer setup"); }

    bool reverseAnswer = true;
    int pageHeight = RecordingCanvas::kHeight;
    QStringList events;  // "progress", "step", "progress hidden", "progress closed", ...
    QStringList drawn;   // what the last canvas recorded
    QList<wx::printing::PrinterPage> pages;

private:
    class Progress : public wx::printing::IPrintProgress {
    public:
        explicit Progress(ScriptedReportWindows &owner) : m_owner(owner) {}
        ~Progress() override { m_owner.events << QStringLiteral("progress closed"); }
        void Step() override { m_owner.events << QStringLiteral("step"); }
        void Hide() override { m_owner.events << QStringLiteral("progress hidden"); }

    private:
        ScriptedReportWindows &m_owner;
    };
    class Canvas : public RecordingCanvas {
    public:
        explicit Canvas(ScriptedReportWindows &owner) : m_owner(owner) {}
        // Because the copy happens on destruction, `drawn` is only updated once the report has
        // released the canvas.
        ~Canvas() override { m_owner.drawn = drawn; }

    private:
        ScriptedReportWindows &m_owner;
    };

    wx::printing::IReportWindowServices *m_previous;
};
