/*
 * Keeps setting codes with their values in the order given, copied from TAppParams. It lets the
 * window read and change them, and writes them back converted to each setting's kind.
 */
#include "src/core/options/SettingsDraft.h"

#include "src/core/settings/TAppParams.h"

#include <stdexcept>

namespace wx::core {

SettingsDraft::SettingsDraft(const TAppParams &params, std::span<const int> codes)
{
    m_values.reserve(codes.size());
    for (const int code : codes)
        m_values.emplace_back(code, params.Param(code).Value());
}

const QVariant *SettingsDraft::find(int code) const
{
    // A linear search; with a code given twice, the first entry is the one read and set.
    for (const auto &[held, value] : m_values)
        if (held == code)
            return &value;
    return nullptr;
}

QVariant SettingsDraft::Value(int code) const
{
    const QVariant *value = find(code);
    // A code not held gives an invalid QVariant, so Boolean reads false, Integer reads 0 and Text
    // reads empty.
    return value ? *value : QVariant();
}

void SettingsDraft::Set(int code, const QVariant &value)
{
    QVariant *held = const_cast<QVariant *>(find(code));
    if (!held)
        throw std::out_of_range(QStringLiteral("The settings window holds no setting %1").arg(code).toStdString());
    *held = value;
}

std::vector<int> SettingsDraft::Codes(const std::function<bool(int)> &skip) const
{
    std::vector<int> codes;
    for (const auto &[code, value] : m_values)
        if (!skip || !skip(code))
            codes.push_back(code);
    return codes;
}

void SettingsDraft::ApplyTo(TAppParams &params, const std::function<bool(int)> &skip) const
{
    for (const auto &[code, value] : m_values) {
        if (skip && skip(code))
            continue;
        TAppParam &setting = params.Param(code);
        // The conversion follows the setting's kind, not the QVariant's type: the text "12" stored
        // into an integer setting becomes 12, and text that is no number becomes 0.
        switch (setting.Kind()) {
        case ParamKind::Boolean:
            setting.SetAsBoolean(value.toBool());
            break;
        case ParamKind::Integer:
            setting.SetAsInteger(value.toInt());
            break;
        case ParamKind::Float:
            setting.SetAsFloat(value.toDouble());
            break;
        case ParamKind::String:
            setting.SetAsString(value.toString());
            break;
        }
    }
}

} // namespace wx::core
