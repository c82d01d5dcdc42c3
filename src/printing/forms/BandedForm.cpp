/*
 * BandedForm only holds the bands, font, page and data source, and answers the queries the output
 * needs. The pages are laid out by the installed form output, which Print and Preview call with
 * the whole form once hasData finds rows. Bands are kept in the order added, and the lookups by
 * kind and group field filter that order.
 */
#include "src/printing/forms/BandedForm.h"

#include "src/printing/ReportRows.h"
#include "src/printing/forms/FormOutput.h"
#include "src/printing/forms/ReportFont.h"

namespace wx::printing {

BandedForm::BandedForm()
    : font(core::reportFont(QStringLiteral("Arial"), 10))
{
}

BandedForm::~BandedForm() = default;

void BandedForm::setFont(const QString &family, qreal pointSize)
{
    font = core::reportFont(family, pointSize);
}

FormBand &BandedForm::addBand(BandKind kind, qreal height)
{
    // The band lives on the heap, so the returned reference stays valid when later additions grow
    // the vector.
    return *m_bands.emplace_back(std::make_unique<FormBand>(kind, height));
}

FormBand &BandedForm::addGroupHeader(const QString &field, qreal height)
{
    return *m_bands.emplace_back(std::make_unique<FormBand>(BandKind::GroupHeader, height, field));
}

FormBand &BandedForm::addGroupFooter(const QString &field, qreal height)
{
    return *m_bands.emplace_back(std::make_unique<FormBand>(BandKind::GroupFooter, height, field));
}

std::vector<const FormBand *> BandedForm::bands(BandKind kind) const
{
    std::vector<const FormBand *> found;
    for (const auto &band : m_bands) {
        if (band->kind() == kind)
            found.push_back(band.get());
    }
    return found;
}

QStringList BandedForm::groupFields() const
{
    QStringList fields;
    for (const auto &band : m_bands) {
        // Fields match without regard to case, and the first spelling seen is kept; a header and a
        // footer on one field give one entry.
        if (!band->groupField().isEmpty() && !fields.contains(band->groupField(), Qt::CaseInsensitive))
            fields << band->groupField();
    }
    return fields;
}

std::vector<const FormBand *> BandedForm::groupBands(BandKind kind, const QString &field) const
{
    std::vector<const FormBand *> found;
    for (const FormBand *band : bands(kind)) {
        if (band->groupField().compare(field, Qt::CaseInsensitive) == 0)
            found.push_back(band);
    }
    return found;
}

bool BandedForm::hasData() const
{
    if (!rows)
        return true;
    // Checking moves the data source to its first row, so hasData leaves the rows rewound.
    rows->first();
    return !rows->atEnd();
}

void BandedForm::Print(const FormPrintSettings &settings)
{
    if (hasData())
        formOutput().print(*this, settings);
}

void BandedForm::Preview(const FormPrintSettings &settings)
{
    if (hasData())
        formOutput().preview(*this, settings);
}

} // namespace wx::printing
