/*
 * Builds a column of download buttons, two date edits and "Pobierz okres". Every button goes
 * through run, which marks the panel busy, runs the download under the information window, hands
 * the date to show to the window when anything was stored, and then reports the result.
 * updateButtons decides which buttons are on; it runs at each busy change, each SetDownloads call
 * and each date edit change.
 */
#include "src/trading/rates/nbp/ui/NbpDownloadPanel.h"

#include "lib/base/ExceptionGuard.h"
#include "lib/base/OvMsgBox.h"
#include "src/core/mainwindow/ui/InfoWindow.h"
#include "src/trading/rates/nbp/NbpPeriods.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace wx::trading {

namespace {

// One entry per button with a fixed kind of download: the button it is, its object name (also
// passed to connectGuarded) and its caption. The array order is the order of the rows in the grid.
struct ButtonEntry {
    NbpDownloadButton button;
    const char *name;
    const char *caption;
};

const ButtonEntry kButtons[] = {
    {NbpDownloadButton::CurrentTable, "btnCurrentTable", "Pobierz aktualną tabelę"},
    {NbpDownloadButton::TodaysTable, "btnTodaysTable", "Pobierz dzisiejszą tabelę"},
    {NbpDownloadButton::CurrentMonth, "btnCurrentMonth", "Pobierz aktualny miesiąc"},
    {NbpDownloadButton::PreviousMonth, "btnPreviousMonth", "Pobierz poprzedni miesiąc"},
    {NbpDownloadButton::CurrentQuarter, "btnCurrentQuarter", "Pobierz aktualny kwartał"},
    {NbpDownloadButton::PreviousQuarter, "btnPreviousQuarter", "Pobierz poprzedni kwartał"},
};

QDateEdit *dateEdit(const char *name, QWidget *parent)
{
    // Both edits start on the day the panel is built, not on the m_today clock.
    auto *edit = new QDateEdit(QDate::currentDate(), parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setCalendarPopup(true);
    return edit;
}

} // namespace

NbpDownloadPanel::NbpDownloadPanel(const QString &fromCaption, const QString &toCaption, ReversedPeriod reversed,
                                   QWidget *parent)
    : QWidget(parent),
      m_reversed(reversed),
      m_btnPeriod(new QPushButton(QStringLiteral("Pobierz okres"), this)),
      m_edFrom(dateEdit("edFrom", this)),
      m_edTo(dateEdit("edTo", this))
{
    auto *layout = new QGridLayout(this);
    int row = 0;
    for (const ButtonEntry &entry : kButtons) {
        auto *button = new QPushButton(QString::fromUtf8(entry.caption), this);
        button->setObjectName(QString::fromLatin1(entry.name));
        m_buttons.insert(entry.button, button);
        // Captured by value, so each lambda keeps its own button kind.
        const NbpDownloadButton which = entry.button;
        connectGuarded(button, &QPushButton::clicked, this, [this, which] { Download(which); },
                       QString::fromLatin1(entry.name));
        layout->addWidget(button, row++, 0, 1, 2);
    }
    layout->addWidget(new QLabel(fromCaption, this), row, 0);
    layout->addWidget(m_edFrom, row++, 1);
    layout->addWidget(new QLabel(toCaption, this), row, 0);
    layout->addWidget(m_edTo, row++, 1);
    m_btnPeriod->setObjectName(QStringLiteral("btnPeriod"));
    layout->addWidget(m_btnPeriod, row++, 0, 1, 2);
    // The stretch row under the last widget keeps the buttons packed at the top.
    layout->setRowStretch(row, 1);
    connectGuarded(m_btnPeriod, &QPushButton::clicked, this, &NbpDownloadPanel::DownloadPeriod,
                   QStringLiteral("DownloadPeriod"));
    connect(m_edFrom, &QDateEdit::dateChanged, this, &NbpDownloadPanel::updateButtons);
    connect(m_edTo, &QDateEdit::dateChanged, this, &NbpDownloadPanel::updateButtons);
    // Run once here so every button starts off until SetDownloads gives a downloader.
    updateButtons();
}

void NbpDownloadPanel::SetDownloads(INbpDownloads *downloads)
{
    m_downloads = downloads;
    updateButtons();
}

void NbpDownloadPanel::updateButtons()
{
    const bool usable = m_downloads && !m_busy;
    for (QPushButton *button : std::as_const(m_buttons))
        button->setEnabled(usable);
    // Only DisableButton mode turns "Pobierz okres" off for an end before the start. In
    // MoveEndToStart mode it stays on and DownloadPeriod moves the end instead.
    const bool reversedOff = m_reversed == ReversedPeriod::DisableButton && m_edTo->date() < m_edFrom->date();
    m_btnPeriod->setEnabled(usable && !reversedOff);
}

void NbpDownloadPanel::Download(NbpDownloadButton button)
{
    // The button's result is the date the window should show afterwards. m_today is read at click
    // time, so a replaced clock is used.
    run([this, button] { return RunNbpDownloadButton(*m_downloads, button, m_today()); });
}

void NbpDownloadPanel::DownloadPeriod()
{
    const ChosenNbpPeriod chosen = ChooseNbpPeriod(m_edFrom->date(), m_edTo->date());
    // End before start: the end edit takes the start and nothing is downloaded.
    if (!chosen.download) {
        m_edTo->setDate(chosen.period.to);
        return;
    }
    if (chosen.shortened) {
        MsgDlg(QStringLiteral("Maksymalny jednorazowy okres pobierania nie może być większy niż 93 dni."),
               MsgDlgType::Information, MsgDlgBtn::OK, 0);
        m_edTo->setDate(chosen.period.to);
    }
    // A period names no single date, so nullopt keeps the window's shown date.
    run([this, chosen]() -> std::optional<QDate> {
        m_downloads->DownloadNbpTables(chosen.period.from, chosen.period.to);
        return std::nullopt;
    });
}

void NbpDownloadPanel::run(const std::function<std::optional<QDate>()> &download)
{
    // Refuses a call made while busy or without downloads, so a second download never starts
    // inside the first.
    if (!m_downloads || m_busy)
        return;
    m_busy = true;
    updateButtons();
    // Turns busy off and restores the buttons whenever run leaves, also when the download throws,
    // since the destructor runs during unwinding.
    struct EndBusy {
        NbpDownloadPanel &panel;
        ~EndBusy()
        {
            panel.m_busy = false;
            panel.updateButtons();
        }
    } endBusy{*this};
    std::optional<QDate> shown;
    core::RunWithInfo(kNbpBusyText, [&] { shown = download(); });
    // What was stored is shown before a failure beside it is told.
    const TNBPDownloadResult &result = m_downloads->LastNbpDownloadResult();
    // Partial stores count too: a failed run that stored some tables still refreshes the window
    // before the failure is reported.
    if ((result.Success || result.StoredSome()) && m_onDownloaded)
        m_onDownloaded(shown);
    ReportNbpDownloadResult(*m_downloads);
}

} // namespace wx::trading
