#pragma once
// The download buttons of the NBP windows: today's table, the current and the
// previous month and quarter, the current table, and a chosen period. A
// download runs under the information window ("Pobieranie tabel danych z NBP")
// with every button off; the tables stored are handed to the window, then a
// failure is told.

#include "src/trading/rates/nbp/INbpDownloads.h"
#include "src/trading/rates/nbp/NbpDownloadButtons.h"

#include <QDate>
#include <QMap>
#include <QWidget>

#include <functional>
#include <optional>

class QDateEdit;
class QPushButton;

namespace wx::trading {

class NbpDownloadPanel : public QWidget {
    Q_OBJECT
public:
    // What "Pobierz okres" does with an end before the start: the rate window
    // moves the end to the start and downloads nothing, the tables window keeps
    // the button off.
    enum class ReversedPeriod { MoveEndToStart, DisableButton };

    NbpDownloadPanel(const QString &fromCaption, const QString &toCaption, ReversedPeriod reversed,
                     QWidget *parent = nullptr);

    // Without downloads every button stays off.
    void SetDownloads(INbpDownloads *downloads);
    void SetToday(std::function<QDate()> today) { m_today = std::move(today); }
    // After a download that stored tables (all asked for or some), with the
    // date the window then shows (none: it stays).
    void SetOnDownloaded(std::function<void(std::optional<QDate>)> onDownloaded) { m_onDownloaded = std::move(onDownloaded); }

    void Download(NbpDownloadButton button);
    // "Pobierz okres": the chosen period, at most 93 days.
    void DownloadPeriod();

    QPushButton *Button(NbpDownloadButton button) const { return m_buttons.value(button); }
    QPushButton *btnPeriod() const { return m_btnPeriod; }
    QDateEdit *edFrom() const { return m_edFrom; }
    QDateEdit *edTo() const { return m_edTo; }

private:
    void run(const std::function<std::optional<QDate>()> &download);
    void updateButtons();

    ReversedPeriod m_reversed;
    INbpDownloads *m_downloads = nullptr;
    std::function<QDate()> m_today = [] { return QDate::currentDate(); };
    std::function<void(std::optional<QDate>)> m_onDownloaded;
    bool m_busy = false;
    QMap<NbpDownloadButton, QPushButton *> m_buttons;
    QPushButton *m_btnPeriod;
    QDateEdit *m_edFrom;
    QDateEdit *m_edTo;
};

} // namespace wx::trading
