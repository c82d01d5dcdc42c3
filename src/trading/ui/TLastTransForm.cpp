/*
 * A tool window that shows the last transaction's page from LastTransactionView. A click on the
 * page's reprint link prints it again through a receipt manager made on demand. The window's
 * screen placement is restored in the constructor and saved in the destructor.
 */
#include "src/trading/ui/TLastTransForm.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/widgets/WindowStateStore.h"
#include "src/core/hub/IReceiptManager.h"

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
    RestoreFormPlacement(*this);
}

TLastTransForm::~TLastTransForm()
{
    SaveFormPlacement(*this);
}

void TLastTransForm::SetVisible(bool visible)
{
    // show and hide are called only when the visibility actually changes.
    if (visible && isHidden())
        show();
    else if (!visible && !isHidden())
        hide();
}

void TLastTransForm::Refresh()
{
    // Each call replaces the whole page with freshly built HTML.
    m_viewer->setHtml(m_view.Refresh());
}

void TLastTransForm::LinkClicked(const QUrl &link)
{
    // Other links, or an empty factory, do nothing.
    if (!LastTransactionView::IsReprintLink(link) || !m_receipts)
        return;
    // A new manager is made for each click and freed after the print. A null manager prints
    // nothing.
    if (std::unique_ptr<core::IReceiptManager> manager = m_receipts())
        manager->PrintTransaction(false, m_view.LinkId());
}

} // namespace wx::trading
