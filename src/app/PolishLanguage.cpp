#include "src/app/PolishLanguage.h"

#include "lib/base/AppLog.h"
#include "lib/widgets/RegionalDateEditors.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace wx::app {

PolishLanguage::PolishLanguage(QCoreApplication &application)
    : m_previousLocale(QLocale()), m_dateEditors(std::make_unique<RegionalDateEditors>(application))
{
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    QLocale::setDefault(polish);
    auto translator = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator->load(polish, QStringLiteral("qtbase"), QStringLiteral("_"), folder)
        && QCoreApplication::installTranslator(translator.get()))
        m_translator = std::move(translator);
    else
        LogMsg(QStringLiteral("Brak polskiego tłumaczenia Qt (qtbase_pl) w %1").arg(folder));
}

PolishLanguage::~PolishLanguage()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    QLocale::setDefault(m_previousLocale);
}

} // namespace wx::app
