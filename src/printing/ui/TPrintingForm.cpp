/*
 * Shows a frameless, always-on-top "Drukowanie" box centred on the primary screen, with a standard
 * icon and a label. Step extends the label by one dot per call and flushes pending non-input
 * events.
 */
#include "src/printing/ui/TPrintingForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>

namespace wx::printing {

namespace {
const QString kPrinting = QStringLiteral("Drukowanie ");
}

TPrintingForm::TPrintingForm(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_label(new QLabel(kPrinting, this))
{
    setObjectName(QStringLiteral("PrintingForm"));
    setWindowTitle(QStringLiteral("Drukowanie"));
    m_label->setObjectName(QStringLiteral("cxLabel1"));
    // The minimum width fits the caption plus 11 dots, the most Step ever shows, so the window
    // does not grow while dots are added.
    m_label->setMinimumWidth(m_label->fontMetrics().horizontalAdvance(kPrinting + QString(11, u'.')));
    auto *picture = new QLabel(this);
    const int side = style()->pixelMetric(QStyle::PM_LargeIconSize);
    picture->setPixmap(style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(side, side));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(picture);
    layout->addWidget(m_label);
    adjustSize();
    if (const QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TPrintingForm::Step()
{
    // Trace: calls 1 to 10 show 1 to 10 dots. Call 11 resets the counter to 0 and shows 1 dot.
    // After that the counter runs from 1 to 10 while the label shows 2 to 11 dots.
    if (++m_counter > 10) {
        m_label->setText(kPrinting);
        m_counter = 0;
    }
    m_label->setText(m_label->text() + QLatin1Char('.'));
    m_label->repaint();
    // Repaints and other pending events run during a long print loop, while keys and clicks are
    // held back so they cannot start actions mid-print.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace wx::printing
