/*
 * Derives a window's name from its object name or class name, and builds its ini path from that
 * name.
 */
#include "lib/widgets/FormNaming.h"

#include "lib/base/TApplicationSupport.h"

#include <QMetaObject>
#include <QWidget>

namespace wx {

QString FormName(const QWidget &form)
{
    if (!form.objectName().isEmpty())
        return form.objectName();
    QString name = QString::fromLatin1(form.metaObject()->className());
    // With no ':' lastIndexOf gives -1, so mid(0) keeps the whole name; "wx::TTransferForm" gives
    // "TTransferForm".
    name = name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
    // The "T" goes only before a capital, so "Timer" stays whole.
    if (name.size() > 1 && name.front() == QLatin1Char('T') && name.at(1).isUpper())
        name.remove(0, 1);
    return name;
}

QString FormIniFileName(const QWidget &form, int tag)
{
    QString name = FormName(form);
    if (tag != 0)
        name += QLatin1Char('_') + QString::number(tag);
    // The exe folder is joined with no separator added here.
    return ApplicationSupport().ExeFolder() + QStringLiteral("local/") + name + QStringLiteral(".ini");
}

} // namespace wx
