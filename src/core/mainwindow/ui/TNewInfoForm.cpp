/*
 * A frameless, always-on-top box showing bold, wrapped text beside an optional looping animation,
 * centred on the primary screen. It filters the events of the whole application and hides itself
 * as soon as any modal window shows, so it never sits over a question or a dialog. The animation
 * exists only when the gif lies beside the executable, and StartAnimation does nothing otherwise.
 */
#include "src/core/mainwindow/ui/TNewInfoForm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QScreen>

namespace wx::core {

namespace {
// The animation lies among the program's resources; without it the box shows only the text.
constexpr auto kLoaderFile = "/resource/loader.gif";
} // namespace

TNewInfoForm::TNewInfoForm(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_gifLoader(new QLabel(this)), m_text(new QLabel(this))
{
    setObjectName(QStringLiteral("InfoForm"));
    m_gifLoader->setObjectName(QStringLiteral("gifLoader"));
    m_text->setObjectName(QStringLiteral("ShapeLabel1"));
    m_text->setWordWrap(true);
    QFont font = m_text->font();
    font.setPointSize(14);
    font.setBold(true);
    m_text->setFont(font);
    setStyleSheet(QStringLiteral("#InfoForm { background: white; border: 1px solid gray; }"));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addWidget(m_gifLoader);
    layout->addWidget(m_text, 1);
    resize(420, 110);

    // The path starts from the executable's folder, not from Qt's resource system, so the file
    // must be shipped there.
    const QString gif = QCoreApplication::applicationDirPath() + QLatin1String(kLoaderFile);
    if (QFile::exists(gif)) {
        m_movie = new QMovie(gif, QByteArray(), this);
        m_gifLoader->setMovie(m_movie);
    }
    // Centred once, with the 420×110 size set above. On an available area of 0,0 to 1920×1040 the
    // centres are (959,519) and (209,54), so the box moves to (750,465).
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Every window's showing passes here, the message windows and the date dialogs among them.
    qApp->installEventFilter(this);
}

bool TNewInfoForm::eventFilter(QObject *watched, QEvent *event)
{
    // `watched != this` keeps the box's own showing from hiding it. `isVisible` skips the work
    // while it is already hidden.
    if (event->type() == QEvent::Show && watched != this && isVisible()) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Only a modal top-level window hides the box; a non-modal window or a child widget leaves
        // it up. Once hidden, it stays hidden until its owner shows it again.
        if (widget && widget->isWindow() && widget->isModal())
            hide();
    }
    return QWidget::eventFilter(watched, event);
}

void TNewInfoForm::SetText(const QString &text)
{
    m_text->setText(text);
}

QString TNewInfoForm::Text() const
{
    return m_text->text();
}

void TNewInfoForm::StartAnimation()
{
    // Without the gif, m_movie stays null and this call is a no-op.
    if (m_movie)
        m_movie->start();
}

} // namespace wx::core
