#pragma once
// A band of a report form: a strip across the page holding elements, printed
// where its kind says (see BandedForm.h). Before each print of the band its
// condition decides whether it prints at all; then its before-print handler
// computes what the elements show (running sums, texts) and may drop frame
// lines of this print.

#include "src/printing/forms/FormElement.h"

#include <functional>
#include <memory>
#include <vector>

namespace wx::printing {

enum class BandKind { PageHeader, Title, ColumnHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

struct BandFrame {
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;
    qreal penWidth = 0.2; // millimetres
};

// One print of a band, as its handlers see it.
struct BandPrint {
    int page = 1;
    int row = -1;         // the data row it prints with, from 0; -1 before and without rows
    bool lastRow = false; // it prints with the last data row
    BandFrame frame;      // this print's frame lines, the band's own to begin with
};

class FormBand {
public:
    FormBand(BandKind kind, qreal height, QString groupField = {});

    BandKind kind() const { return m_kind; }
    const QString &groupField() const { return m_groupField; }

    qreal height; // millimetres; the band grows when an element needs more
    BandFrame frame;
    std::function<bool(const BandPrint &print)> printWhen; // none: always
    std::function<void(BandPrint &print)> beforePrint;

    // Adds an element of type T at `box`; the band owns it.
    template <typename T>
    T &add(FormBox box)
    {
        auto element = std::make_unique<T>();
        element->box = box;
        T &added = *element;
        m_elements.push_back(std::move(element));
        return added;
    }

    // Lays the band out with its top-left corner at `origin`, `width` pixels
    // wide; returns its height in pixels.
    qreal layOut(const FormContext &context, const BandPrint &print, QPointF origin, qreal width,
                 QList<FormDrawing> &out) const;

private:
    BandKind m_kind;
    QString m_groupField;
    std::vector<std::unique_ptr<FormElement>> m_elements;
};

} // namespace wx::printing
