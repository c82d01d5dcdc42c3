#pragma once
// One coded setting of the registry: its code, kind, scope and default, its current
// value, and what the database is known to hold for it.
//
// A setting counts as changed when its value differs from the text last loaded or
// saved. A setting whose row was missing when it was loaded counts as changed too,
// but only to create that row: as long as its value is not changed, saving it
// inserts the row when it is still missing and never overwrites a row that another
// workstation has written meanwhile.
//
// The value last loaded or saved is kept, so that a value whose save was refused
// can be taken back (Restore): the desk never works with a value it could not store.

#include "src/core/settings/ParamValueText.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace wx::core {

class TAppParam {
public:
    // The default is the value held as the kind's type.
    TAppParam(int code, QString name, ParamKind kind, bool local, QVariant defaultValue);

    int Code() const { return m_code; }
    const QString &Name() const { return m_name; }
    ParamKind Kind() const { return m_kind; }
    // Kept under the desk number rather than once for the database.
    bool IsLocal() const { return m_local; }
    const QVariant &Default() const { return m_default; }
    // The current value, held as the kind's type.
    const QVariant &Value() const { return m_value; }
    // The current value as stored in PARAMS.
    QString ValueText() const;

    bool GetAsBoolean() const { return m_value.toBool(); }
    int GetAsInteger() const { return m_value.toInt(); }
    double GetAsFloat() const { return m_value.toDouble(); }
    QString GetAsString() const { return m_value.toString(); }

    // The value is converted to the setting's kind; one that does not convert
    // (text that is no number for a number setting) leaves the setting as it is.
    void SetAsBoolean(bool value) { assign(QVariant(value)); }
    void SetAsInteger(int value) { assign(QVariant(value)); }
    void SetAsFloat(double value) { assign(QVariant(value)); }
    void SetAsString(const QString &value) { assign(QVariant(value)); }

    bool Changed() const;
    // The text last loaded or saved; nothing when the row was missing (or Null)
    // or what it holds is unknown.
    const std::optional<QString> &StoredText() const { return m_storedText; }
    // Only a missing row is to be written: insert it, never overwrite.
    bool FillsMissingRow() const { return m_fillsMissingRow; }
    // The current value counts as stored.
    void ClearChanged();

    // Takes the text read from the database: nothing for a missing row (or a Null
    // value), which gives the default. Text that does not read as the kind gives the
    // default too, and is left in the database until the setting is changed.
    void Load(const std::optional<QString> &storedText);
    // After a failed read: what the row holds is unknown, and the value kept here
    // must not overwrite it, so the value counts as stored.
    void AssumeStored() { ClearChanged(); }
    // After a new desk number: the local row under it is yet to be written.
    void ForgetStored();
    // Takes back the value last loaded or saved, after a save that stored nothing.
    void Restore();

private:
    void assign(const QVariant &value);

    int m_code;
    QString m_name;
    ParamKind m_kind;
    bool m_local;
    QVariant m_default;
    QVariant m_value;
    std::optional<QString> m_storedText; // as last loaded or saved; nothing when unknown
    bool m_fillsMissingRow = false;
    // What Restore takes back.
    QVariant m_restoredValue;
    bool m_restoredFillsMissingRow = false;
};

} // namespace wx::core
