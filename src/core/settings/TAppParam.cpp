/*
 * Keeps one setting's value together with the text known to be stored and the point that Restore
 * returns to. Load, assign, ClearChanged and Restore move the setting between its changed and
 * stored states as the registry loads and saves it.
 */
#include "src/core/settings/TAppParam.h"

namespace wx::core {

TAppParam::TAppParam(int code, QString name, ParamKind kind, bool local, QVariant defaultValue)
    : m_code(code), m_name(std::move(name)), m_kind(kind), m_local(local), m_default(std::move(defaultValue))
{
    // A default that does not convert becomes the kind's null value, so m_value holds the kind's
    // type from the start.
    if (!m_default.convert(ParamMetaType(m_kind)))
        m_default = QVariant(ParamMetaType(m_kind));
    m_value = m_default;
    m_restoredValue = m_value;
}

QString TAppParam::ValueText() const
{
    return ParamText(m_kind, m_value);
}

bool TAppParam::Changed() const
{
    // With no stored text known, the setting counts as changed, so ForgetStored makes it due for
    // writing.
    return m_fillsMissingRow || !m_storedText || *m_storedText != ValueText();
}

void TAppParam::ClearChanged()
{
    m_storedText = ValueText();
    m_fillsMissingRow = false;
    m_restoredValue = m_value;
    m_restoredFillsMissingRow = false;
}

void TAppParam::Load(const std::optional<QString> &storedText)
{
    if (!storedText) {
        m_value = m_default;
        m_storedText.reset();
        // The restore point keeps the missing-row flag, so after a refused save the row is still
        // inserted, never overwritten, later.
        m_fillsMissingRow = true;
        m_restoredValue = m_value;
        m_restoredFillsMissingRow = true;
        return;
    }
    m_value = ParseParamText(m_kind, *storedText, m_default);
    ClearChanged();
}

void TAppParam::ForgetStored()
{
    m_storedText.reset();
    m_fillsMissingRow = false;
    m_restoredFillsMissingRow = false;
}

void TAppParam::Restore()
{
    m_value = m_restoredValue;
    m_fillsMissingRow = m_restoredFillsMissingRow;
}

void TAppParam::assign(const QVariant &value)
{
    QVariant converted = value;
    if (!converted.convert(ParamMetaType(m_kind)))
        return;
    // Writing back the same value (a settings window stores every control) is no
    // change and keeps a missing row from overwriting another workstation's row.
    if (ParamText(m_kind, converted) == ValueText())
        return;
    m_value = converted;
    m_fillsMissingRow = false;
}

} // namespace wx::core
