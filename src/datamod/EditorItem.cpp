#include "src/datamod/EditorItem.h"

namespace wx::datamod {

QString EditorItem::textOf(const QVariant &value) const
{
    if (kind == Kind::ImageCombo) {
        for (const ComboItem &item : items) {
            if (item.value == value)
                return item.caption;
        }
        return {};
    }
    if (kind != Kind::Lookup || !lookup || value.isNull())
        return {};
    const int row = lookup->locate(keyField, value);
    return row < 0 ? QString() : lookup->value(row, listField).toString();
}

} // namespace wx::datamod
