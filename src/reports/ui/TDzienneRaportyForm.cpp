/*
 * Builds the daily reports dialog: a date, five check boxes and the print and preview buttons. The
 * ticks start from values read with ReadFormBool and are written back with SaveFormValue in done,
 * so both places must use the same keys. Run turns the ticks into DailyReportChoices and hands
 * them, with the date and this desk, to RunDailyReports, showing any failure in a message.
 */
#include "src/reports/ui/TDzienneRaportyForm.h"

#include "lib/base/Exceptions.h"
#include "lib/base/OvMsgBox.h"
#include "lib/widgets/WindowStateStore.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace wx::reports {

TDzienneRaportyForm::TDzienneRaportyForm(IReportLaunchers &launchers, const QDate &workDate, int thisDesk,
                                         QWidget *parent)
    : QDialog(parent), m_launchers(launchers), m_thisDesk(thisDesk)
{
    setObjectName(QStringLiteral("DzienneRaportyForm"));
    setWindowTitle(QStringLiteral("Raporty dzienne"));
    auto *layout = new QVBoxLayout(this);
    // An invalid work date falls back to the computer's date, so the editor never opens empty.
    edD1 = new QDateEdit(workDate.isValid() ? workDate : QDate::currentDate(), this);
    edD1->setCalendarPopup(true);
    layout->addWidget(edD1);
    chkRemanDay = new QCheckBox(QStringLiteral("Remanent dzienny"), this);
    chkTransDay = new QCheckBox(QStringLiteral("Raport transakcji z kasy nr %1").arg(thisDesk), this);
    chkCashDay = new QCheckBox(QStringLiteral("Raport kasowy"), this);
    chkTylkoWydatki = new QCheckBox(QStringLiteral("Drukuj tylko KP/KW"), this);
    chkRaporty56 = new QCheckBox(QStringLiteral("Raport zasileń i odprowadzeń"), this);
    for (QCheckBox *box : {chkRemanDay, chkTransDay, chkCashDay, chkTylkoWydatki, chkRaporty56})
        layout->addWidget(box);
    // Connected before the ticks are restored, so restoring the cash box can already enable or
    // disable the KP/KW box.
    connect(chkCashDay, &QCheckBox::toggled, chkTylkoWydatki, &QWidget::setEnabled);
    // The user's last choice; the four reports start ticked.
    chkRemanDay->setChecked(ReadFormBool(*this, QStringLiteral("chkRemanDay"), true));
    chkCashDay->setChecked(ReadFormBool(*this, QStringLiteral("chkCashDay"), true));
    chkTylkoWydatki->setChecked(ReadFormBool(*this, QStringLiteral("chkTylkoWydatki"), false));
    // Needed as well because toggled fires only on a change: a restored unticked cash box emits
    // nothing and would leave KP/KW enabled.
    chkTylkoWydatki->setEnabled(chkCashDay->isChecked());
    chkTransDay->setChecked(ReadFormBool(*this, QStringLiteral("chkTransDay"), true));
    chkRaporty56->setChecked(ReadFormBool(*this, QStringLiteral("chkRaporty56"), true));

    auto *buttons = new QHBoxLayout;
    btnPrint = new QPushButton(QStringLiteral("&Wydruk"), this);
    btnPreview = new QPushButton(QStringLiteral("&Podgląd"), this);
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnPreview);
    layout->addLayout(buttons);
    connect(btnPrint, &QPushButton::clicked, this, [this] { Run(false); });
    connect(btnPreview, &QPushButton::clicked, this, [this] { Run(true); });
}

void TDzienneRaportyForm::done(int result)
{
    // Saved on every close, accepted or not, under the keys the constructor reads.
    SaveFormValue(*this, QStringLiteral("chkRemanDay"), chkRemanDay->isChecked());
    SaveFormValue(*this, QStringLiteral("chkCashDay"), chkCashDay->isChecked());
    SaveFormValue(*this, QStringLiteral("chkTylkoWydatki"), chkTylkoWydatki->isChecked());
    SaveFormValue(*this, QStringLiteral("chkTransDay"), chkTransDay->isChecked());
    SaveFormValue(*this, QStringLiteral("chkRaporty56"), chkRaporty56->isChecked());
    QDialog::done(result);
}

DailyReportChoices TDzienneRaportyForm::Choices() const
{
    // A report counts only when its box is both enabled and ticked.
    const auto on = [](const QCheckBox *box) { return box->isEnabled() && box->isChecked(); };
    DailyReportChoices choices;
    choices.remanent = on(chkRemanDay);
    choices.transactions = on(chkTransDay);
    choices.cash = on(chkCashDay);
    // Read from the tick alone, so it keeps its value even while the cash box is unticked and this
    // box is disabled.
    choices.cashDocumentsOnly = chkTylkoWydatki->isChecked();
    choices.supplies = on(chkRaporty56);
    return choices;
}

void TDzienneRaportyForm::Run(bool preview)
{
    try {
        // SilentAbort passes quietly; any other std::exception becomes a message and the window
        // stays open.
        RunDailyReports(Choices(), edD1->date(), preview, m_launchers, m_thisDesk);
    } catch (const SilentAbort &) { // the user was told already
    } catch (const std::exception &error) {
        ShowErrorMsg(QStringLiteral("Raport nie został wydrukowany: %1").arg(QString::fromUtf8(error.what())));
    }
}

} // namespace wx::reports
