#pragma once
// "Ostatnia transakcja": the tool window of the desk's last transaction, one
// for the whole run, offered to the program as ILastTransactionInfo. The page
// is HTML from the support folder's templates; its reprint link prints the
// shown transaction again through the receipt layout of the settings.

#include "src/core/hub/Interfejsy.h"
#include "src/trading/lastview/LastTransactionView.h"

#include <QWidget>

#include <memory>

class QTextBrowser;

namespace wx::core {
class IReceiptManager;
}

namespace wx::trading {

class TLastTransForm : public QWidget, public core::ILastTransactionInfo {
    Q_OBJECT
public:
    using ReceiptManagerFactory = std::function<std::unique_ptr<core::IReceiptManager>()>;

    TLastTransForm(core::IDatabase &database, LastTransactionView::Source source, ReceiptManagerFactory receipts,
                   QWidget *parent = nullptr);
    ~TLastTransForm() override;

    void SetVisible(bool visible) override;
    void Refresh() override;

    // A click on a link of the page.
    void LinkClicked(const QUrl &link);

    QTextBrowser *Viewer() const { return m_viewer; }
    const LastTransactionView &View() const { return m_view; }

private:
    LastTransactionView m_view;
    ReceiptManagerFactory m_receipts;
    QTextBrowser *m_viewer;
};

} // namespace wx::trading
