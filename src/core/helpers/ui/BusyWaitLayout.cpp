/*
 * Lays out a busy-wait dialog: the text wraps above a busy bar, and the give-up button, when one
 * is given, sits at the right below them. The window is made at least minimumWidth wide.
 */
#include "src/core/helpers/ui/BusyWaitLayout.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace wx::core {

void LayOutBusyWait(QDialog &window, QLabel *text, QPushButton *giveUp, int minimumWidth)
{
    text->setObjectName(QStringLiteral("lblText"));
    text->setWordWrap(true);
    auto *bar = new QProgressBar(&window);
    // A range of 0 to 0 makes Qt draw a moving busy indicator instead of a percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);

    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(text);
    layout->addWidget(bar);
    if (giveUp) {
        giveUp->setObjectName(QStringLiteral("btnCancel"));
        auto *buttons = new QHBoxLayout;
        buttons->addStretch();
        buttons->addWidget(giveUp);
        layout->addLayout(buttons);
    }
    window.setMinimumWidth(minimumWidth);
}

} // namespace wx::core
