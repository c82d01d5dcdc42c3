#pragma once
// A report form of bands, printed in this order: the page header on every
// page, the title on the first page, the column header on every page; then per
// row of the form's data the group headers whose field changed, the detail
// bands and the group footers whose field changes after it; after the last row
// the summary; the page footer at the bottom of every page. Several bands of
// one kind print in the order they were added. A band that does not fit on the
// page goes to the next one. Without a data source the detail prints once; with
// an empty one the form has no data: Print and Preview do nothing.
//
// While the summary prints, the data stays on its last row, so a data field
// there shows the last row's value.
//
// Print and Preview go through the output the window layer installs
// (FormOutput.h).

#include "src/printing/IReportForm.h"
#include "src/printing/forms/FormBand.h"
#include "src/printing/forms/FormGeometry.h"

#include <QFont>

#include <functional>
#include <memory>
#include <vector>

namespace wx::core {
class ReportRows;
}

namespace wx::printing {

class BandedForm : public IReportForm {
public:
    BandedForm();
    ~BandedForm() override;

    FormPage page; // A4 portrait unless set
    QFont font;    // the elements' default font
    // The rows the detail band walks (not owned); none: the detail prints once.
    core::ReportRows *rows = nullptr;
    // Runs before each print or preview: resets running sums.
    std::function<void()> beforePrint;

    // The default font: a monospaced family the system lacks falls back.
    void setFont(const QString &family, qreal pointSize);

    FormBand &addBand(BandKind kind, qreal height);
    // A group on the value of `field`; groups added first are the outer ones.
    FormBand &addGroupHeader(const QString &field, qreal height);
    FormBand &addGroupFooter(const QString &field, qreal height);

    // The bands of a kind in the order added.
    std::vector<const FormBand *> bands(BandKind kind) const;
    // The group fields, outer first.
    QStringList groupFields() const;
    std::vector<const FormBand *> groupBands(BandKind kind, const QString &field) const;

    // False when the data source has no rows.
    bool hasData() const;

    void Print(const FormPrintSettings &settings) override;
    void Preview(const FormPrintSettings &settings) override;

private:
    std::vector<std::unique_ptr<FormBand>> m_bands;
};

} // namespace wx::printing
