/*
 * Builds the paper reverse question with an info label above two buttons, where btnReverse accepts
 * and btnNo rejects. It also keeps the window's placement between runs. The constructor restores
 * the saved placement, or centres the window on the primary screen, and only then sets m_placed.
 * The move and resize handlers save the placement only after that flag is set and only while the
 * window is visible, so geometry changes during construction are never stored.
 */
#include "src/printing/ui/TPaperReverseForm.h"

#include "lib/widgets/WindowStateStore.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace wx::printing {

TPaperReverseForm::TPaperReverseForm(QWidget *parent)
    : QDialog(parent),
      m_lbInfo(new QLabel(QStringLiteral("Cofanie papieru w drukarce igłowej."), this)),
      m_btnReverse(new QPushButton(QStringLiteral("ENTER - Cofnij"), this)),
      m_btnNo(new QPushButton(QStringLiteral("ESC - Nie cofaj "), this))
{
    setObjectName(QStringLiteral("PaperReverseForm"));
    setWindowTitle(QStringLiteral("Cofanie papieru"));
    m_lbInfo->setObjectName(QStringLiteral("lbInfo"));
    m_btnReverse->setObjectName(QStringLiteral("btnReverse"));
    m_btnNo->setObjectName(QStringLiteral("cxButton1"));
    m_btnReverse->setDefault(true);
    // btnReverse is the default button, and btnNo has auto-default off. Focusing btnNo therefore
    // does not make Enter press it, and Enter still means reverse.
    m_btnNo->setAutoDefault(false);
    connect(m_btnReverse, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnNo, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_btnReverse);
    buttons->addWidget(m_btnNo);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_lbInfo);
    layout->addLayout(buttons);
    adjustSize();

    if (!RestoreFormPlacement(*this)) {
        if (const QScreen *screen = QApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    }
    m_placed = true;
}

void TPaperReverseForm::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    if (m_placed && isVisible())
        SaveFormPlacement(*this);
}

void TPaperReverseForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    if (m_placed && isVisible())
        SaveFormPlacement(*this);
}

} // namespace wx::printing
