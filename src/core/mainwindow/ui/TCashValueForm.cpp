/*
 * Builds the cash window's two labels, shows an amount with a PLN suffix, and drops the
 * stay-on-top flag when asked. A double click on the amount label reaches the form through its
 * event filter, which reads the cash again through the stored reader. Position and size are
 * restored once, at construction, and saved on each later move or resize while visible.
 */
#include "src/core/mainwindow/ui/TCashValueForm.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/base/NumberFormat.h"
#include "lib/widgets/WindowStateStore.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace wx::core {

namespace {
constexpr auto kCashMask = "###,###,##0.00";
} // namespace

TCashValueForm::TCashValueForm(CashReader readCash, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_readCash(std::move(readCash)),
      m_cashText(new QLabel(QStringLiteral("Stan gotówki"), this)), m_cashValue(new QLabel(this))
{
    setObjectName(QStringLiteral("CashValueForm"));
    setWindowTitle(QStringLiteral("Stan gotówki"));
    m_cashText->setObjectName(QStringLiteral("lbCashText"));
    m_cashValue->setObjectName(QStringLiteral("lbCashValue"));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    QFont font(QStringLiteral("Open Sans"));
    font.setPointSize(12);
    m_cashText->setFont(font);
    font.setPointSize(18);
    font.setBold(true);
    m_cashValue->setFont(font);
    m_cashValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_cashValue->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_cashText);
    layout->addWidget(m_cashValue);
    resize(260, 90);
    RestoreFormPlacement(*this);
    // Set only after the restore, so the moves and resizes made while building and restoring are
    // not saved back.
    m_placementRestored = true;
}

void TCashValueForm::SetVisible(bool visible)
{
    setVisible(visible);
}

void TCashValueForm::SetCashValue(Money amount)
{
    m_cashValue->setText(FormatFloatDot(QLatin1String(kCashMask), amount) + QStringLiteral(" PLN"));
}

void TCashValueForm::ResetFormStyle()
{
    // Only a form still on top is changed, so a second call does nothing.
    if (!(windowFlags() & Qt::WindowStaysOnTopHint))
        return;
    const bool wasVisible = isVisible();
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    // Changing window flags hides a shown widget in Qt, so it is shown again only if it was
    // visible before.
    if (wasVisible)
        show();
}

bool TCashValueForm::eventFilter(QObject *watched, QEvent *event)
{
    // Acts only when a reader is set; returning true consumes the double click so the label itself
    // never gets it.
    if (watched == m_cashValue && event->type() == QEvent::MouseButtonDblClick && m_readCash) {
        guardedCall(this, QStringLiteral("lbCashValueDblClick"), [this] { SetCashValue(m_readCash()); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TCashValueForm::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    storePlacement();
}

void TCashValueForm::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    storePlacement();
}

void TCashValueForm::storePlacement()
{
    // Only the user's moves count, not the layout's settling while it is made.
    if (m_placementRestored && isVisible())
        SaveFormPlacement(*this);
}

} // namespace wx::core
