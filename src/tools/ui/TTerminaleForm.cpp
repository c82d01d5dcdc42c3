#include "src/tools/ui/TTerminaleForm.h"

#include "lib/base/DateTimeFormat.h"
#include "lib/base/ExceptionGuard.h"
#include "lib/base/OvMsgBox.h"
#include "lib/widgets/GridViewSetup.h"
#include "src/core/mainwindow/ui/InfoWindow.h"
#include "src/core/workdays/TTerminaleDb.h"
#include "src/tools/SystemToolsDb.h"
#include "src/tools/TerminalStateText.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace wx::tools {

TTerminaleForm::TTerminaleForm(core::IDatabase &database, QString computerName, QWidget *parent)
    : TDefDlgForm(parent),
      m_database(database),
      m_computerName(std::move(computerName)),
      m_model(new QStandardItemModel(this)),
      m_grid(new QTableView(this)),
      m_btnRemoveUnused(new QPushButton(QStringLiteral("Usuń niewykorzystane wpisy"), this))
{
    setObjectName(QStringLiteral("TerminaleForm"));
    setWindowTitle(QStringLiteral("Lista stanowisk kasowych"));
    m_model->setHorizontalHeaderLabels({QStringLiteral("Nr kasy"), QStringLiteral("Nazwa komputera"),
                                        QStringLiteral("Aktualny stan"), QStringLiteral("Data i czas")});
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->setModel(m_model);
    SetupGridView(*m_grid, true, true, false, false);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_btnRemoveUnused->setObjectName(QStringLiteral("btnRemoveUnused"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_btnRemoveUnused);
    buttons->addStretch();
    layout->addLayout(buttons);
    connectGuarded(m_btnRemoveUnused, &QPushButton::clicked, this, &TTerminaleForm::removeUnused,
                   QStringLiteral("Usuń niewykorzystane wpisy"));
    reload();
    resize(640, 400);
}

void TTerminaleForm::reload()
{
    QList<core::TTerminal> terminals;
    core::TTerminaleDb(m_database).ForEachTerminal([&](const core::TTerminal &t) { terminals.append(t); });
    std::sort(terminals.begin(), terminals.end(),
              [](const core::TTerminal &a, const core::TTerminal &b) { return a.NRKASY < b.NRKASY; });
    m_model->setRowCount(0);
    for (const core::TTerminal &terminal : terminals)
        m_model->appendRow({new QStandardItem(QString::number(terminal.NRKASY)), new QStandardItem(terminal.NAZWA),
                            new QStandardItem(TerminalStateText(terminal.STAN)),
                            new QStandardItem(terminal.DATACZAS.isValid()
                                                  ? formatShortDate(terminal.DATACZAS.date()) + QLatin1Char(' ')
                                                        + formatLongTime(terminal.DATACZAS.time())
                                                  : QString())});
}

void TTerminaleForm::removeUnused()
{
    if (MsgDlg(QStringLiteral("Czy usunąć niewykorzystane numery kas ?"), MsgDlgType::Confirmation,
               MsgDlgBtn::Yes | MsgDlgBtn::No, 0)
        != kMrYes)
        return;
    core::RunWithInfo(QStringLiteral("Poczekaj ..."),
                      [this] { SystemToolsDb(m_database).RemoveUnusedTerminals(m_computerName); });
    reload();
}

bool TTerminaleForm::FormKeyPress(QKeyEvent &event)
{
    if (event.key() == Qt::Key_Escape) {
        accept();
        return true;
    }
    return TDefDlgForm::FormKeyPress(event);
}

} // namespace wx::tools
