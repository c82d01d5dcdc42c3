#pragma once
// One shared editor of the windows' grids and forms, described without a widget:
// what kind of editor it is, how it shows its value, and for the choice editors
// the values they offer. A window builds its own editor from the description.

#include "platform/db/RowSet.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace wx::datamod {

// One entry of an image combo: the stored value and its caption (empty when the
// entry shows its picture only).
struct ComboItem {
    QVariant value;
    QString caption;
};

struct EditorItem {
    enum class Kind { Money, Date, ImageCombo, Lookup };

    Kind kind = Kind::Money;
    // Money and date editors: the display format, in the formats' own notation.
    QString displayFormat;
    // Money editors: decimal places kept; -1 for the editor's default.
    int decimals = -1;
    // Money editors: right-aligned while editing too; invalid input refused.
    bool alignWhileEditing = false;
    bool refuseInvalid = false;
    // Date editors.
    bool clearOnDelete = false;
    bool maskInput = false;
    bool weekNumbers = false;
    // Image combos: the entries, and whether the captions are hidden.
    QList<ComboItem> items;
    bool picturesOnly = false;
    // Lookups: the table (not owned; nullptr until its user fills one), its key
    // field and the field shown.
    const db::RowSet *lookup = nullptr;
    QString keyField;
    QString listField;
    bool readOnly = false;

    // The caption of an image combo entry or the shown field of a lookup row for
    // the value; empty when nothing matches.
    QString textOf(const QVariant &value) const;
};

} // namespace wx::datamod
