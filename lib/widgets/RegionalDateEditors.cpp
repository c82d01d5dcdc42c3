/*
 * Applies the regional date format through an application-wide event filter. On each Polish event,
 * a date-time editor still showing its locale's short date format is switched to dateEditFormat().
 * No event is ever consumed.
 */
#include "lib/widgets/RegionalDateEditors.h"

#include "lib/base/DateEditFormat.h"

#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QEvent>

namespace wx {

RegionalDateEditors::RegionalDateEditors(QCoreApplication &application) : m_application(application)
{
    m_application.installEventFilter(this);
}

RegionalDateEditors::~RegionalDateEditors()
{
    m_application.removeEventFilter(this);
}

bool RegionalDateEditors::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Polish) {
        // An editor whose format differs from the locale's short format was set by code and is
        // left alone.
        if (auto *editor = qobject_cast<QDateTimeEdit *>(watched);
            editor && editor->displayFormat() == editor->locale().dateFormat(QLocale::ShortFormat))
            editor->setDisplayFormat(dateEditFormat());
    }
    return false;
}

} // namespace wx
