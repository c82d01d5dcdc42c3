#pragma once
// "Ostatnia transakcja": the tool window of the desk's last transaction, one
// for the whole run, offered to the program as ILastTransactionInfo. The page
// is HTML from the support folder's templates; its reprint link prints the
// shown transaction again through the receipt layout of the settings.
//
// It opens beside the main window (its parent) where the screen has room, else
// where it was last, never over the main window's own controls (PlaceToolWindow);
// a window that was shown keeps its place for the next run.

#include "lib/widgets/FormPlacement.h"
#include "src/core/hub/Interfejsy.h"
#include "src/trading/lastview/LastTransactionView.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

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

    // The strip of the main window's own controls, on the screen, that the window
    // never covers; none until set.
    void SetMainWindowControls(std::function<QRect()> controls) { m_mainControls = std::move(controls); }

    void SetVisible(bool visible) override;
    void Refresh() override;

    // A click on a link of the page.
    void LinkClicked(const QUrl &link);

    QTextBrowser *Viewer() const { return m_viewer; }
    const LastTransactionView &View() const { return m_view; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void place();

    LastTransactionView m_view;
    ReceiptManagerFactory m_receipts;
    QTextBrowser *m_viewer;
    std::function<QRect()> m_mainControls;
    // Where the window was last, by the user's hand or the last run's.
    std::optional<FormPlacement> m_lastPlacement;
    bool m_shown = false;
    bool m_showWithMainWindow = false;
};

} // namespace wx::trading
