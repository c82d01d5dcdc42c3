#pragma once
// The program speaks Polish whatever language the machine is set to (LANG=C
// included): Qt's own texts (the standard dialogs, their buttons, the calendar)
// come from Qt's Polish translation, the day and month names, decimal comma and
// first day of the week of every editor from the Polish locale, and date editors
// show dates in the program's regional format (RegionalDateEditors.h). Set up for
// as long as the object lives; the earlier language comes back afterwards.

#include <QLocale>

#include <memory>

class QCoreApplication;
class QTranslator;

namespace wx {
class RegionalDateEditors;
}

namespace wx::app {

class PolishLanguage {
public:
    explicit PolishLanguage(QCoreApplication &application);
    ~PolishLanguage();
    PolishLanguage(const PolishLanguage &) = delete;
    PolishLanguage &operator=(const PolishLanguage &) = delete;

    // False when Qt's Polish translation is not installed: its dialogs stay in English.
    bool QtTranslated() const { return m_translator != nullptr; }

private:
    QLocale m_previousLocale;
    std::unique_ptr<QTranslator> m_translator;
    std::unique_ptr<RegionalDateEditors> m_dateEditors;
};

} // namespace wx::app
