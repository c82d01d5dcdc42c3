/*
 * Builds a small dialog with a read-only edit holding the PZKAN currency list and a button that
 * opens the currency chooser. The edit starts from the stored setting, and only ChooseCurrencies
 * can change it: it passes the edit's text to SelectCurrencies and writes the result back when
 * that returns true. On OK, btnOKClick checks the list against the office's currencies for the
 * working day. It shows any problem and keeps the window open; otherwise it saves the checked list
 * through a fresh draft made for the NBP window.
 */
#include "src/core/options/ui/TNbpSettingsForm.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/base/OvMsgBox.h"
#include "src/core/helpers/ui/TWyborWalutForm.h"
#include "src/core/hub/IStorageInterface.h"
#include "src/core/options/PzkanCurrencyList.h"
#include "src/core/options/SettingsSaving.h"
#include "src/core/options/SettingsWindowCodes.h"
#include "src/core/options/ui/SettingsDialogLayout.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace wx::core {

TNbpSettingsForm::TNbpSettingsForm(const SettingsWindowContext &context, QWidget *parent)
    : QDialog(parent), m_context(context)
{
    setObjectName(QStringLiteral("NbpSettingsForm"));
    setWindowTitle(QStringLiteral("Ustawienia związane z NBP"));
    // The edit is filled from the stored setting itself, since no draft exists until OK is
    // pressed.
    m_list = new QLineEdit(context.params.Param(param::kPzkanCurrencyList).GetAsString(), this);
    m_list->setObjectName(QStringLiteral("edPZKAN"));
    // Read-only, so the list can only come from the chooser and keeps its format.
    m_list->setReadOnly(true);
    m_choose = new QPushButton(QStringLiteral("..."), this);
    m_choose->setObjectName(QStringLiteral("btnChoose"));
    // Without storage the chooser has nothing to list, so the button is disabled; ChooseCurrencies
    // also returns early in that case.
    m_choose->setEnabled(context.storage != nullptr);
    connectGuarded(m_choose, &QPushButton::clicked, this, &TNbpSettingsForm::ChooseCurrencies,
                   QStringLiteral("btnChoose"));

    auto *row = new QHBoxLayout;
    row->addWidget(m_list);
    row->addWidget(m_choose);
    auto *content = new QVBoxLayout;
    content->addWidget(new QLabel(QStringLiteral("Lista walut dla PZKAN:"), this));
    content->addLayout(row);
    LayOutSettingsDialog(*this, content, QStringLiteral("OK"), QStringLiteral("Anuluj"), [this] { return btnOKClick(); });
}

QStringList TNbpSettingsForm::officeCurrencies() const
{
    QStringList codes;
    // Currencies are listed for the open working day, or for today while no day is open (WorkDate
    // is a null date then, so isValid fails). Without storage the list stays empty.
    if (m_context.storage)
        m_context.storage->ListCurrencies(codes, true, m_context.params.Login().WorkDate().isValid()
                                                           ? m_context.params.Login().WorkDate()
                                                           : QDate::currentDate());
    return codes;
}

void TNbpSettingsForm::ChooseCurrencies()
{
    if (!m_context.storage)
        return;
    QString list = m_list->text();
    // The edit is updated only when the chooser reports a confirmed choice, so cancelling keeps
    // the old list.
    if (SelectCurrencies(*m_context.storage, QStringLiteral("Waluty dla raportu PZKAN"), list))
        m_list->setText(list);
}

bool TNbpSettingsForm::btnOKClick()
{
    // The check gives back both the list to store and a problem text, which is non-empty when the
    // list is refused. The value saved is check.list, not the raw text of the edit.
    const PzkanListCheck check = CheckPzkanCurrencyList(m_list->text(), officeCurrencies());
    if (!check.problem.isEmpty()) {
        ShowInfoMsg(check.problem);
        return false;
    }
    // The draft is built over the NBP window's codes only, so this save touches the one setting
    // set below.
    SettingsDraft draft(m_context.params, SettingsWindowCodes(SettingsWindow::Nbp));
    draft.Set(param::kPzkanCurrencyList, check.list);
    SettingsServices services = ServicesFor(m_context);
    return SaveSettings(services, draft, false);
}

} // namespace wx::core
