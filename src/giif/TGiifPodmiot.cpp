#include "src/giif/TGiifPodmiot.h"

#include "src/giif/GiifError.h"

namespace wx::giif {

namespace {

QDate toDate(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return value.toDate();
}

} // namespace

TGiifPodmiot::TGiifPodmiot(QStringList fieldMap) : m_fieldMap(std::move(fieldMap))
{
    m_fieldMap.sort();
}

QString TGiifPodmiot::FindColumn(const QString &column) const
{
    const QString wanted = column.toLower();
    for (const QString &line : m_fieldMap) {
        const qsizetype equals = line.indexOf(u'=');
        if (line.mid(equals + 1) == wanted)
            return line.left(equals);
    }
    return {};
}

void TGiifPodmiot::LoadFromVariantArray(const QVariantList &source)
{
    if (source.isEmpty() || source.size() % 2 != 0)
        throw GiifError(QStringLiteral("ASource is not valid."));
    for (qsizetype i = 0; i < source.size(); i += 2)
        setMappedColumn(source.at(i).toString(), source.at(i + 1));
}

void TGiifPodmiot::LoadFromVariantArray(const core::NamedRow &source)
{
    QVariantList array;
    array.reserve(source.size() * 2);
    for (const auto &[column, value] : source)
        array << column << value;
    LoadFromVariantArray(array);
}

void TGiifPodmiot::LoadFromQuery(const db::Row &row)
{
    for (const QString &line : std::as_const(m_fieldMap)) {
        const qsizetype equals = line.indexOf(u'=');
        const QString column = line.mid(equals + 1);
        if (row.fields().indexOf(column) >= 0)
            SetPropertyValue(line.left(equals), row.value(column));
    }
}

void TGiifPodmiot::setMappedColumn(const QString &column, const QVariant &value)
{
    const QString property = FindColumn(column);
    if (property.isEmpty())
        throw GiifError(QStringLiteral("Brak mapowanie dla pola ") + column);
    if (!SetPropertyValue(property, value))
        throw GiifError(QStringLiteral("Brak property dla pola ") + column);
}

QVariant TGiifPodmiot::PropertyValue(const QString &name) const
{
    // The lookup only finds where the value is kept; reading it changes nothing.
    const PropertySlot slot = const_cast<TGiifPodmiot *>(this)->FindProperty(name);
    if (auto *id = std::get_if<qint64 *>(&slot))
        return **id;
    if (auto *text = std::get_if<QString *>(&slot))
        return **text;
    if (auto *date = std::get_if<QDate *>(&slot))
        return (*date)->isValid() ? QVariant(**date) : QVariant();
    if (auto *flag = std::get_if<bool *>(&slot))
        return **flag;
    return {};
}

bool TGiifPodmiot::SetPropertyValue(const QString &name, const QVariant &value)
{
    const PropertySlot slot = FindProperty(name);
    if (auto *id = std::get_if<qint64 *>(&slot))
        **id = value.toLongLong();
    else if (auto *text = std::get_if<QString *>(&slot))
        **text = value.toString();
    else if (auto *date = std::get_if<QDate *>(&slot))
        **date = toDate(value);
    else if (auto *flag = std::get_if<bool *>(&slot))
        **flag = value.toBool();
    else
        return false;
    return true;
}

} // namespace wx::giif
