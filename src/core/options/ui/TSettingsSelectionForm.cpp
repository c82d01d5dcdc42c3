/*
 * Builds the settings chooser: four buttons, each opening one settings window modally through
 * ShowSettingsWindow, and a Close button that rejects the chooser. The window flags keep only a
 * title bar, since CustomizeWindowHint with WindowTitleHint alone drops the other title-bar
 * buttons. Two free functions open the chooser, or the headers-and-GDPR window, as stack objects
 * run with exec.
 */
#include "src/core/options/ui/TSettingsSelectionForm.h"

#include "lib/base/ExceptionGuard.h"
#include "src/core/options/ui/TAppConfigForm.h"
#include "src/core/options/ui/TBehaviorConfigForm.h"
#include "src/core/options/ui/THeadersAndRodoForm.h"
#include "src/core/options/ui/TNbpSettingsForm.h"
#include "src/core/options/ui/TOpcjeProgramuForm.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace wx::core {

TSettingsSelectionForm::TSettingsSelectionForm(const SettingsWindowContext &context, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_context(context)
{
    setObjectName(QStringLiteral("SettingsSelectionForm"));
    setWindowTitle(QStringLiteral("Ustawienia"));
    auto *layout = new QVBoxLayout(this);
    // Creates a named button, adds it to the column in order and returns it for wiring.
    const auto button = [&](const QString &caption, const char *name) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // With autoDefault off, a focused button does not become the default one, so Enter does
        // not open a window by accident.
        b->setAutoDefault(false);
        layout->addWidget(b);
        return b;
    };
    m_local = button(QStringLiteral("Ustawienia lokalne"), "btnLocal");
    m_behavior = button(QStringLiteral("Ustawienia funkcjonalne"), "btnBehavior");
    m_nbp = button(QStringLiteral("Ustawienia związane z NBP"), "btnNbp");
    m_other = button(QStringLiteral("Inne ustawienia"), "btnOther");
    // The stretch pushes Close to the bottom, apart from the four window buttons.
    layout->addStretch();
    m_close = button(QStringLiteral("Zamknij"), "btnClose");
    connectGuarded(m_local, &QPushButton::clicked, this, [this] { ShowSettingsWindow<TAppConfigForm>(); },
                   QStringLiteral("btnLocal"));
    connectGuarded(m_behavior, &QPushButton::clicked, this, [this] { ShowSettingsWindow<TBehaviorConfigForm>(); },
                   QStringLiteral("btnBehavior"));
    connectGuarded(m_nbp, &QPushButton::clicked, this, [this] { ShowSettingsWindow<TNbpSettingsForm>(); },
                   QStringLiteral("btnNbp"));
    connectGuarded(m_other, &QPushButton::clicked, this, [this] { ShowSettingsWindow<TOpcjeProgramuForm>(); },
                   QStringLiteral("btnOther"));
    // Close only rejects the chooser; ShowSettingsSelection does not look at the result.
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
}

void ShowSettingsSelection(const SettingsWindowContext &context, QWidget *parent)
{
    TSettingsSelectionForm chooser(context, parent);
    chooser.exec();
}

bool ShowHeadersAndRodo(const SettingsWindowContext &context, QWidget *parent)
{
    THeadersAndRodoForm form(context, parent);
    // True only when the window was accepted.
    return form.exec() == QDialog::Accepted;
}

} // namespace wx::core
