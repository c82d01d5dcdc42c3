#pragma once
// "Ustawienia": the chooser that leads to the four settings windows, each made
// for one showing, shown modally and freed.

#include "src/core/options/SettingsWindowContext.h"

#include <QDialog>

class QPushButton;

namespace wx::core {

class TSettingsSelectionForm : public QDialog {
    Q_OBJECT
public:
    explicit TSettingsSelectionForm(const SettingsWindowContext &context, QWidget *parent = nullptr);

    QPushButton *btnLocal() const { return m_local; }
    QPushButton *btnBehavior() const { return m_behavior; }
    QPushButton *btnNbp() const { return m_nbp; }
    QPushButton *btnOther() const { return m_other; }
    QPushButton *btnClose() const { return m_close; }

    template <typename Window>
    void ShowSettingsWindow()
    {
        Window window(m_context, this);
        window.exec();
    }

private:
    const SettingsWindowContext &m_context;
    QPushButton *m_local;
    QPushButton *m_behavior;
    QPushButton *m_nbp;
    QPushButton *m_other;
    QPushButton *m_close;
};

// The chooser over the context; the opener of "Ustawienia aplikacji".
void ShowSettingsSelection(const SettingsWindowContext &context, QWidget *parent);
// "Nagłówki i klauzule RODO"; true when saved.
bool ShowHeadersAndRodo(const SettingsWindowContext &context, QWidget *parent);

} // namespace wx::core
