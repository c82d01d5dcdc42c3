/*
 * Declares the behaviour settings dialog, which owns a draft and the controls bound to it.
 */
#pragma once
// "Ustawienia funkcjonalne": how the transaction window behaves.

#include "src/core/options/SettingsDraft.h"
#include "src/core/options/SettingsWindowContext.h"
#include "src/core/options/ui/DraftControls.h"

#include <QDialog>

namespace wx::core {

class TBehaviorConfigForm : public QDialog {
    Q_OBJECT
public:
    explicit TBehaviorConfigForm(const SettingsWindowContext &context, QWidget *parent = nullptr);

    bool btnSaveClick();

private:
    const SettingsWindowContext &m_context;
    SettingsDraft m_draft;
    // Must stay declared after m_draft, which it is built from.
    DraftControls m_controls{m_draft};
};

} // namespace wx::core
