#include "src/trading/lastview/ui/TLastTransForm.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/widgets/WindowFrame.h"
#include "lib/widgets/WindowStateStore.h"
#include "src/core/helpers/SavedDocumentPrint.h"
#include "src/core/hub/IReceiptManager.h"

#include <QGuiApplication>
#include <QHideEvent>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace wx::trading {

TLastTransForm::TLastTransForm(core::IDatabase &database, LastTransactionView::Source source,
                               ReceiptManagerFactory receipts, QWidget *parent)
    : QWidget(parent, Qt::Tool), m_view(database, std::move(source)), m_receipts(std::move(receipts)),
      m_viewer(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("LastTransForm"));
    setWindowTitle(QStringLiteral("Ostatnia transakcja"));
    m_viewer->setObjectName(QStringLiteral("HtmlViewer"));
    // Links are ours to follow: only the reprint link does anything.
    m_viewer->setOpenLinks(false);
    m_viewer->setOpenExternalLinks(false);
    connectGuarded(m_viewer, &QTextBrowser::anchorClicked, this, &TLastTransForm::LinkClicked,
                   QStringLiteral("LinkClicked"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_viewer);
    resize(360, 300);
    m_lastPlacement = StoredFormPlacement(*this);
    if (m_lastPlacement && m_lastPlacement->width > 0 && m_lastPlacement->height > 0)
        resize(m_lastPlacement->width, m_lastPlacement->height);
    if (parent)
        parent->window()->installEventFilter(this);
}

TLastTransForm::~TLastTransForm()
{
    // A window never shown has no place of its own to keep.
    if (m_shown)
        SaveFormPlacement(*this);
}

void TLastTransForm::SetVisible(bool visible)
{
    const QWidget *main = parentWidget() ? parentWidget()->window() : nullptr;
    // Asked for before the main window is on the screen (at start-up), the window
    // follows it there: beside it, and tied to it so that it stays in front of it.
    m_showWithMainWindow = visible && main && !main->isVisible();
    if (m_showWithMainWindow)
        return;
    if (visible && isHidden()) {
        place();
        show();
        m_shown = true;
    } else if (!visible && !isHidden()) {
        hide();
    }
}

void TLastTransForm::place()
{
    const QWidget *main = parentWidget() ? parentWidget()->window() : nullptr;
    const QScreen *screen = main && main->screen() ? main->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    ToolWindowSurroundings around;
    around.area = screen->availableGeometry();
    if (main && main->isVisible()) {
        around.mainFrame = main->geometry().marginsAdded(WindowFrameMargins(*main));
        if (m_mainControls)
            around.mainControls = m_mainControls();
    }
    // Narrower than this the page's table no longer reads well.
    const int leastWidth = 240;
    PlaceWindowOnScreen(*this, PlaceToolWindow(size(), m_lastPlacement, leastWidth, around, WindowFrameMargins(*this)),
                        around.area);
}

bool TLastTransForm::eventFilter(QObject *watched, QEvent *event)
{
    // Once the main window has taken its own place.
    if (event->type() == QEvent::Show && !event->spontaneous() && m_showWithMainWindow
        && watched == parentWidget()->window())
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_showWithMainWindow)
                    SetVisible(true);
            },
            Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void TLastTransForm::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    FormPlacement last;
    last.left = x();
    last.top = y();
    last.width = width();
    last.height = height();
    m_lastPlacement = last;
}

void TLastTransForm::Refresh()
{
    m_viewer->setHtml(m_view.Refresh());
}

void TLastTransForm::LinkClicked(const QUrl &link)
{
    if (!LastTransactionView::IsReprintLink(link) || !m_receipts)
        return;
    // The transaction is stored: a reprint that fails says where else it prints.
    const qint64 linkId = m_view.LinkId();
    core::PrintSavedDocument(
        {QStringLiteral("Nie udało się ponownie wydrukować transakcji:"),
         QStringLiteral("Transakcja jest zapisana. Wydrukuj ją przyciskiem \"Duplikat\" w historii kupna/sprzedaży "
                        "albo spróbuj ponownie później.")},
        [this, linkId] {
            if (std::unique_ptr<core::IReceiptManager> manager = m_receipts())
                manager->PrintTransaction(false, linkId);
        },
        this, QStringLiteral("Drukuj ponownie"));
}

} // namespace wx::trading
