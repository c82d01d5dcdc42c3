#pragma once
// The copy of the settings a settings window edits: loaded from the registry
// when the window opens, changed by its controls, and written back to the
// registry in the window's order only on save. The registry sees nothing of
// an edit that is abandoned.

#include <QString>
#include <QVariant>

#include <functional>
#include <span>
#include <utility>
#include <vector>

namespace wx::core {

class TAppParams;

class SettingsDraft {
public:
    // Copies the current values of the codes, which must exist.
    SettingsDraft(const TAppParams &params, std::span<const int> codes);

    bool Has(int code) const { return find(code) != nullptr; }
    QVariant Value(int code) const;
    bool Boolean(int code) const { return Value(code).toBool(); }
    int Integer(int code) const { return Value(code).toInt(); }
    double Float(int code) const { return Value(code).toDouble(); }
    QString Text(int code) const { return Value(code).toString(); }
    // std::out_of_range for a code the draft does not hold.
    void Set(int code, const QVariant &value);

    // The codes held, in the draft's order, leaving out those `skip` names.
    std::vector<int> Codes(const std::function<bool(int code)> &skip = {}) const;
    // Writes the values to the registry in the draft's order, leaving out the
    // codes `skip` names. Nothing is shown or applied: that follows the store.
    void ApplyTo(TAppParams &params, const std::function<bool(int code)> &skip = {}) const;

private:
    const QVariant *find(int code) const;

    std::vector<std::pair<int, QVariant>> m_values;
};

} // namespace wx::core
