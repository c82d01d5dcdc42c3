/*
 * Sets up a TEnterDateForm, runs it modally with exec, and copies its date back only on Accepted,
 * so a cancel leaves the caller's date as it was passed.
 */
#include "src/core/workdays/ui/AskDate.h"

#include "lib/widgets/TEnterDateForm.h"

#include <QLabel>

namespace wx::core {

bool AskDate(QDate &date, const QString &caption)
{
    TEnterDateForm form;
    if (!caption.isEmpty())
        form.setWindowTitle(caption);
    form.Label1()->setText(caption);
    form.SetDate(date);
    if (form.exec() != QDialog::Accepted)
        return false;
    date = form.GetDate();
    return true;
}

} // namespace wx::core
