#pragma once
// A banded form over a small memory table, laid out for a 300 dpi image, with
// the Polish regional settings pinned.

#include "platform/db/RowSet.h"
#include "src/printing/RowSetRows.h"
#include "src/printing/forms/BandedForm.h"
#include "src/printing/forms/FormDataField.h"
#include "src/printing/forms/FormLabel.h"
#include "src/printing/forms/FormLayout.h"

#include "support/PinnedRegionalSettings.h"
#include "support/QtPrinters.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace wx::printing {

// A memory table of the given fields, each holding strings unless its value
// type says otherwise.
inline db::RowSet memoryTable(const QList<db::FieldInfo> &fields, const QList<QVariantList> &rows)
{
    db::RowSet table{db::FieldList(fields)};
    for (const QVariantList &row : rows)
        table.appendRow(row);
    return table;
}

class FormFixture : public ::testing::Test {
protected:
    PinnedRegionalSettings polish;
    QImage device = imageAt(300);
    BandedForm form;
    std::unique_ptr<core::RowSetRows> rows;
    QDateTime printTime{QDate(2026, 3, 5), QTime(14, 7, 9)};

    static QImage imageAt(int dpi)
    {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        return image;
    }

    void setRows(db::RowSet table)
    {
        rows = std::make_unique<core::RowSetRows>(std::move(table));
        form.rows = rows.get();
    }

    FormLabel &label(FormBand &band, const QString &caption, FormBox box = {0, 0, 60, 5})
    {
        FormLabel &added = band.add<FormLabel>(box);
        added.caption = caption;
        return added;
    }

    FormDataField &field(FormBand &band, const QString &name, const QString &format = {}, FormBox box = {0, 0, 60, 5})
    {
        FormDataField &added = band.add<FormDataField>(box);
        added.field = name;
        added.format = format;
        return added;
    }

    LaidOutForm layOut() { return layOutForm(form, &device, printTime); }
};

} // namespace wx::printing
