/*
 * Collects one line for each caption in a shown window that is narrower than its text needs.
 * CaptionsCutShort checks the window title, then walks every visible descendant and dispatches
 * labels, buttons and header views to their own check. Each check compares a needed size (a size
 * hint, heightForWidth, a font advance or a section size hint) with the size the widget has, and
 * describe formats the line. Horizontal header sections are measured only inside the viewport by
 * visibleWidth, so a caption scrolled out of sight counts as cut. GridCaptionsCutShort runs the
 * header checks alone.
 */
#include "CaptionFit.h"

#include "lib/widgets/BandedHeaderView.h"
#include "lib/widgets/WindowTitleWidth.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// The widget is named by its objectName, or by its class name when that is empty. A label called
// "total" with text "Sum" gives: total "Sum": needs 80, has 60.
QString describe(const QWidget &widget, const QString &text, int needed, int has)
{
    return QStringLiteral("%1 \"%2\": needs %3, has %4")
        .arg(widget.objectName().isEmpty() ? QString::fromLatin1(widget.metaObject()->className()) : widget.objectName(),
             text)
        .arg(needed)
        .arg(has);
}

void checkLabel(const QLabel &label, QStringList &cut)
{
    // A label showing a pixmap shows no text, so it has no caption to cut.
    if (label.text().isEmpty() || !label.pixmap().isNull())
        return;
    // A wrapping label keeps its width and grows downward, so its check is the height its text
    // needs at its current width.
    if (label.wordWrap()) {
        const int needed = label.heightForWidth(label.width());
        if (needed > label.height())
            cut << describe(label, label.text(), needed, label.height()) + QStringLiteral(" (height)");
        return;
    }
    if (label.sizeHint().width() > label.width())
        cut << describe(label, label.text(), label.sizeHint().width(), label.width());
}

void checkButton(const QAbstractButton &button, QStringList &cut)
{
    if (button.text().isEmpty())
        return;
    if (button.sizeHint().width() > button.width())
        cut << describe(button, button.text(), button.sizeHint().width(), button.width());
}

// The part of the section inside the header's viewport, the only part that can be
// read without scrolling; the whole section when the window fills the screen's
// width and so could not have made room for more.
int visibleWidth(const QHeaderView &header, int section)
{
    if (header.isSectionHidden(section))
        return 0;
    const QWidget &window = *header.window();
    // A window as wide as the screen's available area could not grow, so each visible section
    // counts whole. A window without a screen is clipped like any other.
    if (window.screen() && window.frameGeometry().width() >= window.screen()->availableGeometry().width())
        return header.sectionSize(section);
    const int left = header.sectionViewportPosition(section);
    const int right = left + header.sectionSize(section);
    // The section is clipped to the viewport's span from 0 to its width. With a viewport 200 wide,
    // a section at -30 of size 100 has 70 visible; one at 180 has 20; one at 250 has 0.
    return std::max(0, std::min(right, header.viewport()->width()) - std::max(left, 0));
}

// A band's caption spans its columns together.
void checkBands(const wx::BandedHeaderView &header, QStringList &cut)
{
    // A band's room is the sum of its columns' visible widths. A band with no visible width at
    // all, being hidden or scrolled away, is not reported.
    for (const wx::BandedHeaderView::Band &band : header.bands()) {
        int has = 0;
        for (int column = band.firstColumn; column < band.firstColumn + band.columnCount; ++column)
            has += visibleWidth(header, column);
        const int needed = header.fontMetrics().horizontalAdvance(band.caption);
        if (has > 0 && needed > has)
            cut << describe(header, band.caption, needed, has) + QStringLiteral(" (band)");
    }
}

void checkHeader(const QHeaderView &header, QStringList &cut)
{
    // A banded header gets its band check first and then the ordinary section check below, like
    // any header.
    if (const auto *banded = qobject_cast<const wx::BandedHeaderView *>(&header))
        checkBands(*banded, cut);
    const QAbstractItemModel *model = header.model();
    if (!model)
        return;
    for (int section = 0; section < header.count(); ++section) {
        if (header.isSectionHidden(section))
            continue;
        const QString text = model->headerData(section, header.orientation(), Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        // A horizontal section is measured by its visible width, while a vertical header's
        // sections all share the header's own width.
        const int needed = header.sectionSizeHint(section);
        const int has = header.orientation() == Qt::Horizontal ? visibleWidth(header, section) : header.width();
        if (needed > has)
            cut << describe(header, text, needed, has);
    }
}

} // namespace

QStringList CaptionsCutShort(const QWidget &window)
{
    QStringList cut;
    const int titleNeeds = wx::WindowTitleWidth(window);
    if (titleNeeds > window.width())
        cut << describe(window, window.windowTitle(), titleNeeds, window.width()) + QStringLiteral(" (title)");
    // findChildren returns descendants at every depth. isVisible leaves out widgets that are
    // hidden themselves or sit under a hidden parent, and the cast chain checks each widget as one
    // kind only.
    for (const QWidget *widget : window.findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            checkLabel(*label, cut);
        else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
            checkButton(*button, cut);
        else if (const auto *header = qobject_cast<const QHeaderView *>(widget))
            checkHeader(*header, cut);
    }
    return cut;
}

QStringList GridCaptionsCutShort(const QWidget &window)
{
    QStringList cut;
    // Only visible horizontal headers are checked, which means column captions and their bands;
    // row headers are skipped.
    for (const QHeaderView *header : window.findChildren<QHeaderView *>()) {
        if (header->isVisible() && header->orientation() == Qt::Horizontal)
            checkHeader(*header, cut);
    }
    return cut;
}
