#pragma once
// What the main window's actions open, by action name. The windows of the other
// parts of the program register their openers here when the program starts; an
// action without an opener stays disabled, so a window that does not exist yet
// is never offered.
//
//     openers.Register("KursyWalut", [&] { TKursyForm form(...); form.exec(); return true; });

#include <QHash>
#include <QString>

#include <functional>

namespace wx::core {

class TActionOpeners {
public:
    // Opens the window modally; returns whether the user saved or confirmed it
    // (the fiscal settings window's answer is used, the others' is not).
    using Opener = std::function<bool()>;

    void Register(const QString &actionName, Opener opener);
    bool Has(const QString &actionName) const;
    // Runs the opener; false when none is registered.
    bool Open(const QString &actionName) const;

private:
    QHash<QString, Opener> m_openers;
};

} // namespace wx::core
