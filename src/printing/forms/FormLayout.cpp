/*
 * Lays a banded form out on pages in one FormLayoutRun. The run first walks every row to read its
 * group keys, then walks the rows again, printing the changed group headers, the detail bands and
 * the closing group footers for each row, and ends with the summary and the last page footer. Each
 * band is laid out from y 0 and then shifted to the running y of the current page. When a band
 * would reach the footer area, the page gets its footer and a new page starts with its headers.
 * m_row and m_lastRow carry the current row to bands printed by such a break.
 */
#include "src/printing/forms/FormLayout.h"

#include "src/printing/ReportRows.h"
#include "src/printing/forms/BandedForm.h"

#include <QPaintDevice>

namespace wx::printing {

namespace {

// Shifts both the rect and the line of every drawing, whichever one its kind uses.
void translate(QList<FormDrawing> &drawings, qreal dy)
{
    for (FormDrawing &drawing : drawings) {
        drawing.rect.translate(0, dy);
        drawing.line.translate(0, dy);
    }
}

// The group fields' values of every row, read before printing so that a group
// footer prints while its own last row is still the current one.
QList<QVariantList> readGroupKeys(core::ReportRows &rows, const QStringList &fields)
{
    QList<QVariantList> keys;
    // Leaves the rows at their end; run calls first() again before printing.
    for (rows.first(); !rows.atEnd(); rows.next()) {
        QVariantList key;
        for (const QString &field : fields)
            key << rows.value(field);
        keys << key;
    }
    return keys;
}

// The first group level whose value differs between the two rows; the number
// of levels when none does.
qsizetype firstChange(const QVariantList &a, const QVariantList &b)
{
    qsizetype level = 0;
    // Relies on both keys holding one value per group field. For example, keys (N, A) and (N, B)
    // give 1.
    while (level < a.size() && a.at(level) == b.at(level))
        ++level;
    return level;
}

class FormLayoutRun {
public:
    FormLayoutRun(const BandedForm &form, QPaintDevice *device, const QDateTime &printTime)
        : m_form(form)
    {
        m_context.device = device;
        // The vertical logical resolution converts every millimetre measure, the horizontal ones
        // too.
        m_context.dpi = device->logicalDpiY();
        m_context.defaultFont = form.font;
        m_context.printTime = printTime;
        m_context.rows = form.rows;
        m_out.page = form.page;
        m_out.dpi = m_context.dpi;
        const FormPage &page = form.page;
        m_left = m_context.pixels(page.margins.left);
        // Printable width. For example, A4 in landscape with 10 mm margins gives 297 − 10 − 10 =
        // 277 mm, about 1047 px at 96 dpi.
        m_width = m_context.pixels(page.printedWidth() - page.margins.left - page.margins.right);
        m_top = m_context.pixels(page.margins.top);
        // Measured from the paper's top edge. For example, A4 in portrait with a 10 mm bottom
        // margin gives 287 mm.
        m_bottom = m_context.pixels(page.printedHeight() - page.margins.bottom);
        // The page footers' height is summed once; each page's body ends at m_bottom −
        // m_footerHeight.
        for (const FormBand *footer : form.bands(BandKind::PageFooter))
            m_footerHeight += m_context.pixels(footer->height);
    }

