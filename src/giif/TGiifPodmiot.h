#pragma once
// A person reported to GIIF, held in memory: the base of the natural person
// (TGiifFizyczna) and the legal person (TGiifPrawna). Its properties are plain
// public values; the field map ties each property to its table column, so a
// subject can be filled from a row by column names.
//
// Id is the row's ID, 0 for a person not stored yet. Saving a subject with Id 0
// inserts it and leaves the new id here; a caller whose transaction is then
// rolled back puts the previous id back, so the next save inserts again.

#include "platform/db/Row.h"
#include "src/core/sql/ISqlDataHelper.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <variant>

namespace wx::giif {

class TGiifPodmiot {
public:
    virtual ~TGiifPodmiot() = default;

    qint64 Id = 0;

    // "Property=column" lines, sorted.
    const QStringList &FieldMap() const { return m_fieldMap; }
    // The property mapped to the column (compared lower-cased); empty when none is.
    QString FindColumn(const QString &column) const;

    // Alternating column names and values. Throws GiifError for an empty or
    // odd-sized list ("ASource is not valid."), a column without a map line
    // ("Brak mapowanie dla pola " + column) and a mapped property this kind of
    // subject lacks ("Brak property dla pola " + column).
    void LoadFromVariantArray(const QVariantList &source);
    // The same from a row read by name (TSqlDataHelper::SelectNamedRow).
    void LoadFromVariantArray(const core::NamedRow &source);
    // Every mapped property that the row has a field for.
    void LoadFromQuery(const db::Row &row);

    // The person as the transaction window shows it (HTML).
    virtual QString GetHtmlLabel() const = 0;
    // The person in a few lines for printouts.
    virtual QString GetDescription() const = 0;

    // The named property, by the names of the field map; Null for a name the
    // subject lacks.
    QVariant PropertyValue(const QString &name) const;
    // Sets the named property from a value of any convertible type (Null gives
    // an empty text, a null date, 0 or false); false for a name the subject lacks.
    bool SetPropertyValue(const QString &name, const QVariant &value);

protected:
    explicit TGiifPodmiot(QStringList fieldMap);
    TGiifPodmiot(const TGiifPodmiot &) = default;
    TGiifPodmiot &operator=(const TGiifPodmiot &) = default;

    // Where a named property is kept; monostate for a name the subject lacks.
    using PropertySlot = std::variant<std::monostate, qint64 *, QString *, QDate *, bool *>;
    virtual PropertySlot FindProperty(const QString &name) = 0;

private:
    void setMappedColumn(const QString &column, const QVariant &value);

    QStringList m_fieldMap;
};

} // namespace wx::giif
