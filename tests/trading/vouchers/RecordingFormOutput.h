/*
 * Installs itself as the current form output when constructed, keeping whatever setFormOutput
 * returned, and puts that back when destroyed, so instances must end in reverse order of creation.
 * Each print or preview call lays the form out against a 300 dpi image and appends the layout, its
 * text list, the settings and the preview flag to forms, in call order. Tests read and clear forms
 * directly.
 */
#pragma once
// A form output that lays each printed or previewed form out for a 300 dpi
// image and keeps its texts and print settings, installed for its lifetime.

#include "src/printing/forms/BandedForm.h"
#include "src/printing/forms/FormLayout.h"
#include "src/printing/forms/FormOutput.h"

#include <QImage>

struct RecordedForm {
    bool preview = false;
    wx::printing::FormPrintSettings settings;
    wx::printing::LaidOutForm laidOut;
    QStringList texts;
};

class RecordingFormOutput : public wx::printing::IFormOutput {
public:
    RecordingFormOutput() : m_previous(wx::printing::setFormOutput(this))
    {
        // 300 dots per inch over 0.0254 metres per inch is about 11811.02 dots per metre, which
        // qRound makes 11811.
        m_device.setDotsPerMeterX(qRound(300 / 0.0254));
        m_device.setDotsPerMeterY(qRound(300 / 0.0254));
    }
    ~RecordingFormOutput() override { wx::printing::setFormOutput(m_previous); }
    RecordingFormOutput(const RecordingFormOutput &) = delete;
    RecordingFormOutput &operator=(const RecordingFormOutput &) = delete;

    void print(const wx::printing::BandedForm &form, const wx::printing::FormPrintSettings &settings) override
    {
        record(form, settings, false);
    }
    void preview(const wx::printing::BandedForm &form, const wx::printing::FormPrintSettings &settings) override
    {
        record(form, settings, true);
    }

    QList<RecordedForm> forms;

private:
    void record(const wx::printing::BandedForm &form, const wx::printing::FormPrintSettings &settings, bool preview)
    {
        RecordedForm recorded{preview, settings, wx::printing::layOutForm(form, &m_device), {}};
        recorded.texts = recorded.laidOut.textList();
        forms << recorded;
    }

    // The layout device: one pixel in size, with only its resolution set by the constructor.
    QImage m_device{1, 1, QImage::Format_RGB32};
    wx::printing::IFormOutput *m_previous;
};