    LaidOutForm run()
    {
        // The form's handler runs before any row is read.
        if (m_form.beforePrint)
            m_form.beforePrint();
        core::ReportRows *rows = m_form.rows;
        // Without rows the detail bands print once, as row 0 and as the last row.
        if (!rows) {
            startPage();
            printBands(m_form.bands(BandKind::Detail), 0, true);
            finish();
            return m_out;
        }
        rows->disableControls();
        const QStringList groups = m_form.groupFields();
        const QList<QVariantList> keys = readGroupKeys(*rows, groups);
        // Rows holding no row start no page, so the result has no pages.
        if (!keys.isEmpty()) {
            startPage();
            rows->first();
            for (int row = 0; row < keys.size(); ++row) {
                const bool last = row == keys.size() - 1;
                // Headers print from the first changed level down to the innermost. With groups
                // (region, city), rows (N, A) then (N, B) reprint only the city header. The first
                // row opens every level.
                const qsizetype opened = row == 0 ? 0 : firstChange(keys.at(row - 1), keys.at(row));
                for (qsizetype level = opened; level < groups.size(); ++level)
                    printBands(m_form.groupBands(BandKind::GroupHeader, groups.at(level)), row, last);
                printBands(m_form.bands(BandKind::Detail), row, last);
                // Footers close from the innermost level up to the first level that changes in the
                // next row. For example, (N, A) followed by (N, B) closes only the city group. The
                // last row closes every level.
                const qsizetype closed = last ? 0 : firstChange(keys.at(row), keys.at(row + 1));
                for (qsizetype level = groups.size() - 1; level >= closed; --level)
                    printBands(m_form.groupBands(BandKind::GroupFooter, groups.at(level)), row, last);
                // The summary still sees the last row, as it stands after printing.
                if (!last)
                    rows->next();
            }
            finish();
        }
        rows->enableControls();
        return m_out;
    }

private:
    void finish()
    {
        // The summary and the final page footer take the row state that the last printBands call
        // left.
        printBands(m_form.bands(BandKind::Summary), m_row, m_lastRow);
        finishPage();
    }

    void startPage()
    {
        m_out.pages.append(QList<FormDrawing>());
        // Page numbers count from 1: the number of pages appended so far.
        m_context.page = int(m_out.pages.size());
        m_y = m_top;
        // m_inHeader stops printBand from breaking pages while header bands print.
        m_inHeader = true;
        printBands(m_form.bands(BandKind::PageHeader), m_row, m_lastRow);
        if (m_context.page == 1)
            printBands(m_form.bands(BandKind::Title), m_row, m_lastRow);
        printBands(m_form.bands(BandKind::ColumnHeader), m_row, m_lastRow);
        m_inHeader = false;
        // A band starting at m_bodyTop never breaks the page, even when it is taller than the
        // page.
        m_bodyTop = m_y;
    }

    // The page footer sits at the bottom, whatever room the page has left.
    void finishPage()
    {
        // For example, with m_bottom at 287 mm and a 10 mm footer, the footer starts at 277 mm.
        m_y = m_bottom - m_footerHeight;
        m_inHeader = true;
        printBands(m_form.bands(BandKind::PageFooter), m_row, m_lastRow);
        m_inHeader = false;
    }

    void printBands(const std::vector<const FormBand *> &bands, int row, bool lastRow)
    {
        // Stores the row so that headers and footers printed by a page break inside this call see
        // the same row.
        m_row = row;
        m_lastRow = lastRow;
        for (const FormBand *band : bands)
            printBand(*band);
    }

    void printBand(const FormBand &band)
    {
        BandPrint print{m_context.page, m_row, m_lastRow, band.frame};
        if (band.printWhen && !band.printWhen(print))
            return;
        if (band.beforePrint)
            band.beforePrint(print);
        QList<FormDrawing> drawings;
        // Laid out at y 0, so a page break only changes the offset applied afterwards.
        const qreal height = band.layOut(m_context, print, QPointF(m_left, 0), m_width, drawings);
        // A band taller than an empty page prints there all the same.
        if (!m_inHeader && m_y + height > m_bottom - m_footerHeight && m_y > m_bodyTop) {
            // The page footer, then the next page's headers, print before this band.
            finishPage();
            startPage();
        }
        translate(drawings, m_y);
        m_out.pages.last() << drawings;
        m_y += height;
    }

    const BandedForm &m_form;
    FormContext m_context;
    LaidOutForm m_out;
    qreal m_left = 0;
    qreal m_width = 0;
    qreal m_top = 0;
    qreal m_bottom = 0;
    qreal m_footerHeight = 0;
    qreal m_y = 0;
    qreal m_bodyTop = 0;
    bool m_inHeader = false;
    int m_row = -1;
    bool m_lastRow = false;
};

} // namespace

LaidOutForm layOutForm(const BandedForm &form, QPaintDevice *device, const QDateTime &printTime)
{
    // Lays the form out once for this device; the device must stay alive for the whole call.
    return FormLayoutRun(form, device, printTime).run();
}

} // namespace wx::printing
