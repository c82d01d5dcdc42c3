// The program as the executable builds it (Program), on a fresh embedded database
// with the sample data, offscreen: it starts, the sample cashier logs in, the
// working day opens, and every main-window action that is enabled runs without an
// exception reaching the guard and without leaving a window open. The actions are
// read from the window itself, so a window built later is covered as soon as its
// action is enabled; an action whose window is not built stays disabled.
#include "src/app/Program.h"

#include "lib/base/ExceptionGuard.h"

#include <QSysInfo>
#include <QTextBrowser>
#include "lib/base/MessageTypes.h"
#include "lib/base/NumberFormat.h"
#include "lib/widgets/TEnterDateForm.h"
#include "src/core/mainwindow/ActionId.h"
#include "src/core/mainwindow/ActionOpeners.h"
#include "lib/base/CodePage1250.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/trading/exports/DayTransactionsExport.h"
#include "src/trading/retail/CheckTransactionThreshold.h"
#include "src/core/mainwindow/ui/InfoWindow.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/settings/TIniOptions.h"
#include "src/core/mainwindow/ui/TCashValueForm.h"
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/connection/SchemaVersion.h"
#include "src/core/connection/TDatabaseInfo.h"
#include "src/core/workdays/ui/TEnterDateForm1.h"
#include "src/core/login/ui/TLoginForm.h"
#include "src/core/mainwindow/ui/TMainForm.h"
#include "src/core/mainwindow/ui/TNewInfoForm.h"
#include "src/core/fiscal/ui/TFiscalPrinterConnectionForm.h"
#include "src/core/options/ui/TAppConfigForm.h"
#include "src/core/options/ui/TBehaviorConfigForm.h"
#include "src/core/options/ui/THeadersAndRodoForm.h"
#include "src/core/options/ui/TNbpSettingsForm.h"
#include "src/core/options/ui/TOpcjeProgramuForm.h"
#include "src/core/options/ui/TSettingsSelectionForm.h"
#include "lib/fiscal/TFiscalIniOptions.h"
#include "platform/fiscal/FiscalDevices.h"
#include "core/AnotherDeskOpensDay.h"
#include "core/ScopedMachineSettings.h"
#include "src/core/workdays/ClosedWorkDayGuard.h"
#include "src/trading/rates/boards/BoardPlaces.h"
#include "src/trading/rates/ui/KursyGridModel.h"
#include "src/trading/rates/ui/TKursyForm.h"
#include "src/trading/rates/nbp/ui/NbpDownloadPanel.h"
#include "src/trading/rates/nbp/ui/TNbpTablesForm.h"
#include "platform/db/RowSetModel.h"
#include "support/FakeNbpServer.h"
#include "printing/CupsTestQueue.h"
#include "printing/IppScheduler.h"
#include "printing/SilentScheduler.h"
#include "src/core/helpers/ui/ProcessWaitForm.h"
#include "src/core/connection/UncertainSave.h"
#include "src/core/connection/ui/ServerWaitForm.h"
#include "platform/db/AttachFailure.h"
#include "platform/db/BrokenConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/LockConflict.h"
#include "src/core/connection/ui/ConnectWaitForm.h"
#include "platform/db/OpenWait.h"
#include "platform/db/ServerWait.h"
#include "src/cash/ui/TPRForm.h"
#include "support/FreezableTcpProxy.h"
#include "support/ServerTestDatabase.h"
#include "support/SmallDisk.h"
#include "src/printing/ReportWindowServices.h"
#include "src/printing/ui/PrintWaitForm.h"
#include "src/printing/ui/TDrukarkaForm.h"
#include "src/printing/ui/TPrintPreviewForm.h"
#include "src/trading/customers/ui/TKlienciListaForm.h"
#include "src/trading/customers/ui/TKlientEdycjaForm.h"
#include "src/trading/retail/ui/TPozTransForm.h"
#include "src/trading/lastview/ui/TLastTransForm.h"
#include "src/trading/retail/ui/TTransakcjeForm.h"
#include "src/app/GiifOpeners.h"
#include "src/giif/ui/TGiifFizycznaForm.h"
#include "src/giif/ui/TGiifRejestrForm.h"
#include "src/trading/history/ui/TOpcjeTransForm.h"
#include "src/trading/history/ui/TTransListaForm.h"
#include "src/bank/ui/TTransLista56Form.h"
#include "src/trading/history/ui/TransHistoryGridModel.h"
#include "support/OfficeDriver.h"
#include "giif/ui/GiifPersonFilling.h"
#include "support/DatabaseTest.h"
#include "src/reports/ui/TKursySrForm.h"
#include "src/reports/ui/TRaportyForm.h"
#include "src/cash/Denominations.h"
#include "src/cash/ui/DeskStockModel.h"
#include "src/cash/ui/TNominalyForm.h"
#include "src/cash/ui/TPRForm.h"
#include "src/cash/ui/TRozliczeniaKasjeraForm.h"
#include "src/cash/ui/TStanyKasy2Form.h"
#include "src/bank/ui/TWyplataDewizForm.h"
#include "src/tools/ui/TArchiwumForm.h"

#include <QRadioButton>
#include "support/ModalScript.h"
#include "support/HangingProgram.h"
#include "support/ModalWindows.h"
#include "printing/ScopedPrinterList.h"
#include "support/QtPrinters.h"
#include "support/ScreenFit.h"
#include "support/ScriptedMessages.h"
#include "support/ClosedTcpPort.h"
#include "support/SilentTcpServer.h"
#include "support/StoppedDatabaseHolder.h"
#include "support/TemporaryAppLog.h"
#include "support/TemporaryApplicationSupport.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <optional>

using namespace wx;

namespace {

constexpr int kPatienceMs = 120000; // only a real hang waits this long

// Handles the modal windows and popup menus the program opens while the test
// waits: the login dialog gets the sample cashier's login and password, a date
// dialog is confirmed, the rate table is printed from the rate window, the
// windows of a slow database are waited out, any other window is dismissed
// (rejected), the innermost first. Each window is handled once; the names of
// the windows that opened are kept.
class WindowDriver {
public:
    WindowDriver()
    {
        previews().clear();
        m_poll.setInterval(10);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
    }

    QStringList opened;
    QStringList captions; // the windows' titles, in the same order
    // The texts of the print previews, in the order they opened.
    static QStringList &previews()
    {
        static QStringList texts;
        return texts;
    }
    // What did not fit the till's screen, of every window opened (ScreenFit.h).
    QStringList misfits;
    // Seen in front of the first question or dialog after the login: the "Startuje ..." window.
    bool infoWindowOverADialog = false;

private:
    void poll()
    {
        QWidget *window = QApplication::activePopupWidget();
        if (!window)
            window = QApplication::activeModalWidget();
        if (!window || m_handled.contains(window))
            return;
        m_handled.append(window);
        // A database that opens or answers slowly (a busy machine) is waited
        // out, as the user does; it is no window the test opened.
        if (qobject_cast<core::ConnectWaitForm *>(window) || qobject_cast<core::ServerWaitForm *>(window))
            return;
        opened << QString::fromLatin1(window->metaObject()->className());
        captions << window->windowTitle();
        if (!qobject_cast<QMenu *>(window))
            misfits << WindowMisfits(*window);
        if (const core::TNewInfoForm *info = core::InfoWindow(); info && info->isVisible())
            infoWindowOverADialog = true;
        // Posted, so that the polling goes on while the handling waits in a window of its own.
        QPointer<QWidget> target(window);
        QTimer::singleShot(0, &m_context, [target] {
            if (target)
                handle(target);
        });
    }

    static void handle(QWidget *window)
    {
        if (auto *login = qobject_cast<core::TLoginForm *>(window)) {
            // A second login finds the last login filled in.
            login->edtId()->setText(QStringLiteral("KASJER"));
            login->edtPassword()->setText(QStringLiteral("1111"));
            login->btnOk()->click();
        } else if (auto *date = qobject_cast<TEnterDateForm *>(window)) {
            date->btnOK()->click();
        } else if (auto *newDay = qobject_cast<core::TEnterDateForm1 *>(window)) {
            newDay->btnOK()->click();
        } else if (auto *rates = qobject_cast<trading::TKursyForm *>(window)) {
            rates->btnWydruk()->click();
            rates->done(QDialog::Rejected);
        } else if (auto *reportsWindow = qobject_cast<reports::TRaportyForm *>(window)) {
            // The cash report of the day, previewed; the preview is closed in turn.
            reportsWindow->SetKind(int(reports::ReportKind::CashReport));
            reportsWindow->rbDay->setChecked(true);
            reportsWindow->btnPreview->click();
            // Then the day's registers, from the shipped named queries: one desk
            // shows no desk choice, and the register covers all desks.
            reportsWindow->SetKind(int(reports::ReportKind::TransactionRegister));
            EXPECT_FALSE(reportsWindow->grpKasy->isVisible());
            reportsWindow->btnPreview->click();
            reportsWindow->SetKind(int(reports::ReportKind::SupplyRegister));
            reportsWindow->btnPreview->click();
            // Then the stocktaking, the settlements and the statistics of the day.
            for (const reports::ReportKind kind : {reports::ReportKind::Remanent, reports::ReportKind::BankSettlements,
                                                   reports::ReportKind::Statistics}) {
                reportsWindow->SetKind(int(kind));
                reportsWindow->rbDay->setChecked(true);
                reportsWindow->btnPreview->click();
            }
            // The PZ-KAN quarter: a fresh database holds no NBP table, so it asks
            // to fetch one first; the question is dismissed.
            reportsWindow->SetKind(int(reports::ReportKind::Pzkan));
            reportsWindow->btnPreview->click();
            reportsWindow->done(QDialog::Rejected);
        } else if (auto *cashState = qobject_cast<cash::TStanyKasy2Form *>(window)) {
            // The cash state report and the day's stocktaking, previewed.
            cashState->actRaportStanKasy()->trigger();
            cashState->acRemanent()->trigger();
            cashState->done(QDialog::Rejected);
        } else if (auto *history = qobject_cast<trading::TTransListaForm *>(window)) {
            // The day's register of the history, previewed.
            history->acRejestr()->trigger();
            history->done(QDialog::Rejected);
        } else if (auto *supplies = qobject_cast<bank::TTransLista56Form *>(window)) {
            // The day's register of supplies and outflows, previewed.
            supplies->findChild<QAction *>(QStringLiteral("acRejestr"))->trigger();
            supplies->done(QDialog::Rejected);
        } else if (auto *averageRates = qobject_cast<reports::TKursySrForm *>(window)) {
            averageRates->btnDrukuj->click();
            averageRates->done(QDialog::Rejected);
        } else if (auto *archive = qobject_cast<tools::TArchiwumForm *>(window)) {
            // The backup folder's dialog, dismissed in turn.
            archive->btnBrowse()->click();
            archive->done(QDialog::Rejected);
        } else if (qobject_cast<core::ProcessWaitForm *>(window) || qobject_cast<printing::PrintWaitForm *>(window)) {
            // An outside program at work (a backup, a download, the print
            // scheduler): the user waits.
        } else if (auto *preview = qobject_cast<printing::TPrintPreviewForm *>(window)) {
            previews() << preview->cxmView()->toPlainText();
            preview->done(QDialog::Rejected);
        } else if (auto *menu = qobject_cast<QMenu *>(window)) {
            menu->close();
        } else if (auto *dialog = qobject_cast<QDialog *>(window)) {
            // done() and not close(): a window may ask before it lets itself be closed.
            dialog->done(QDialog::Rejected);
        } else {
            window->close();
        }
    }

    QTimer m_poll;
    QList<QPointer<QWidget>> m_handled;
    QObject m_context; // posted handling dies with the driver
};

class CompositionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(folders.support().SupportFolder()));
        const QDir shipped(QStringLiteral(WX_SOURCE_DIR "/resources/support"));
        for (const QString &file : shipped.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(shipped.filePath(file), folders.support().SupportFolder() + file))
                << qPrintable(file);
        m_observedBefore =
            setGuardObserver([this](const QString &kind, const QString &message, const QString &context) {
                guarded << QStringLiteral("%1: %2 (%3)").arg(kind, message, context);
            });
        program.SetDatabaseChooser([this](bool &) { return chosenDatabase(); });
    }
    std::shared_ptr<core::TDatabaseInfo> chosenDatabase() const
    {
        auto chosen = std::make_shared<core::TDatabaseInfo>();
        chosen->SetPath(database.path());
        chosen->SetUserName(QStringLiteral("SYSDBA"));
        return chosen;
    }
    void TearDown() override
    {
        setGuardObserver(std::move(m_observedBefore));
        core::ReleaseInfoWindow();
    }

    void addSampleData() { addSampleDataTo(database.path()); }
    void addSampleDataTo(const QString &path)
    {
        QProcess script;
        script.start(QStringLiteral(WX_SOURCE_DIR "/scripts/add-sample-data.sh"), {path});
        ASSERT_TRUE(script.waitForFinished(kPatienceMs));
        ASSERT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    }
    // Starts the program on the sample data and waits for the login and the working day.
    void startWithSampleDataAndLogIn()
    {
        addSampleData();
        ASSERT_TRUE(program.Start());
        core::TAppParams &params = *program.Params();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return params.Login().LoggedIn() && program.MainWindow()->tmrMidnight()->isActive(); },
            kPatienceMs));
    }
    // Starts a program of the test's own (so that its parts go inside the test)
    // on the test's database, counting its quits, and waits for the login and
    // the working day.
    void startOwnProgram(app::Program &own, int &quits,
                         std::function<std::shared_ptr<core::TDatabaseInfo>()> database = {})
    {
        if (!database)
            database = [this] { return chosenDatabase(); };
        own.SetDatabaseChooser([database](bool &) { return database(); });
        own.SetQuitHandler([&quits] { ++quits; });
        WindowDriver windows;
        ASSERT_TRUE(own.Start()) << qPrintable(questions());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return own.Params()->Login().LoggedIn() && own.MainWindow()->tmrMidnight()->isActive(); },
            kPatienceMs));
    }
    void addStatement(const QString &sql)
    {
        db::Attachment attachment = database.attach();
        test::executeCommitted(attachment, sql);
    }
    // The database list "multidb.ini" of the client folder, with the bytes given.
    QString writeDatabaseList(const QByteArray &content)
    {
        const QString list = folders.support().ClientFile(QStringLiteral("multidb.ini"));
        EXPECT_TRUE(QDir().mkpath(QFileInfo(list).path()));
        QFile file(list);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return list;
    }
    // Exports go into `folder` without asking for one (stored, as the settings
    // window stores it, so that a login's reading of the settings keeps it).
    void exportWithoutAskingTo(const QString &folder)
    {
        program.Params()->Param(core::param::kExportAutoSave).SetAsBoolean(true);
        program.Params()->Param(core::param::kExportTargetFolder).SetAsString(folder);
        EXPECT_TRUE(program.Params()->Save({core::param::kExportAutoSave, core::param::kExportTargetFolder}));
    }
    // The working day's rates of the sample currencies, and no question before a save.
    void setRatesAndSaveWithoutAsking()
    {
        core::TAppParams &params = *program.Params();
        const QString day = params.Login().WorkDate().toString(Qt::ISODate);
        for (const char *currency : {"CHF", "EUR", "GBP", "USD"})
            addStatement(QStringLiteral("update or insert into KURSY (DATA, WALUTA, KURSZ, KURSS) values ('%1', '%2', "
                                        "4.30, 4.40) matching (DATA, WALUTA)")
                             .arg(day, QLatin1StringView(currency)));
        params.Param(core::param::kConfirmTransactionSave).SetAsBoolean(false);
        EXPECT_TRUE(params.SaveByCode(core::param::kConfirmTransactionSave));
    }
    // A saved transaction prints its voucher (layout 4) into a PDF file, so
    // that no printer is asked for; for as long as the returned folder lives.
    struct PdfVouchers {
        QTemporaryDir folder;
        QString pdf = folder.filePath(QStringLiteral("dowod.pdf"));
    };
    std::unique_ptr<PdfVouchers> printVouchersToPdf()
    {
        auto vouchers = std::make_unique<PdfVouchers>();
        program.Params()->Param(core::param::kReceiptFactoryId).SetAsInteger(4);
        program.Params()->Param(core::param::kDocumentPrinter).SetAsString(vouchers->pdf);
        return vouchers;
    }
    // Opens the transaction window of the action, enters 100 of the first
    // currency of the list and saves with F8; `whilePrinting`, when given, gets
    // the window that shows the print waiting for the scheduler.
    void saveOneLineWithF8(core::ActionId action, const ModalScript::Action &whilePrinting = {})
    {
        ModalScript script;
        script.on<trading::TPozTransForm>([](QWidget *dialog) {
            pressKey(dialog, Qt::Key_Down); // the first currency of the list
            pressKey(dialog, Qt::Key_Return);
            typeText(dialog, QStringLiteral("100"));
            pressKey(dialog, Qt::Key_Return);
            pressKey(dialog, Qt::Key_Return);
        });
        script.on<trading::TTransakcjeForm>([](QWidget *window) { pressKey(window, Qt::Key_F8); });
        if (whilePrinting)
            script.on<printing::PrintWaitForm>(whilePrinting);
        script.run([&] {
            program.Openers().Open(action);
            return 0;
        });
    }
    // Starts the program, which shows the window "Łączenie z bazą danych" on
    // the way; the window's text, and in `started` what the start returned.
    QString startShowingTheConnectWindow(bool &started)
    {
        QString shown;
        ModalScript script;
        script.on<core::ConnectWaitForm>(
            [&](QWidget *window) { shown = qobject_cast<core::ConnectWaitForm *>(window)->lblText()->text(); });
        script.run([&] {
            started = program.Start();
            return 0;
        });
        return shown;
    }
    QString questions() const
    {
        QStringList texts;
        for (const MessageRequest &request : messages.requests())
            texts << request.text;
        return texts.join(QStringLiteral(" | "));
    }

    TemporaryAppLog appLog;
    TemporaryApplicationSupport folders;
    test::TestDatabase database;
    ScriptedMessages messages;
    QStringList guarded; // what reached the exception guard
    app::Program program;

private:
    GuardObserver m_observedBefore;
};

TEST_F(CompositionTest, EveryEnabledActionOfTheMainWindowRunsWithoutAFault)
{
    addSampleData();
    // The sample cashier may also use the settings and the system tools.
    for (const int right : {6, 7})
        addStatement(QStringLiteral("insert into KASJERZY_UPRAWNIENIA (IDKASJERA, IDUPRAWNIENIA) values (1, %1)").arg(right));
    WindowDriver windows;
    ASSERT_TRUE(program.Start()) << qPrintable(questions());
    core::TAppParams &params = *program.Params();
    core::TMainForm &mainWindow = *program.MainWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return params.Login().LoggedIn() && mainWindow.tmrMidnight()->isActive(); }, kPatienceMs))
        << qPrintable(questions());
    EXPECT_TRUE(windows.opened.contains(QStringLiteral("wx::core::TLoginForm")));
    // Qt's own texts and the editors speak Polish whatever the machine's language.
    EXPECT_EQ(QLocale().language(), QLocale::Polish);
    EXPECT_FALSE(windows.infoWindowOverADialog)
        << "the information window covered " << qPrintable(windows.opened.join(' '));
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));

    // The cash window: in front of the main window, with the office's cash (no
    // cashier settlement) at the login as after any refresh.
    const QString officeCash = QStringLiteral("100,000.00 PLN");
    core::TCashValueForm &cashWindow = *program.CashWindow();
    EXPECT_EQ(cashWindow.lbCashValue()->text(), officeCash);
    params.SetShowCashValue(true);
    ASSERT_TRUE(cashWindow.isVisible());
    EXPECT_EQ(cashWindow.windowHandle()->transientParent(), mainWindow.windowHandle());
    EXPECT_EQ(cashWindow.lbCashValue()->text(), officeCash);

    // The last-transaction window: hidden until setting 47 asks for it, then the
    // working day's page of this desk (no transaction yet).
    trading::TLastTransForm &lastTransaction = *program.LastTransactionWindow();
    EXPECT_FALSE(lastTransaction.isVisible());
    params.Param(core::param::kShowLastTransaction).SetAsBoolean(true);
    params.ApplySettings();
    ASSERT_TRUE(lastTransaction.isVisible());
    // Beside the main window, or else below its date, cashier and page tabs.
    const QTabBar &tabs = *mainWindow.MenuPages()->tabBar();
    const QRect mainControls(mainWindow.geometry().topLeft(),
                             QPoint(mainWindow.geometry().right(), tabs.mapToGlobal(QPoint(0, tabs.height())).y()));
    EXPECT_FALSE(lastTransaction.frameGeometry().intersects(mainControls));
    EXPECT_TRUE((WindowMisfits(mainWindow) + WindowMisfits(lastTransaction)).isEmpty())
        << qPrintable((WindowMisfits(mainWindow) + WindowMisfits(lastTransaction)).join('\n'));
    EXPECT_EQ(lastTransaction.View().LinkId(), -1);
    EXPECT_TRUE(lastTransaction.Viewer()->toPlainText().contains(QStringLiteral("Brak transakcji")));
    params.Param(core::param::kShowLastTransaction).SetAsBoolean(false);
    params.ApplySettings();
    EXPECT_FALSE(lastTransaction.isVisible());

    // The database copy is offered by its action and its button.
    EXPECT_TRUE(mainWindow.FindAction(core::ActionId::Backup)->isEnabled());
    EXPECT_TRUE(mainWindow.findChild<QPushButton *>(QStringLiteral("btnBackup"))->isEnabled());

    // The day export goes to a folder of the test without asking for one.
    QTemporaryDir exportFolder;
    exportWithoutAskingTo(exportFolder.path());
    // The rate window's printout goes raw to the test run's CUPS queue, as one job
    // (without it the printer choice comes up and is dismissed).
    CupsTestQueue cups;
    if (cups.available())
        params.Param(core::param::kReportPrinter).SetAsString(cups.queue);
    params.Param(core::param::kReportFeedLines).SetAsInteger(0);
    params.Param(core::param::kReportReverseFeed).SetAsInteger(0);
    ASSERT_TRUE(params.Save({core::param::kReportPrinter, core::param::kReportFeedLines, core::param::kReportReverseFeed}));

    QStringList triggered;
    for (QAction *action : mainWindow.actions()) {
        if (!action->isEnabled())
            continue;
        const QString name = action->objectName();
        SCOPED_TRACE(qPrintable(name));
        triggered << name;
        const int guardedBefore = int(guarded.size());
        action->trigger();
        EXPECT_TRUE(QTest::qWaitFor(
            [] { return !QApplication::activeModalWidget() && !QApplication::activePopupWidget(); }, kPatienceMs));
        EXPECT_EQ(guarded.size(), guardedBefore) << qPrintable(guarded.join('\n'));
        ASSERT_TRUE(mainWindow.isVisible()) << "the main window closed";
    }
    // The windows built so far are among them.
    for (const core::ActionId id : {core::ActionId::KursyWalut, core::ActionId::NoweTransakcje,
                                    core::ActionId::ZakupDewiz, core::ActionId::SprzedazDewiz,
                                    core::ActionId::Currencies, core::ActionId::Cashiers, core::ActionId::KopiaTrans,
                                    core::ActionId::QuickUserChange, core::ActionId::DrukarkaFiskalna,
                                    core::ActionId::NbpTables, core::ActionId::Displays, core::ActionId::StanKasy,
                                    core::ActionId::KP, core::ActionId::KW, core::ActionId::Drukarka,
                                    core::ActionId::RejestrGiif, core::ActionId::SysTools, core::ActionId::Archive,
                                    core::ActionId::Stanowiska, core::ActionId::Backup, core::ActionId::Clients,
                                    core::ActionId::Transakcje, core::ActionId::Settings,
                                    core::ActionId::HeadersAndRODO, core::ActionId::RK, core::ActionId::RAPDZ,
                                    core::ActionId::KursySr, core::ActionId::BankAccounts,
                                    core::ActionId::OperacjeBankowe, core::ActionId::Balances,
                                    core::ActionId::DewIn, core::ActionId::DewOut, core::ActionId::Trans56})
        EXPECT_TRUE(triggered.contains(core::ActionName(id))) << qPrintable(core::ActionName(id)) << " is not enabled";
    EXPECT_TRUE(windows.misfits.isEmpty()) << qPrintable(windows.misfits.join('\n'));
    for (const char *window : {"wx::tools::TSysToolsForm", "wx::tools::TArchiwumForm", "wx::tools::TTerminaleForm",
                               "wx::bank::TKontaBankoweForm", "wx::bank::TOperacjeBankoweListaForm",
                               "wx::bank::TRemanentForm", "wx::bank::TWplataDewizForm",
                               "wx::bank::TWyplataDewizForm", "wx::bank::TTransLista56Form"})
        EXPECT_TRUE(windows.opened.contains(QLatin1StringView(window))) << window;
    // "Archiwum" asks for the backup folder under the backup's own caption.
    const qsizetype archiveAt = windows.opened.indexOf(QStringLiteral("wx::tools::TArchiwumForm"));
    ASSERT_GE(archiveAt, 0);
    EXPECT_EQ(windows.opened.value(archiveAt + 1), QStringLiteral("QFileDialog")) << qPrintable(windows.opened.join(' '));
    EXPECT_EQ(windows.captions.value(archiveAt + 1), QStringLiteral("Wskaż miejsce składowania kopii:"));

    // "Raporty" ran the day's cash report: its preview, or first the printer
    // choice when no report printer is installed.
    const qsizetype reportsAt = windows.opened.indexOf(QStringLiteral("wx::reports::TRaportyForm"));
    ASSERT_GE(reportsAt, 0);
    const QString printWindow = cups.available() ? QStringLiteral("wx::printing::TPrintPreviewForm")
                                                 : QStringLiteral("wx::core::TPrinterSelectionForm");
    // The cash report, the two registers, the stocktaking, the settlements and
    // the statistics.
    for (int report = 1; report <= 6; ++report)
        EXPECT_EQ(windows.opened.value(reportsAt + report), printWindow) << report << qPrintable(windows.opened.join(' '));
    // The cash state window's cash state report and stocktaking.
    const qsizetype cashStateAt = windows.opened.indexOf(QStringLiteral("wx::cash::TStanyKasy2Form"));
    ASSERT_GE(cashStateAt, 0);
    EXPECT_EQ(windows.opened.value(cashStateAt + 1), printWindow) << qPrintable(windows.opened.join(' '));
    EXPECT_EQ(windows.opened.value(cashStateAt + 2), printWindow) << qPrintable(windows.opened.join(' '));

    // The reports of "Raporty", the history's register and the average rates
    // printed without a refusal: each went to its preview or the printer choice.
    const auto reportWindows = [&windows](qsizetype from) {
        qsizetype count = 0;
        while (windows.opened.value(from + count) == QStringLiteral("wx::printing::TPrintPreviewForm")
               || windows.opened.value(from + count) == QStringLiteral("wx::core::TPrinterSelectionForm"))
            ++count;
        return count;
    };
    EXPECT_EQ(reportWindows(reportsAt + 1), 6) << qPrintable(windows.opened.join(' '));
    for (const char *window : {"wx::trading::TTransListaForm", "wx::reports::TKursySrForm", "wx::bank::TTransLista56Form"}) {
        const qsizetype at = windows.opened.indexOf(QLatin1StringView(window));
        ASSERT_GE(at, 0) << window;
        EXPECT_EQ(reportWindows(at + 1), 1) << window << ' ' << qPrintable(windows.opened.join(' '));
    }
    for (const MessageRequest &request : messages.requests())
        EXPECT_FALSE(request.text.startsWith(QStringLiteral("Raport nie został wydrukowany"))
                     || request.text.startsWith(QStringLiteral("Brak klucza w xml")))
            << qPrintable(request.text);

    if (cups.available()) {
        EXPECT_TRUE(cups.waitForOutputContaining(" waluta Nazwa waluty ").contains(" EUR "));
        // The history's register is this workstation's desk.
        const QString desk = QStringLiteral(" z kasy nr %1").arg(params.Login().DeskNo());
        EXPECT_TRUE(WindowDriver::previews().filter(QStringLiteral("Rejestr transakcji z dnia")).filter(desk).size() == 1)
            << qPrintable(WindowDriver::previews().join(QStringLiteral("\n----\n")));
    }

    // The retail windows refreshed the cash window on closing: still the same figure.
    EXPECT_EQ(cashWindow.lbCashValue()->text(), officeCash);

    // F8 wrote the working day's export and said so.
    EXPECT_EQ(QDir(exportFolder.path()).entryList({QStringLiteral("TRANS_*.exp")}, QDir::Files).size(), 1);
    bool exportReported = false;
    for (const MessageRequest &request : messages.requests())
        exportReported = exportReported || request.text.startsWith(QStringLiteral("Dane zostały zapisane w pliku"));
    EXPECT_TRUE(exportReported) << qPrintable(questions());
    bool pzkanAsked = false;
    for (const MessageRequest &request : messages.requests())
        pzkanAsked = pzkanAsked || request.text.startsWith(QStringLiteral("Brak danych o kursach NBP !"));
    EXPECT_TRUE(pzkanAsked) << qPrintable(questions());
    for (const MessageRequest &request : messages.requests())
        EXPECT_NE(request.type, MsgDlgType::Error) << qPrintable(request.text);
    EXPECT_TRUE(params.Login().LoggedIn());
}

TEST_F(CompositionTest, TheDatabaseIsCopiedOnRequestAndAtClosing)
{
    WindowDriver windows;
    ASSERT_NO_FATAL_FAILURE(startWithSampleDataAndLogIn());
    core::TAppParams &params = *program.Params();
    core::TMainForm &mainWindow = *program.MainWindow();
    QTemporaryDir backups;
    // Saved: the connection opened again after a copy reads the settings anew.
    params.SetBackupFolder(backups.path());
    params.SetArchiveOption(1);
    ASSERT_TRUE(params.SaveByCode(core::param::kBackupTargetFolder));
    ASSERT_TRUE(params.SaveByCode(core::param::kArchiveOption));
    const auto copies = [&] {
        return QDir(backups.path()).entryList({QStringLiteral("wexlor_2019_*.fbk")}, QDir::Files).size();
    };

    messages.answer(kMrYes);
    mainWindow.FindAction(core::ActionId::Backup)->trigger();
    EXPECT_EQ(copies(), 1) << qPrintable(questions()) << qPrintable(appLog.texts().join('\n'));
    // The copy ends with the name of the file written, which only its owner may read.
    const QStringList written = QDir(backups.path()).entryList({QStringLiteral("wexlor_2019_*.fbk")}, QDir::Files);
    ASSERT_EQ(written.size(), 1);
    EXPECT_EQ(messages.last().type, MsgDlgType::Information);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Kopia bazy danych została zapisana w pliku:\r\n") + QDir(backups.path()).filePath(written.front()));
    EXPECT_EQ(QFile::permissions(QDir(backups.path()).filePath(written.front())),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    // A folder that cannot be made: the folder dialog asks where the copy goes;
    // dismissed, nothing is copied.
    QFile blocker(QDir(backups.path()).filePath(QStringLiteral("plik")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    params.SetBackupFolder(QDir(backups.path()).filePath(QStringLiteral("plik/kopie")));
    messages.answer(kMrYes);
    mainWindow.FindAction(core::ActionId::Backup)->trigger();
    EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, kPatienceMs));
    const qsizetype dialogAt = windows.opened.indexOf(QStringLiteral("QFileDialog"));
    ASSERT_GE(dialogAt, 0) << qPrintable(windows.opened.join(' '));
    EXPECT_EQ(windows.captions.value(dialogAt), QStringLiteral("Wskaż miejsce składowania kopii:"));
    EXPECT_EQ(copies(), 1);
    params.SetBackupFolder(backups.path());
    // The program works on over the connection opened again.
    EXPECT_TRUE(program.Openers().Open(core::ActionId::Stanowiska));
    EXPECT_TRUE(QTest::qWaitFor([&] { return windows.opened.contains(QStringLiteral("wx::tools::TTerminaleForm")); },
                                kPatienceMs));

    // Closing with setting 15 at 1 offers a copy, then leaves the workstation stopped.
    QTest::qWait(1100); // a new second for the copy's name
    messages.answer(kMrYes); // end the program
    messages.answer(kMrYes); // copy the database
    mainWindow.close();
    EXPECT_FALSE(mainWindow.isVisible());
    EXPECT_EQ(copies(), 2) << qPrintable(questions());
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
    core::AttachedDatabase afterwards(database.attach());
    EXPECT_EQ(afterwards.GetSqlHelper().SelectValue(QStringLiteral("select count(*) from TERMINALE where STAN = 1")).toInt(),
              0);
}

TEST_F(CompositionTest, APurchaseSavedWithF8PrintsInTheLayoutOfTheSettings)
{
    {
        WindowDriver windows;
        ASSERT_NO_FATAL_FAILURE(startWithSampleDataAndLogIn());
    }
    core::TAppParams &params = *program.Params();
    setRatesAndSaveWithoutAsking();
    params.Param(core::param::kReceiptFactoryId).SetAsInteger(2); // 80 columns
    params.Param(core::param::kUseWindowsPrinter).SetAsBoolean(true);
    // The receipt goes raw to the document printer: the test run's CUPS queue.
    CupsTestQueue cups;
    if (!cups.available())
        GTEST_SKIP() << "no test CUPS scheduler";
    params.Param(core::param::kDocumentPrinter).SetAsString(cups.queue);
    ScopedPrinterList printers({cups.queue}, cups.queue);

    saveOneLineWithF8(core::ActionId::ZakupDewiz);

    const QByteArray printed = cups.waitForOutputContaining("ZAKUPU NR ");
    ASSERT_TRUE(printed.contains("ZAKUPU NR ")) << qPrintable(questions()) << qPrintable(appLog.texts().join('\n'));
    bool fullWidthLine = false;
    for (const QByteArray &line : printed.split('\n'))
        fullWidthLine = fullWidthLine || line.trimmed().size() == 80;
    EXPECT_TRUE(fullWidthLine) << printed.constData();
    EXPECT_FALSE(appLog.texts().join('\n').contains(QStringLiteral("poza zakresem")));
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

// Whatever keeps the receipt from the printer (the scheduler stopped, silent,
// breaking its answer off, its queue paused, a graphic layout on a raw queue
// or on one that takes no jobs), the cashier reads that the purchase is
// stored, why it did not print and where to print it again ("Ostatnia
// transakcja" only where setting 47 shows that window): never a printer said
// to be missing, and never a print where none came out.
TEST_F(CompositionTest, APurchaseSavedWithF8ThatDoesNotPrintIsStoredAndTheCashierIsToldWhyAndWhereToReprint)
{
    {
        WindowDriver windows;
        ASSERT_NO_FATAL_FAILURE(startWithSampleDataAndLogIn());
    }
    core::TAppParams &params = *program.Params();
    setRatesAndSaveWithoutAsking();
    params.Param(core::param::kUseWindowsPrinter).SetAsBoolean(true);
    const int textLayout = params.Param(core::param::kReceiptFactoryId).GetAsInteger();
    const int graphicA4 = 4;
    CupsTestQueue cups;
    SilentScheduler silent;
    IppScheduler breaking({QStringLiteral("wx-raw-kasa")}, {}, true);
    const struct {
        const char *what;
        QString server; // empty: the test run's own scheduler
        QString queue;
        int layout;                // setting 158
        bool lastTransactionShown; // setting 47
        QString reason;
    } cases[] = {
        {"stopped", QStringLiteral("127.0.0.1:1"), QStringLiteral("wx-raw-kasa"), textLayout, false,
         QStringLiteral("system drukowania (127.0.0.1:1) nie działa")},
        {"silent", silent.address(), QStringLiteral("wx-raw-kasa"), textLayout, true,
         QStringLiteral("nie odpowiedział w czasie 0.5 s")},
        {"broken off", breaking.address(), QStringLiteral("wx-raw-kasa"), graphicA4, false,
         QStringLiteral("przerwał odpowiedź i nie wiadomo, jakie drukarki są dostępne")},
        {"paused", QString(), cups.pausedQueue, textLayout, true, QStringLiteral("Drukarka wstrzymana")},
        {"graphic on a raw queue", QString(), cups.queue, graphicA4, false,
         QStringLiteral("drukarka nie przyjmuje dokumentów w tej postaci (wydruk graficzny wymaga kolejki ze "
                        "sterownikiem drukarki")},
        {"graphic on a queue that takes no jobs", QString(), cups.rejectingQueue, graphicA4, true,
         QStringLiteral("drukarka nie przyjmuje zadań")},
    };
    core::SetCupsExchangeLimit(500);
    int stored = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.server.isEmpty() && (!cups.available() || c.queue.isEmpty()))
            continue; // no test CUPS scheduler with that queue in this run
        if (!c.server.isEmpty())
            core::SetCupsServer(c.server);
        params.Param(core::param::kDocumentPrinter).SetAsString(c.queue);
        params.Param(core::param::kReceiptFactoryId).SetAsInteger(c.layout);
        params.Param(core::param::kShowLastTransaction).SetAsBoolean(c.lastTransactionShown);
        const int before = messages.count();

        saveOneLineWithF8(core::ActionId::ZakupDewiz);
        ++stored;

        if (!c.server.isEmpty())
            core::SetCupsServer(cups.available() ? qEnvironmentVariable("WX_CUPS_SERVER") : QString());
        QStringList warnings;
        for (int i = before; i < messages.count(); ++i) {
            const MessageRequest &request = messages.requests().at(size_t(i));
            EXPECT_FALSE(request.text.contains(QStringLiteral("Brak drukarki"))) << qPrintable(request.text);
            if (request.type == MsgDlgType::Warning)
                warnings << request.text;
        }
        ASSERT_EQ(warnings.size(), 1) << qPrintable(questions()) << qPrintable(appLog.texts().join('\n'));
        const QString &told = warnings.first();
        EXPECT_TRUE(told.startsWith(QStringLiteral("Transakcja została zapisana ale nie udało się jej wydrukować:")))
            << qPrintable(told);
        EXPECT_TRUE(told.contains(c.reason)) << qPrintable(told);
        EXPECT_TRUE(told.contains(QStringLiteral("\"Duplikat\""))) << qPrintable(told);
        EXPECT_EQ(told.contains(QStringLiteral("\"Drukuj ponownie\" w oknie \"Ostatnia transakcja\"")),
                  c.lastTransactionShown)
            << qPrintable(told);
        core::AttachedDatabase db(database.attach());
        EXPECT_EQ(db.GetSqlHelper().SelectValue(QStringLiteral("select count(*) from TRANSAKCJE")).toInt(), stored);
    }
    core::SetCupsExchangeLimit(core::kDefaultCupsExchangeLimitMs);
    if (cups.available()) {
        EXPECT_FALSE(QFile::exists(cups.output)) << "the graphic receipt reached the raw printer";
    }
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

// While the receipt waits for a scheduler that does not answer, the cashier
// sees that it is printing, and the transaction window behind takes no second
// save (its F8 pressed once more there); then one saved-but-not-printed warning.
TEST_F(CompositionTest, AReceiptWaitingForTheSchedulerShowsThatItIsPrintingAndTakesNoSecondSave)
{
    {
        WindowDriver windows;
        ASSERT_NO_FATAL_FAILURE(startWithSampleDataAndLogIn());
    }
    core::TAppParams &params = *program.Params();
    setRatesAndSaveWithoutAsking();
    params.Param(core::param::kUseWindowsPrinter).SetAsBoolean(true);
    params.Param(core::param::kDocumentPrinter).SetAsString(QStringLiteral("wx-raw-kasa"));
    SilentScheduler silent;
    core::SetCupsServer(silent.address());
    core::SetCupsExchangeLimit(3000);
    QString shown;

    saveOneLineWithF8(core::ActionId::ZakupDewiz, [&](QWidget *window) {
        shown = window->windowTitle() + u'|' + static_cast<printing::PrintWaitForm *>(window)->lblText()->text();
        EXPECT_EQ(QApplication::activeModalWidget(), window);
        trading::TTransakcjeForm *transaction = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets())
            transaction = transaction ? transaction : qobject_cast<trading::TTransakcjeForm *>(widget);
        ASSERT_NE(transaction, nullptr);
        EXPECT_FALSE(transaction->btnSave()->isEnabled());
        pressKey(transaction, Qt::Key_F8);
    });

    core::SetCupsServer(QString());
    core::SetCupsExchangeLimit(core::kDefaultCupsExchangeLimitMs);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Drukowanie|"))) << qPrintable(shown);
    EXPECT_TRUE(shown.contains(QStringLiteral("Trwa oczekiwanie na system drukowania"))) << qPrintable(shown);
    QStringList warnings;
    for (const MessageRequest &request : messages.requests())
        if (request.type == MsgDlgType::Warning)
            warnings << request.text;
    ASSERT_EQ(warnings.size(), 1) << qPrintable(questions());
    EXPECT_TRUE(warnings.first().contains(QStringLiteral("nie odpowiedział w czasie 3 s"))) << qPrintable(warnings.first());
    core::AttachedDatabase db(database.attach());
    EXPECT_EQ(db.GetSqlHelper().SelectValue(QStringLiteral("select count(*) from TRANSAKCJE")).toInt(), 1);
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

TEST_F(CompositionTest, APurchaseSavedWithF8PrintsTheGraphicVoucherOfLayouts4And5)
{
    {
        WindowDriver windows;
        ASSERT_NO_FATAL_FAILURE(startWithSampleDataAndLogIn());
    }
    core::TAppParams &params = *program.Params();
    setRatesAndSaveWithoutAsking();
    // The document printer is a PDF file, which no printer list holds: the
    // program's own form output writes it, for its owner only.
    QTemporaryDir pdfFolder;
    for (const int layout : {4, 5}) {
        SCOPED_TRACE(layout);
        const QString pdf = pdfFolder.filePath(QStringLiteral("dowod-%1.pdf").arg(layout));
        params.Param(core::param::kReceiptFactoryId).SetAsInteger(layout);
        params.Param(core::param::kDocumentPrinter).SetAsString(pdf);

        saveOneLineWithF8(core::ActionId::ZakupDewiz);

        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(pdf).size() > 0; }, kPatienceMs))
            << qPrintable(questions()) << qPrintable(appLog.texts().join('\n'));
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.read(4).startsWith("%PDF"));
        EXPECT_EQ(file.permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }
    for (const MessageRequest &request : messages.requests())
        EXPECT_NE(request.type, MsgDlgType::Error) << qPrintable(request.text);

    // A file that cannot be written: the purchase is stored, the cashier is told why it did not print.
    const QString unwritable = pdfFolder.filePath(QStringLiteral("brak/dowod.pdf"));
    params.Param(core::param::kDocumentPrinter).SetAsString(unwritable);
    const int before = messages.count();
    saveOneLineWithF8(core::ActionId::ZakupDewiz);
    QStringList warnings;
    for (int i = before; i < messages.count(); ++i) {
        if (messages.requests().at(size_t(i)).type == MsgDlgType::Warning)
            warnings << messages.requests().at(size_t(i)).text;
    }
    ASSERT_EQ(warnings.size(), 1) << qPrintable(questions());
    const QString &told = warnings.first();
    EXPECT_TRUE(told.startsWith(QStringLiteral("Transakcja została zapisana ale nie udało się jej wydrukować:")))
        << qPrintable(told);
    EXPECT_TRUE(told.contains(QStringLiteral("Nie można zapisać pliku %1: folder lub plik nie istnieje").arg(unwritable)))
        << qPrintable(told);
    EXPECT_FALSE(QFile::exists(unwritable));
    core::AttachedDatabase db(database.attach());
    EXPECT_EQ(db.GetSqlHelper().SelectValue(QStringLiteral("select count(*) from TRANSAKCJE")).toInt(), 3);
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

// "Raporty" with "Wydruk graficzny" and a report printer named as a ".pdf"
// file, which no printer list holds: the report form (the cash report) and the
// report drawn on the page (the statistics) are written there for their owner
// only, and no printer is asked for.
TEST_F(CompositionTest, AReportPrintedFromRaportyToAPdfPrinterNameIsWrittenToThatFile)
{
    {
        WindowDriver windows;
        ASSERT_NO_FATAL_FAILURE(startWithSampleDataAndLogIn());
    }
    core::TAppParams &params = *program.Params();
    // A purchase of the day, so that the cash report's form has rows to print.
    setRatesAndSaveWithoutAsking();
    const auto vouchers = printVouchersToPdf();
    saveOneLineWithF8(core::ActionId::ZakupDewiz);
    const int before = messages.count();
    params.Param(core::param::kGraphicReportPrinting).SetAsBoolean(true);
    QTemporaryDir folder;
    const QString cashReport = folder.filePath(QStringLiteral("raport-kasowy.pdf"));
    const QString statistics = folder.filePath(QStringLiteral("statystyka.pdf"));
    ModalScript script;
    script.on<reports::TRaportyForm>([&](QWidget *window) {
        auto *form = qobject_cast<reports::TRaportyForm *>(window);
        for (const auto &[kind, pdf] : {std::pair{reports::ReportKind::CashReport, cashReport},
                                        std::pair{reports::ReportKind::Statistics, statistics}}) {
            params.Param(core::param::kReportPrinter).SetAsString(pdf);
            form->SetKind(int(kind));
            form->rbDay->setChecked(true);
            form->btnPrint->click();
        }
        form->done(QDialog::Rejected);
    });
    script.run([&] {
        program.Openers().Open(core::ActionId::RK);
        return 0;
    });

    for (const QString &pdf : {cashReport, statistics}) {
        SCOPED_TRACE(qPrintable(pdf));
        QFile file(pdf);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(questions()) << qPrintable(appLog.texts().join('\n'));
        EXPECT_TRUE(file.read(4).startsWith("%PDF"));
        EXPECT_EQ(file.permissions(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    }
    EXPECT_EQ(messages.count(), before) << qPrintable(questions());
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

// The desk stays on its working day while another desk starts the next one:
// the change-day watch shows its button before midnight, and a purchase saved
// with F8 is refused with the window kept open and nothing stored.
TEST_F(CompositionTest, ADayAnotherDeskClosedShowsTheChangeDayButtonAndRefusesAPurchase)
{
    {
        WindowDriver windows;
        ASSERT_NO_FATAL_FAILURE(startWithSampleDataAndLogIn());
    }
    setRatesAndSaveWithoutAsking();
    const QDate workDate = program.Params()->Login().WorkDate();
    test::AnotherDeskOpensDay(database.attach(), 2, workDate.addDays(1));
    core::TMainForm &mainWindow = *program.MainWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !mainWindow.btnChangeDay()->isHidden(); }, kPatienceMs));

    core::AttachedDatabase books(database.attach());
    const auto transactions = [&] {
        return books.GetSqlHelper().SelectValue(QStringLiteral("select count(*) from TRANSAKCJE")).toInt();
    };
    const int before = transactions();
    const int messagesBefore = messages.count();
    bool keptOpen = false;
    ModalScript script;
    script.on<trading::TPozTransForm>([](QWidget *dialog) {
        pressKey(dialog, Qt::Key_Down);
        pressKey(dialog, Qt::Key_Return);
        typeText(dialog, QStringLiteral("100"));
        pressKey(dialog, Qt::Key_Return);
        pressKey(dialog, Qt::Key_Return);
    });
    script.on<trading::TTransakcjeForm>([&](QWidget *window) {
        pressKey(window, Qt::Key_F8);
        keptOpen = window->isVisible();
        messages.answer(kMrYes); // "Czy chcesz przerwać transakcję ?"
        pressKey(window, Qt::Key_Escape);
    });
    script.run([&] {
        program.Openers().Open(core::ActionId::ZakupDewiz);
        return 0;
    });
    EXPECT_TRUE(keptOpen);
    ASSERT_GT(messages.count(), messagesBefore);
    EXPECT_EQ(messages.requests().at(size_t(messagesBefore)).text,
              core::ClosedWorkDayRefusal({workDate, workDate.addDays(1)}))
        << qPrintable(questions());
    EXPECT_EQ(transactions(), before);
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

TEST_F(CompositionTest, TheCashierSettlementOpensWhenSetting68IsOn)
{
    WindowDriver windows;
    ASSERT_NO_FATAL_FAILURE(startWithSampleDataAndLogIn());
    core::TAppParams &params = *program.Params();
    core::TMainForm &mainWindow = *program.MainWindow();
    EXPECT_FALSE(mainWindow.FindAction(core::ActionId::RozlKasjera)->isEnabled());

    params.Param(core::param::kCashierSettlementEnabled).SetAsBoolean(true);
    params.ApplySettings();
    QAction *settlement = mainWindow.FindAction(core::ActionId::RozlKasjera);
    ASSERT_TRUE(settlement->isEnabled());
    // Its button is there at once, without a restart.
    mainWindow.MenuPages()->setCurrentIndex(0);
    QToolButton *button = nullptr;
    for (QToolButton *candidate : mainWindow.PageButtons(0))
        if (candidate->defaultAction() == settlement)
            button = candidate;
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->isVisible(); }, kPatienceMs));
    button->click();
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return !QApplication::activeModalWidget() && !QApplication::activePopupWidget(); }, kPatienceMs));
    EXPECT_TRUE(windows.opened.contains(QStringLiteral("wx::cash::TRozliczeniaKasjeraForm")))
        << qPrintable(windows.opened.join(' '));
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

// An office with setting 68 on: the desk holds none of the office's opening
// stock, so the outflow and the KW are refused naming the desk and what it
// holds, and "Wycofaj operację" in "Stan kasy" names the desk and amount of the
// KP it removes and is refused once the desk has paid that KP out.
TEST_F(CompositionTest, WithSetting68TheDesksRefusalsAndAWithdrawalNameTheDeskAndItsFigures)
{
    {
        WindowDriver windows;
        ASSERT_NO_FATAL_FAILURE(addSampleData());
        addStatement(QStringLiteral("update or insert into PARAMS (PARID, PARVALUE, LOCAL) values (%1, '1', 0) "
                                    "matching (PARID, LOCAL)")
                         .arg(core::param::kCashierSettlementEnabled));
        ASSERT_TRUE(program.Start());
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return program.Params()->Login().LoggedIn() && program.MainWindow()->tmrMidnight()->isActive(); },
            kPatienceMs));
    }
    core::TAppParams &params = *program.Params();
    ASSERT_TRUE(params.Param(core::param::kCashierSettlementEnabled).GetAsBoolean());
    const int desk = params.Login().DeskNo();
    const auto held = [desk](const char *amount, const char *currency) {
        return QStringLiteral(" Do dyspozycji w kasie nr %1: %2 %3.")
            .arg(desk)
            .arg(formatNumber(QStringLiteral("###,###,##0.00"), *Money::parse(QString::fromLatin1(amount))),
                 QString::fromLatin1(currency));
    };

    ModalScript outflow;
    outflow.on<bank::TWyplataDewizForm>([&](QWidget *window) {
        auto *form = static_cast<bank::TWyplataDewizForm *>(window);
        form->edWaluta()->setCurrentText(QStringLiteral("USD"));
        form->edKwota()->setText(QStringLiteral("10"));
        form->cxmOpis()->setPlainText(QStringLiteral("Do banku"));
        form->findChild<QPushButton *>(QStringLiteral("btnSave"))->click();
        EXPECT_EQ(messages.last().text, QStringLiteral("Brak wystarczającej ilości środków.") + held("0", "USD"));
        form->done(QDialog::Rejected);
    });
    outflow.run([&] {
        program.Openers().Open(core::ActionId::DewOut);
        return 0;
    });

    const auto enter = [](QWidget *window, const char *amount) {
        auto *entry = static_cast<cash::TPRForm *>(window);
        entry->edOperationText()->setText(QStringLiteral("Gotówka"));
        entry->edAmount()->setText(QString::fromLatin1(amount));
        entry->btnOK()->click();
    };
    const auto cashState = [](QWidget *window) { return static_cast<cash::TStanyKasy2Form *>(window); };
    ModalScript book;
    book.on<cash::TStanyKasy2Form>([&](QWidget *window) { cashState(window)->acKP()->trigger(); })
        .on<cash::TPRForm>([&](QWidget *window) { enter(window, "100"); })
        .on<cash::TStanyKasy2Form>([&](QWidget *window) { cashState(window)->acKW()->trigger(); })
        .on<cash::TPRForm>([&](QWidget *window) {
            enter(window, "150");
            EXPECT_EQ(messages.last().text,
                      QStringLiteral("Nie masz wystarczającej ilości gotówki w kasie.") + held("100", "PLN"));
            // 60 of the 100 may go.
            enter(window, "60");
        })
        .on<cash::TStanyKasy2Form>([&](QWidget *window) {
            messages.answer(kMrNo);
            cashState(window)->acUndoPLN()->trigger();
            EXPECT_EQ(messages.last().text,
                      QStringLiteral("Czy chcesz usunąć wskazana operację ?\nKP nr 1 kasy nr %1 z dnia %2, %3 zł")
                          .arg(desk)
                          .arg(params.Login().WorkDate().toString(Qt::ISODate),
                               formatNumber(QStringLiteral("###,###,##0.00"), Money::fromUnits(100))));
            // Withdrawing the KP would take the 60 paid out since from the desk's 40.
            messages.answer(kMrYes);
            cashState(window)->acUndoPLN()->trigger();
            EXPECT_EQ(messages.last().text,
                      QStringLiteral("Nie masz wystarczającej ilości gotówki w kasie.") + held("40", "PLN"));
            cashState(window)->done(QDialog::Rejected);
        });
    book.run([&] {
        program.Openers().Open(core::ActionId::StanKasy);
        return 0;
    });
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

// With cashier settlement on: 1000 zł paid into the desk, the drawer counted
// (800 zł, 200 short), a purchase then typed twice and paid once, and the
// duplicate cancelled in the history: the count holds the purchase that stays
// and the difference is still what the count found.
TEST_F(CompositionTest, APurchaseTypedTwiceAfterTheCountAndCancelledLeavesTheDifferenceTheCountFound)
{
    {
        WindowDriver windows;
        ASSERT_NO_FATAL_FAILURE(startWithSampleDataAndLogIn());
    }
    core::TAppParams &params = *program.Params();
    setRatesAndSaveWithoutAsking();
    const auto vouchers = printVouchersToPdf();
    params.Param(core::param::kCashierSettlementEnabled).SetAsBoolean(true);
    params.ApplySettings();
    db::Attachment attachment = database.attach();
    const auto pln = [&](const char *column) {
        return test::queryValue(attachment,
                                QStringLiteral("select %1 from STANY_KASY where NRKASY = :K and DATA = :D and WALUTA = "
                                               "'PLN'")
                                    .arg(QLatin1StringView(column)),
                                {{"K", params.Login().DeskNo()}, {"D", params.Login().WorkDate()}})
            .value<Money>();
    };

    ModalScript settlement;
    settlement.on<cash::TRozliczeniaKasjeraForm>([](QWidget *window) {
        auto *form = qobject_cast<cash::TRozliczeniaKasjeraForm *>(window);
        form->acBO()->trigger(); // "Stan początkowy" opens the desk's day
        form->done(QDialog::Rejected);
    });
    settlement.run([&] {
        program.Openers().Open(core::ActionId::RozlKasjera);
        return 0;
    });
    ModalScript payIn;
    payIn.on<cash::TStanyKasy2Form>([](QWidget *window) {
        qobject_cast<cash::TStanyKasy2Form *>(window)->acKP()->trigger();
    });
    payIn.on<cash::TPRForm>([](QWidget *window) {
        auto *entry = qobject_cast<cash::TPRForm *>(window);
        entry->edOperationText()->setText(QStringLiteral("Zasilenie"));
        entry->edAmount()->setText(QStringLiteral("1000"));
        entry->btnOKClick();
    });
    payIn.on<cash::TStanyKasy2Form>([](QWidget *window) { qobject_cast<QDialog *>(window)->done(QDialog::Rejected); });
    payIn.run([&] {
        program.Openers().Open(core::ActionId::StanKasy);
        return 0;
    });
    ASSERT_EQ(pln("BZ"), *Money::parse(u"1000"));

    ModalScript counting;
    counting.on<cash::TRozliczeniaKasjeraForm>([](QWidget *window) {
        auto *form = qobject_cast<cash::TRozliczeniaKasjeraForm *>(window);
        for (int row = 0; row < form->Stock()->rowCount(); ++row)
            if (form->Stock()->rowSet().value(row, QStringLiteral("WALUTA")).toString().trimmed() == u"PLN")
                form->gridStany()->setCurrentIndex(form->Stock()->index(row, 1));
        form->acLicznikNominalow()->trigger(); // "Pomocnik rozliczania"
    });
    counting.on<cash::TNominalyForm>([](QWidget *window) {
        auto *count = qobject_cast<cash::TNominalyForm *>(window);
        const QList<cash::Denomination> notes = cash::PlnDenominations();
        for (int row = 0; row < notes.size(); ++row)
            if (notes[row].nominal == *Money::parse(u"200"))
                count->SetCount(row, 4);
        count->SaveClick();
    });
    counting.on<cash::TRozliczeniaKasjeraForm>([](QWidget *window) {
        qobject_cast<QDialog *>(window)->done(QDialog::Rejected);
    });
    counting.run([&] {
        program.Openers().Open(core::ActionId::RozlKasjera);
        return 0;
    });
    ASSERT_EQ(pln("STAN_FAKT"), *Money::parse(u"800"));
    const Money found = pln("ROZNICA");
    ASSERT_EQ(found, *Money::parse(u"-200"));

    saveOneLineWithF8(core::ActionId::ZakupDewiz);
    saveOneLineWithF8(core::ActionId::ZakupDewiz);
    ASSERT_EQ(pln("BZ"), *Money::parse(u"140"));
    messages.answer(kMrYes);
    ModalScript history;
    history.on<trading::TTransListaForm>([](QWidget *window) {
        auto *list = qobject_cast<trading::TTransListaForm *>(window);
        ASSERT_EQ(list->Model()->rowCount(), 2);
        list->Grid()->setCurrentIndex(list->Model()->index(0, 0));
        list->acAnuluj()->trigger();
        list->done(QDialog::Rejected);
    });
    history.run([&] {
        program.Openers().Open(core::ActionId::Transakcje);
        return 0;
    });

    EXPECT_EQ(pln("BZ"), *Money::parse(u"570"));
    EXPECT_EQ(pln("STAN_FAKT"), *Money::parse(u"370"));
    EXPECT_EQ(pln("ROZNICA"), found);
    for (const MessageRequest &request : messages.requests())
        EXPECT_NE(request.type, MsgDlgType::Error) << qPrintable(request.text);
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

TEST_F(CompositionTest, ARawPrintWithoutItsQueueOpensThePrinterSettings)
{
    WindowDriver windows;
    ASSERT_NO_FATAL_FAILURE(startWithSampleDataAndLogIn());
    ASSERT_TRUE(program.MainWindow()->FindAction(core::ActionId::Drukarka)->isEnabled());
    // What the report base asks for when the printer's queue is missing.
    printing::reportWindowServices().ShowPrinterSetup();
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return !QApplication::activeModalWidget() && !QApplication::activePopupWidget(); }, kPatienceMs));
    EXPECT_TRUE(windows.opened.contains(QStringLiteral("wx::printing::TDrukarkaForm")))
        << qPrintable(windows.opened.join(' '));
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

TEST_F(CompositionTest, QuickChangeOfCashierMovesToTheNextWhenNoPasswordIsAsked)
{
    WindowDriver windows;
    ASSERT_NO_FATAL_FAILURE(startWithSampleDataAndLogIn());
    core::TAppParams &params = *program.Params();
    ASSERT_EQ(params.Login().CashierId(), 1); // "Anna Kasjer", then "Jan Kierownik" by name

    params.Param(core::param::kCashierChangeNeedsPassword).SetAsBoolean(false);
    ASSERT_TRUE(params.SaveByCode(core::param::kCashierChangeNeedsPassword));
    const int windowsBefore = int(windows.opened.size());
    program.MainWindow()->FindAction(core::ActionId::QuickUserChange)->trigger();
    EXPECT_EQ(params.Login().CashierId(), 2);
    EXPECT_EQ(program.MainWindow()->lbCashierView()->text(), QStringLiteral("Jan Kierownik"));
    EXPECT_EQ(windows.opened.size(), windowsBefore) << "no login dialog";
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

TEST_F(CompositionTest, SavedFiscalSettingsMakeTheHubCreateTheDriverTheyName)
{
    {
        WindowDriver windows;
        ASSERT_NO_FATAL_FAILURE(startWithSampleDataAndLogIn());
    }
    QAction *action = program.MainWindow()->FindAction(core::ActionId::DrukarkaFiskalna);
    ASSERT_TRUE(action->isEnabled());
    ModalScript script;
    script
        .on(QStringLiteral("password"), [](QWidget *w) { return qobject_cast<QInputDialog *>(w) != nullptr; },
            [](QWidget *w) {
                auto *dialog = static_cast<QInputDialog *>(w);
                EXPECT_EQ(dialog->textEchoMode(), QLineEdit::Password);
                dialog->setTextValue(QStringLiteral("bystrolin"));
                dialog->accept();
            })
        .on<core::TFiscalPrinterConnectionForm>([](QWidget *w) {
            auto *form = static_cast<core::TFiscalPrinterConnectionForm *>(w);
            form->cbUseFP()->click();
            form->cbxPrinterType()->setCurrentText(QStringLiteral("Posnet"));
            form->btnSave()->click();
        });
    script.run([&] {
        action->trigger();
        return 0;
    });

    fiscal::TFiscalIniOptions saved;
    saved.LoadFromFile(folders.support().SupportFile(QStringLiteral("fiskalna.ini")));
    EXPECT_TRUE(saved.UsePrinter);
    EXPECT_EQ(saved.Vendor, "Posnet");
    // The hub made the Posnet driver at once; without the vendor's library it
    // reaches no printer and the log says why.
    EXPECT_TRUE(appLog.texts().contains(
        QStringLiteral("Drukarka fiskalna Posnet: brak biblioteki PosnetLib w tej wersji programu")))
        << qPrintable(appLog.texts().join('\n'));
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

TEST_F(CompositionTest, ASimulatedFiscalPrinterIsLoggedAndTheHistorysCopyIsNoSecondReceipt)
{
    ScopedMachineSettings machine("[FiscalSettings]\r\nSimulatedPrinter=1\r\n");
    fiscal::TFiscalIniOptions fiscalSettings;
    fiscalSettings.UsePrinter = true;
    fiscalSettings.Vendor = QStringLiteral("Novitus");
    ASSERT_TRUE(fiscalSettings.SaveToFile(folders.support().SupportFile(QStringLiteral("fiskalna.ini"))));
    {
        WindowDriver windows;
        ASSERT_NO_FATAL_FAILURE(startWithSampleDataAndLogIn());
    }
    EXPECT_FALSE(appLog.texts().filter(QStringLiteral("SYMULACJA drukarki fiskalnej ([FiscalSettings] SimulatedPrinter=1)")).isEmpty());
    setRatesAndSaveWithoutAsking();
    saveOneLineWithF8(core::ActionId::SprzedazDewiz);

    db::Attachment attachment = database.attach();
    const auto fiscalLog = [&] {
        return test::queryValue(attachment, QStringLiteral("select list(FSTATUS) from FISCAL_LOG")).toString();
    };
    EXPECT_EQ(fiscalLog(), QStringLiteral("1"));
    EXPECT_EQ(appLog.texts().filter(QStringLiteral("paragon fiskalny nr 1")).size(), 1) << qPrintable(appLog.texts().join('\n'));

    // "Fiskalizacja" on the fiscalised sale offers a copy; the copy is a
    // non-fiscal confirmation and the fiscal log keeps its one row.
    messages.answer(kMrYes);
    ModalScript script;
    script.on<trading::TTransListaForm>([](QWidget *window) {
        auto *list = qobject_cast<trading::TTransListaForm *>(window);
        ASSERT_EQ(list->Model()->rowCount(), 1);
        list->Grid()->setCurrentIndex(list->Model()->index(0, 0));
        ASSERT_TRUE(list->acFiskalizacja()->isEnabled());
        list->acFiskalizacja()->trigger();
        list->done(QDialog::Rejected);
    });
    script.run([&] {
        program.Openers().Open(core::ActionId::Transakcje);
        return 0;
    });
    EXPECT_TRUE(questions().contains(QStringLiteral("Ten rachunek jest już zafiskalizowany.Czy chcesz wydrukować kopie ?")))
        << qPrintable(questions());
    EXPECT_EQ(fiscalLog(), QStringLiteral("1"));
    EXPECT_EQ(appLog.texts().filter(QStringLiteral("paragon fiskalny nr")).size(), 1);
    EXPECT_EQ(appLog.texts().filter(QStringLiteral("wydruk niefiskalny")).size(), 1);
    EXPECT_EQ(appLog.texts().filter(QStringLiteral("jako dokument niefiskalny")).size(), 1);
    QFile simulation(QDir(appLog.log().LogFolder()).filePath(fiscal::simulationFileName()));
    ASSERT_TRUE(simulation.open(QIODevice::ReadOnly));
    const QString printed = QString::fromUtf8(simulation.readAll());
    EXPECT_EQ(printed.count(QStringLiteral("PARAGON FISKALNY")), 1);
    EXPECT_TRUE(printed.contains(QStringLiteral("POTWIERDZENIE SPRZEDAŻY DEWIZ\nKOPIA\n"))) << qPrintable(printed);
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

TEST_F(CompositionTest, TheTransactionHistoryRegistersASavedPurchaseForGiifAndTheRegisterExportsIt)
{
    {
        WindowDriver windows;
        ASSERT_NO_FATAL_FAILURE(startWithSampleDataAndLogIn());
    }
    core::TAppParams &params = *program.Params();
    setRatesAndSaveWithoutAsking();
    const auto vouchers = printVouchersToPdf();
    saveOneLineWithF8(core::ActionId::ZakupDewiz);

    ModalScript script;
    script.on<trading::TTransListaForm>([](QWidget *window) {
        auto *list = qobject_cast<trading::TTransListaForm *>(window);
        ASSERT_EQ(list->Model()->rowCount(), 1);
        list->Grid()->setCurrentIndex(list->Model()->index(0, 0));
        EXPECT_FALSE(list->acDodajKlientaGiif()->isEnabled());
        list->acOpcje()->trigger();
    });
    script.on<trading::TOpcjeTransForm>([](QWidget *window) {
        auto *options = qobject_cast<trading::TOpcjeTransForm *>(window);
        options->giifChoice(1)->setChecked(true);
        options->ZmienClick();
    });
    script.on<trading::TTransListaForm>([](QWidget *window) {
        auto *list = qobject_cast<trading::TTransListaForm *>(window);
        ASSERT_TRUE(list->acDodajKlientaGiif()->isEnabled());
        list->acDodajKlientaGiif()->trigger();
    });
    script.on<giif::TGiifFizycznaForm>([](QWidget *window) {
        auto *personForm = qobject_cast<giif::TGiifFizycznaForm *>(window);
        EXPECT_TRUE(WindowMisfits(*personForm).isEmpty()) << qPrintable(WindowMisfits(*personForm).join('\n'));
        test::FillNaturalPerson(*personForm);
        personForm->btnSave()->click();
    });
    script.on<trading::TTransListaForm>([](QWidget *window) {
        auto *list = qobject_cast<trading::TTransListaForm *>(window);
        EXPECT_EQ(list->Model()->index(0, trading::TransHistoryGridModel::colKlient).data().toString().trimmed(),
                  QStringLiteral("Kowalski Jan"));
        list->done(QDialog::Rejected);
    });
    script.run([&] {
        program.Openers().Open(core::ActionId::Transakcje);
        return 0;
    });

    db::Attachment attachment = database.attach();
    EXPECT_EQ(test::queryValue(attachment, QStringLiteral("select count(*) from TRANSAKCJA_KLIENT k join GIIF_FIZYCZNA f"
                                                          " on f.ID = k.GIIF_ID where k.GIIF = 1 and f.NAZWISKO = 'Kowalski'"))
                  .toInt(),
              1);
    EXPECT_EQ(test::queryValue(attachment, QStringLiteral("select count(*) from GIIF_REJESTR")).toInt(), 1);
    for (const MessageRequest &request : messages.requests())
        EXPECT_NE(request.type, MsgDlgType::Error) << qPrintable(request.text);

    // The register exports it: not before the institution's identifier is set
    // (this cashier may not set it), then into the GIIF folder, saying where.
    // The institution's NIP was set in the settings.
    params.Param(core::param::kAmlInstitutionData).SetAsString(QStringLiteral("5260001246"));
    ASSERT_TRUE(params.SaveByCode(core::param::kAmlInstitutionData));
    const auto exportFromRegister = [&] {
        ModalScript exporting;
        exporting.on<giif::TGiifRejestrForm>([](QWidget *window) {
            auto *form = qobject_cast<giif::TGiifRejestrForm *>(window);
            ASSERT_EQ(form->grdRejestr()->model()->rowCount(), 1);
            EXPECT_TRUE(form->btnExport()->isEnabled());
            form->cbOpenFolder()->setChecked(false);
            form->btnExport()->click();
            form->reject();
        });
        exporting.run([&] {
            program.Openers().Open(core::ActionId::RejestrGiif);
            return 0;
        });
        return messages.requests().empty() ? MessageRequest() : messages.requests().back();
    };
    const QDir giifFolder(app::GiifExportFolder());
    const MessageRequest asked = exportFromRegister();
    EXPECT_TRUE(asked.text.startsWith(QStringLiteral("Nie podano identyfikatora instytucji obowiązanej")))
        << qPrintable(asked.text);
    EXPECT_TRUE(giifFolder.entryList(QDir::Files).isEmpty());

    params.Param(core::param::kAmlInstitutionId).SetAsString(QStringLiteral("IO1"));
    ASSERT_TRUE(params.SaveByCode(core::param::kAmlInstitutionId));
    const MessageRequest told = exportFromRegister();
    const QStringList files = giifFolder.entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1) << qPrintable(told.text);
    EXPECT_TRUE(files.first().startsWith(QStringLiteral("IO1_")));
    EXPECT_EQ(told.type, MsgDlgType::Information);
    EXPECT_TRUE(told.text.contains(QDir::toNativeSeparators(giifFolder.path()))) << qPrintable(told.text);
    EXPECT_TRUE(told.text.contains(files.first())) << qPrintable(told.text);
    EXPECT_EQ(QFile::permissions(giifFolder.filePath(files.first()))
                  & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ReadOwner),
              QFileDevice::ReadOwner);
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

TEST_F(CompositionTest, ADayExportThatCannotBeWrittenIsToldToTheCashier)
{
    WindowDriver windows;
    ASSERT_NO_FATAL_FAILURE(startWithSampleDataAndLogIn());
    core::TAppParams &params = *program.Params();

    // A folder stands where the export file must go, so the file cannot be written.
    QTemporaryDir exportFolder;
    exportWithoutAskingTo(exportFolder.path());
    params.Param(core::param::kExportFileNameWithTime).SetAsBoolean(false);
    ASSERT_TRUE(QDir(exportFolder.path()).mkdir(core::DayExportFileName(params.Login().WorkDate(), false)));

    const int messagesBefore = int(messages.requests().size());
    program.MainWindow()->FindAction(core::ActionId::KopiaTrans)->trigger();
    ASSERT_GT(int(messages.requests().size()), messagesBefore);
    const MessageRequest &told = messages.requests().back();
    EXPECT_EQ(told.type, MsgDlgType::Error);
    EXPECT_TRUE(told.text.contains(core::DayExportFileName(params.Login().WorkDate(), false))) << qPrintable(told.text);
    // Why, in Polish; the system's English stays in the log.
    EXPECT_TRUE(told.text.contains(QStringLiteral(": pod tą nazwą jest folder"))) << qPrintable(told.text);
    EXPECT_FALSE(told.text.contains(QStringLiteral("directory"), Qt::CaseInsensitive)) << qPrintable(told.text);
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

// A service manager or the desktop session stops the program while a cashier
// types a new customer: it closes as "Koniec" does, with no question and
// nothing half-saved, and its parts go as after any close.
TEST_F(CompositionTest, ATerminationSignalClosesWithoutQuestionsAndLeavesTheWorkstationStopped)
{
    addSampleData();
    core::AttachedDatabase check(database.attach());
    const auto count = [&](const char *sql) { return check.GetSqlHelper().SelectValue(QString::fromLatin1(sql)).toInt(); };
    int customersBefore = 0;
    {
        app::Program stopped;
        int quits = 0;
        ASSERT_NO_FATAL_FAILURE(startOwnProgram(stopped, quits));
        EXPECT_EQ(count("select count(*) from TERMINALE where STAN = 1"), 1);
        customersBefore = count("select count(*) from KLIENCI");

        ModalScript script;
        script.on<trading::TKlienciListaForm>(
            [](QWidget *window) { qobject_cast<trading::TKlienciListaForm *>(window)->btnDodaj()->click(); });
        script.on<trading::TKlientEdycjaForm>([](QWidget *window) {
            qobject_cast<trading::TKlientEdycjaForm *>(window)->memNazwa()->setPlainText(QStringLiteral("Niezapisany"));
            ASSERT_EQ(std::raise(SIGTERM), 0);
        });
        script.run([&] {
            stopped.Openers().Open(core::ActionId::Clients);
            return 0;
        });
        EXPECT_EQ(quits, 1);
        EXPECT_TRUE(stopped.Closing());
        EXPECT_FALSE(stopped.MainWindow()->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(appLog.texts().contains(QStringLiteral("Zamykanie programu na sygnał %1 (TERM)").arg(SIGTERM)))
            << qPrintable(appLog.texts().join('\n'));
        EXPECT_TRUE(appLog.texts().filter(QStringLiteral("komunikat pominięty")).isEmpty())
            << "nothing was asked on the way";

        // A second signal while closing changes nothing.
        stopped.CloseWithoutQuestions(SIGINT);
        EXPECT_EQ(quits, 1);
    }
    EXPECT_EQ(count("select count(*) from KLIENCI"), customersBefore);
    EXPECT_EQ(count("select count(*) from TERMINALE where STAN = 1"), 0);
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

// A database server that stops answering under a call: the waiting window's
// "Rezygnacja" or a termination signal gives the call up and the program
// closes without questions; a call that ends by itself closes the window and
// the program goes on.
TEST_F(CompositionTest, AWaitOnASilentServerEndsByRezygnacjaOrATerminationSignal)
{
    addSampleData();
    for (const bool bySignal : {false, true}) {
        SCOPED_TRACE(bySignal ? "SIGTERM" : "Rezygnacja");
        app::Program stopped;
        int quits = 0;
        ASSERT_NO_FATAL_FAILURE(startOwnProgram(stopped, quits));
        // The wait the program installed, as a call to a server meets it.
        const db::ServerWaitHandler wait = db::SetServerWaitHandler({});
        db::SetServerWaitHandler(wait);
        ASSERT_TRUE(wait);

        bool answered = false;
        ModalScript answering;
        answering.on<core::ServerWaitForm>([&](QWidget *) { answered = true; });
        answering.run([&] {
            wait(QStringLiteral("kantor:/srv/kantor/wexlor.fdb"), db::ServerCallKind::Other, [&] { return answered; });
            return 0;
        });
        EXPECT_FALSE(stopped.Closing());
        EXPECT_EQ(quits, 0);

        ModalScript givingUp;
        givingUp.on<core::ServerWaitForm>([bySignal](QWidget *window) {
            EXPECT_EQ(window->windowTitle(), QStringLiteral("Oczekiwanie na serwer bazy danych"));
            if (bySignal)
                ASSERT_EQ(std::raise(SIGTERM), 0);
            else
                qobject_cast<core::ServerWaitForm *>(window)->btnCancel()->click();
        });
        givingUp.run([&] {
            wait(QStringLiteral("kantor:/srv/kantor/wexlor.fdb"), db::ServerCallKind::Other, [] { return false; });
            return 0;
        });
        EXPECT_TRUE(stopped.Closing());
        EXPECT_EQ(quits, 1);
        EXPECT_FALSE(stopped.MainWindow()->isVisible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        const QString why = bySignal ? QStringLiteral("Zamykanie programu na sygnał %1 (TERM)").arg(SIGTERM)
                                     : QStringLiteral("Zamykanie programu: serwer bazy danych nie odpowiada");
        EXPECT_TRUE(appLog.texts().contains(why)) << qPrintable(appLog.texts().join('\n'));
    }
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

// A KP saved through the program to a database server that goes silent under
// the save. The server holds the save where the test wants it (a trigger
// waits for the test's word), the relay between the desk and the server goes
// silent, and the cashier gives up:
// - before the commit: nothing is saved and the window says so; the server
//   keeps the desk's transaction and its lock on the day's funds until the
//   connection is gone, then drops it;
// - with the commit sent: the window says the KP may have been saved and
//   where to look, the server stores it, and the next login tells it again;
// - the server killed under the save: the call ends by itself and the cashier
//   reads that the connection broke and the KP was not saved.
TEST_F(CompositionTest, ASaveGivenUpOnASilentServerIsToldAsMaybeSavedOnlyOnceItsCommitWasSent)
{
    if (!test::ServerTestDatabase::isAvailable())
        GTEST_SKIP() << test::ServerTestDatabase::unavailableReason();
    const test::ServerTestDatabase server;
    ASSERT_NO_FATAL_FAILURE(addSampleDataTo(server.path()));
    db::Attachment office = server.attach();
    for (const char *sql :
         {"create table TEST_GATE (HOLD varchar(10))",
          "create procedure TEST_HOLD (STAGE varchar(10)) as declare variable UNTIL timestamp; begin"
          " UNTIL = dateadd(120 second to cast('now' as timestamp));"
          " while (exists(select 1 from TEST_GATE where HOLD = :STAGE) and cast('now' as timestamp) < UNTIL) do begin end"
          " end",
          "create trigger TEST_HOLD_WRITE for SRODKI after update position 100 as begin"
          " rdb$set_context('USER_TRANSACTION', 'TEST_HOLD', '1'); execute procedure TEST_HOLD('WRITE'); end",
          "create trigger TEST_HOLD_COMMIT on transaction commit as begin"
          " if (rdb$get_context('USER_TRANSACTION', 'TEST_HOLD') = '1') then execute procedure TEST_HOLD('COMMIT'); end"})
        test::executeCommitted(office, QString::fromLatin1(sql));
    const auto countOf = [&](const char *sql) { return test::queryValue(office, QString::fromLatin1(sql)).toInt(); };
    const auto deskThrough = [&](const test::FreezableTcpProxy &proxy) {
        auto chosen = std::make_shared<core::TDatabaseInfo>();
        chosen->SetHost(QStringLiteral("127.0.0.1/%1").arg(proxy.port()));
        chosen->SetPath(server.path());
        chosen->SetUserName(server.params().user);
        chosen->SetPassword(server.params().password);
        return chosen;
    };
    const QString notePath = folders.support().ClientFile(QStringLiteral("niepotwierdzony-zapis.ini"));
    // Another desk's write of the day's funds, which the desk's save updated.
    const auto touchFunds = [&] {
        db::Transaction other = office.startTransaction();
        office.prepare(other, QStringLiteral("update SRODKI set PRZ = PRZ")).execute(other);
        other.commit();
    };
    const auto fundsFreed = [&] {
        return QTest::qWaitFor(
            [&] {
                try {
                    touchFunds();
                    return true;
                } catch (const db::DbError &) {
                    return false;
                }
            },
            kPatienceMs);
    };
    const int documentsBefore = countOf("select count(*) from KASA");

    enum class Moment { BeforeTheCommit, ServerKilled, CommitSent };
    for (const Moment moment : {Moment::BeforeTheCommit, Moment::ServerKilled, Moment::CommitSent}) {
        SCOPED_TRACE(int(moment));
        std::optional<test::FreezableTcpProxy> proxy(std::in_place, qEnvironmentVariable("WX_FB_PORT").toInt());
        int guardedBefore = 0;
        int messagesBefore = 0;
        QString waitText;
        QString typedAmount;
        {
            app::Program desk;
            int quits = 0;
            ASSERT_NO_FATAL_FAILURE(startOwnProgram(desk, quits, [&] { return deskThrough(*proxy); }));
            guardedBefore = int(guarded.size());
            messagesBefore = messages.count();
            test::executeCommitted(office, moment == Moment::CommitSent
                                               ? QStringLiteral("insert into TEST_GATE (HOLD) values ('COMMIT')")
                                               : QStringLiteral("insert into TEST_GATE (HOLD) values ('WRITE')"));
            ModalScript script;
            script.on<cash::TPRForm>([](QWidget *window) {
                auto *form = qobject_cast<cash::TPRForm *>(window);
                form->edOperationText()->setText(QStringLiteral("Zasilenie z banku"));
                form->edAmount()->setText(QStringLiteral("100"));
                form->btnOK()->click();
            });
            script.on<core::ServerWaitForm>([&](QWidget *window) {
                auto *wait = qobject_cast<core::ServerWaitForm *>(window);
                waitText = wait->lblText()->text();
                EXPECT_TRUE(WindowMisfits(*window).isEmpty()) << qPrintable(WindowMisfits(*window).join('\n'));
                if (moment == Moment::ServerKilled) {
                    proxy->cut();
                    return;
                }
                proxy->freeze();
                if (moment == Moment::CommitSent)
                    ASSERT_EQ(std::raise(SIGTERM), 0);
                else
                    wait->btnCancel()->click();
            });
            if (moment == Moment::ServerKilled)
                // The cashier still has the window with what was typed.
                script.on<cash::TPRForm>([&](QWidget *window) {
                    typedAmount = qobject_cast<cash::TPRForm *>(window)->edAmount()->text();
                    pressKey(window, Qt::Key_Escape);
                });
            script.run([&] {
                desk.Openers().Open(core::ActionId::KP);
                return 0;
            });
            EXPECT_EQ(desk.Closing(), moment != Moment::ServerKilled);
            EXPECT_EQ(quits, moment == Moment::ServerKilled ? 0 : 1);
        }
        // The server goes on with the save as soon as the trigger lets it.
        test::executeCommitted(office, QStringLiteral("delete from TEST_GATE"));

        const QStringList reachedTheCashier = guarded.mid(guardedBefore);
        switch (moment) {
        case Moment::BeforeTheCommit: {
            EXPECT_EQ(waitText, QStringLiteral("Operacja na serwerze bazy danych jeszcze trwa. Program czeka na jej "
                                               "zakończenie ...\n\n"
                                               "\"Rezygnacja\" zamyka połączenie i program; to, czego nie zapisano, nie "
                                               "zostanie zapisane."));
            EXPECT_FALSE(QFile::exists(notePath));
            // While the relay stays silent the server keeps the desk's lock
            // on the day's funds: another desk's write of the row meets it.
            try {
                touchFunds();
                ADD_FAILURE() << "the day's funds were free while the desk's connection was silent";
            } catch (const db::DbError &error) {
                EXPECT_TRUE(db::IsLockConflict(error)) << qPrintable(error.message());
            }
            proxy.reset(); // the connection goes: the server drops the desk's transaction
            EXPECT_TRUE(fundsFreed());
            EXPECT_EQ(countOf("select count(*) from KASA"), documentsBefore);
            break;
        }
        case Moment::ServerKilled:
            EXPECT_EQ(typedAmount, QStringLiteral("100"));
            // The error window over the KP's window says what happened.
            ASSERT_EQ(messages.count(), messagesBefore + 1);
            EXPECT_TRUE(messages.last().text.contains(db::BrokenConnectionMessage(db::ServerCallKind::Other)))
                << qPrintable(messages.last().text);
            EXPECT_EQ(reachedTheCashier.size(), 1) << qPrintable(reachedTheCashier.join('\n'));
            EXPECT_FALSE(QFile::exists(notePath));
            EXPECT_TRUE(fundsFreed()) << "the server kept the killed connection's transaction";
            EXPECT_EQ(countOf("select count(*) from KASA"), documentsBefore);
            break;
        case Moment::CommitSent: {
            EXPECT_TRUE(waitText.contains(QStringLiteral("Zapis został wysłany do serwera, który nie potwierdził jego "
                                                         "przyjęcia.")))
                << qPrintable(waitText);
            EXPECT_TRUE(waitText.contains(QStringLiteral("Ostatnia operacja (dokument KP 100,00 zł, kasa nr ")))
                << qPrintable(waitText);
            EXPECT_TRUE(waitText.endsWith(QStringLiteral("sprawdź ją w oknie „Stan kasy”."))) << qPrintable(waitText);
            ASSERT_TRUE(QFile::exists(notePath));
            EXPECT_EQ(QFile::permissions(notePath) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
            // The commit reached the server: the KP is stored.
            EXPECT_TRUE(QTest::qWaitFor([&] { return countOf("select count(*) from KASA") == documentsBefore + 1; },
                                        kPatienceMs));
            break;
        }
        }
        if (moment != Moment::ServerKilled) {
            EXPECT_EQ(messages.count(), messagesBefore) << "nothing was asked on the way";
            // The given-up call's error ends the save; closing, it is only logged.
            EXPECT_EQ(reachedTheCashier,
                      QStringList{QStringLiteral("wx::db::DbError: %1 (btnOK)")
                                      .arg(db::ServerCallGivenUpMessage(moment == Moment::CommitSent
                                                                            ? db::ServerCallKind::Commit
                                                                            : db::ServerCallKind::Other))});
        }
    }

    // The next start tells the KP that may have been saved, once, after the login.
    const QString noteText = core::UncertainSaveText(*core::UncertainSaveNote(notePath).Read());
    app::Program next;
    int quits = 0;
    test::FreezableTcpProxy relay(qEnvironmentVariable("WX_FB_PORT").toInt());
    ASSERT_NO_FATAL_FAILURE(startOwnProgram(next, quits, [&] { return deskThrough(relay); }));
    EXPECT_TRUE(questions().contains(noteText)) << qPrintable(questions());
    EXPECT_FALSE(QFile::exists(notePath));
}

// A program that has the local database open stopped working and holds the
// engine's shared lock: the start shows that it connects; a termination signal
// ends the wait and the program, and otherwise the open ends at its limit,
// saying why and what to do, and the start ends.
TEST_F(CompositionTest, AStartOnALocalDatabaseHeldByAProgramThatStoppedWorkingIsShownAndEnds)
{
    if (const QString reason = test::StoppedDatabaseHolder::unavailableReason(); !reason.isEmpty())
        GTEST_SKIP() << qPrintable(reason);
    test::StoppedDatabaseHolder holder(database.path(), QProcessEnvironment::systemEnvironment());
    ASSERT_TRUE(holder.problem().isEmpty()) << qPrintable(holder.problem());
    const QString connecting =
        QStringLiteral("Trwa łączenie z bazą danych %1 ...\n\nProgram czeka najdłużej 20 s. \"Rezygnacja\" przerywa "
                       "łączenie i zamyka program.")
            .arg(database.path());
    {
        app::Program stopped;
        int quits = 0;
        stopped.SetDatabaseChooser([this](bool &) { return chosenDatabase(); });
        stopped.SetQuitHandler([&quits] { ++quits; });
        bool started = true;
        ModalScript script;
        script.on<core::ConnectWaitForm>([&](QWidget *window) {
            EXPECT_EQ(window->windowTitle(), QStringLiteral("Łączenie z bazą danych"));
            EXPECT_EQ(qobject_cast<core::ConnectWaitForm *>(window)->lblText()->text(), connecting);
            EXPECT_TRUE(WindowMisfits(*window).isEmpty()) << qPrintable(WindowMisfits(*window).join('\n'));
            ASSERT_EQ(std::raise(SIGTERM), 0);
        });
        script.run([&] {
            started = stopped.Start();
            return 0;
        });
        EXPECT_FALSE(started);
        EXPECT_TRUE(stopped.Closing());
        EXPECT_EQ(quits, 1);
        EXPECT_TRUE(appLog.texts().contains(QStringLiteral("Zamykanie programu na sygnał %1 (TERM)").arg(SIGTERM)))
            << qPrintable(appLog.texts().join('\n'));
        EXPECT_EQ(db::OpensStillWaiting(), 1) << "the open given up waits in the engine until the holder goes";
    }
    EXPECT_EQ(messages.count(), 0) << qPrintable(questions());

    // The signal left the engine as it was: the next start waits on the holder again.
    bool started = true;
    EXPECT_EQ(startShowingTheConnectWindow(started), connecting);
    EXPECT_FALSE(started);
    EXPECT_EQ(program.ExitCode(), 1);
    ASSERT_EQ(messages.count(), 1) << qPrintable(questions());
    EXPECT_EQ(messages.last().kind, MessageKind::ErrorBox);
    EXPECT_EQ(messages.last().text, QStringLiteral("Wystąpił błąd. Połączenie z bazą %1 nie zostało nawiązane.\n\n")
                                        .arg(database.path())
                                        + db::LocalDatabaseHeldMessage(database.path()));
    EXPECT_FALSE(program.MainWindow() && program.MainWindow()->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(db::OpensStillWaiting(), 2);

    // Once the holder goes, the opens given up end in the engine by themselves.
    holder.release();
    EXPECT_TRUE(QTest::qWaitFor([] { return db::OpensStillWaiting() == 0; }, kPatienceMs));
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

// A program that uses the local database beside this one stops working while
// it holds what the cashier's KP writes: the save waits in "Oczekiwanie na bazę
// danych", which first says that the operation is still running (what lets
// the database go it says only past a killed program's hold, see
// ServerWaitFormTest), and fits the till's screen; once that program goes the
// window closes by itself and the KP is saved, the program going on.
TEST_F(CompositionTest, ASaveWaitingOnAProgramThatStoppedWorkingIsShownAndGoesOnOnceItGoes)
{
    if (const QString reason = test::StoppedDatabaseHolder::unavailableReason(); !reason.isEmpty())
        GTEST_SKIP() << qPrintable(reason);
    addSampleData();
    app::Program desk;
    int quits = 0;
    ASSERT_NO_FATAL_FAILURE(startOwnProgram(desk, quits));
    const db::Attachment office = database.attach();
    const auto documents = [&] { return test::queryValue(office, QStringLiteral("select count(*) from KASA")).toInt(); };
    const int documentsBefore = documents();

    std::optional<test::StoppedDatabaseHolder> holder;
    QString holderProblem;
    QString waitTitle;
    QString waitText;
    QStringList misfits;
    ModalScript script;
    script.on<cash::TPRForm>([&](QWidget *window) {
        auto *form = qobject_cast<cash::TPRForm *>(window);
        form->edOperationText()->setText(QStringLiteral("Zasilenie z banku"));
        form->edAmount()->setText(QStringLiteral("100"));
        holder.emplace(database.path(), QProcessEnvironment::systemEnvironment(),
                       "select count(*) from SRODKI; select count(*) from KASA;");
        holderProblem = holder->problem();
        form->btnOK()->click();
    });
    script.on<core::ServerWaitForm>([&](QWidget *window) {
        waitTitle = window->windowTitle();
        waitText = qobject_cast<core::ServerWaitForm *>(window)->lblText()->text();
        misfits = WindowMisfits(*window);
        holder->release();
    });
    script.run([&] {
        desk.Openers().Open(core::ActionId::KP);
        return 0;
    });
    ASSERT_EQ(holderProblem, QString());
    EXPECT_EQ(waitTitle, QStringLiteral("Oczekiwanie na bazę danych"));
    EXPECT_TRUE(waitText.startsWith(QStringLiteral("Operacja na bazie danych %1 jeszcze trwa. Program czeka na jej "
                                                   "zakończenie ...\n\n")
                                        .arg(database.path())))
        << qPrintable(waitText);
    EXPECT_TRUE(misfits.isEmpty()) << qPrintable(misfits.join('\n'));
    EXPECT_FALSE(desk.Closing());
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(documents(), documentsBefore + 1);
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

// A database server that takes the connection and never answers: the start
// shows that it connects until the server's limit ends the open, and then says
// that the server does not answer.
TEST_F(CompositionTest, AStartAgainstASilentServerShowsThatItConnectsUntilTheServerIsToldSilent)
{
    test::SilentTcpServer server;
    ASSERT_TRUE(server.listening());
    const QString host = QStringLiteral("127.0.0.1/%1").arg(server.port());
    program.SetDatabaseChooser([&](bool &) {
        auto chosen = std::make_shared<core::TDatabaseInfo>();
        chosen->SetHost(host);
        chosen->SetPath(QStringLiteral("/srv/kantor/wexlor.fdb"));
        return chosen;
    });
    bool started = true;
    EXPECT_EQ(startShowingTheConnectWindow(started),
              QStringLiteral("Trwa łączenie z bazą danych %1:/srv/kantor/wexlor.fdb ...\n\nProgram czeka najdłużej 15 s. "
                             "\"Rezygnacja\" przerywa łączenie i zamyka program.")
                  .arg(host));
    EXPECT_FALSE(started);
    EXPECT_EQ(program.ExitCode(), 1);
    ASSERT_EQ(messages.count(), 1) << qPrintable(questions());
    EXPECT_EQ(messages.last().text, QStringLiteral("Wystąpił błąd. Połączenie z bazą %1:/srv/kantor/wexlor.fdb nie "
                                                   "zostało nawiązane.\n\nSerwer bazy danych %1 nie odpowiada (brak "
                                                   "odpowiedzi w ciągu 15 s).")
                                        .arg(host));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(db::OpensStillWaiting(), 0);
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

// The commonest start failure of an office: the database server's computer
// is off or its service stopped, so nothing listens on its port. The start
// says so in Polish, naming the server and what to check; the client
// library's English goes to the log.
TEST_F(CompositionTest, AStartAgainstAServerThatIsNotRunningSaysWhatToCheck)
{
    const test::ClosedTcpPort closed;
    ASSERT_TRUE(closed.found());
    program.SetDatabaseChooser([&](bool &) {
        auto chosen = std::make_shared<core::TDatabaseInfo>();
        chosen->SetHost(closed.server());
        chosen->SetPath(QStringLiteral("/srv/kantor/wexlor.fdb"));
        return chosen;
    });
    // Refused at once: no connecting window shows.
    EXPECT_FALSE(program.Start());
    EXPECT_EQ(program.ExitCode(), 1);
    ASSERT_EQ(messages.count(), 1) << qPrintable(questions());
    EXPECT_EQ(messages.last().kind, MessageKind::ErrorBox);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Wystąpił błąd. Połączenie z bazą %1:/srv/kantor/wexlor.fdb nie zostało nawiązane.\n\n"
                             "Nie można połączyć się z serwerem bazy danych %1: serwer nie przyjmuje połączeń. Sprawdź, "
                             "czy komputer serwera jest włączony i czy działa na nim serwer bazy danych Firebird, oraz "
                             "czy adres serwera i jego port (domyślnie 3050) w ustawieniach połączenia są poprawne.")
                  .arg(closed.server()));
    EXPECT_FALSE(messages.last().text.contains(QStringLiteral("Unable to complete"))) << "the client's words are logged";
    EXPECT_FALSE(appLog.texts().filter(QStringLiteral("Unable to complete network request")).isEmpty())
        << qPrintable(appLog.texts().join('\n'));
    EXPECT_FALSE(program.MainWindow() && program.MainWindow()->isVisible());
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

// F8 in "Kursy walut" with setting 110 runs the rates client beside the
// program in the waiting window; its "Anuluj" stops a client that never ends,
// and the user is told the rates may not have been sent.
TEST_F(CompositionTest, TheRatesClientRunsInTheWaitingWindowWhoseAnulujStopsIt)
{
    {
        WindowDriver windows;
        ASSERT_NO_FATAL_FAILURE(startWithSampleDataAndLogIn());
    }
    program.Params()->Param(core::param::kPublishRatesToServer).SetAsBoolean(true);
    const test::HangingProgram client(folders.support().ExeFolder() + QStringLiteral("ratelink.exe"),
                                      folders.support().ExeFolder() + QStringLiteral("ratelink.pid"));
    ASSERT_TRUE(client.written());

    QString waitText;
    ModalScript script;
    script.on<trading::TKursyForm>([](QWidget *window) { pressKey(window, Qt::Key_F8); })
        .on<core::ProcessWaitForm>([&](QWidget *window) {
            auto *wait = qobject_cast<core::ProcessWaitForm *>(window);
            waitText = wait->lblText()->text();
            EXPECT_TRUE(QTest::qWaitFor([&] { return client.started(); }, kPatienceMs));
            wait->btnCancel()->click();
        })
        .on<trading::TKursyForm>([](QWidget *window) { pressKey(window, Qt::Key_Escape); });
    script.run([&] {
        program.Openers().Open(core::ActionId::KursyWalut);
        return 0;
    });

    EXPECT_EQ(waitText, QStringLiteral("Wysyłanie kursów na serwer ..."));
    EXPECT_TRUE(questions().contains(QStringLiteral("Wysyłanie kursów na serwer przerwane przez użytkownika")))
        << qPrintable(questions());
    EXPECT_TRUE(appLog.texts().contains(QStringLiteral("MainForm.RateLink.SendRatesToServer result = -1")))
        << qPrintable(appLog.texts().join('\n'));
    EXPECT_TRUE(client.started());
    EXPECT_FALSE(client.stillRuns()) << "the rates client runs on";
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

// "Tabele NBP" downloads a period through the downloader program against the
// bank's stand-in: table A's answer is stored, table B's holds a table of a day
// not asked for and is refused whole, table C's is of a day without table A.
// The window lists the stored table at once and the message says how many
// tables were stored and names the refused answer and the table not stored.
TEST_F(CompositionTest, TheNbpTablesWindowShowsTheStoredTablesAndNamesThoseNotStored)
{
    test::FakeNbpServer bank;
    bank.answer(QStringLiteral("exchangerates/tables/A/2024-01-02/2024-01-03/"),
                R"([{"table":"A","no":"001/A/NBP/2024","effectiveDate":"2024-01-02","rates":[{"code":"USD","mid":3.9432}]}])");
    bank.answer(QStringLiteral("exchangerates/tables/B/2024-01-02/2024-01-03/"),
                R"([{"table":"B","no":"009/B/NBP/2003","effectiveDate":"2003-03-03","rates":[{"code":"AFN","mid":0.08}]}])");
    bank.answer(QStringLiteral("exchangerates/tables/C/2024-01-02/2024-01-03/"),
                R"([{"table":"C","no":"002/C/NBP/2024","effectiveDate":"2024-01-03","rates":[{"code":"USD","bid":3.9,"ask":4.0}]}])");
    ScopedMachineSettings machine("[NBP]\r\nApiAddress=" + bank.address().toUtf8() + "\r\n");
    const QString downloader = folders.support().ToolFile(QStringLiteral("NBP"), QStringLiteral("nbp-downloader"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(downloader).path()));
    ASSERT_TRUE(QFile::link(QStringLiteral(WX_NBP_DOWNLOADER), downloader));
    {
        WindowDriver windows;
        ASSERT_NO_FATAL_FAILURE(startWithSampleDataAndLogIn());
    }

    QList<QDate> datesShown;
    ModalScript script;
    script.on<trading::TNbpTablesForm>([&](QWidget *window) {
        auto *form = qobject_cast<trading::TNbpTablesForm *>(window);
        form->Panel()->edFrom()->setDate(QDate(2024, 1, 2));
        form->Panel()->edTo()->setDate(QDate(2024, 1, 3));
        form->Panel()->btnPeriod()->click();
        for (int row = 0; row < form->DatesModel()->rowCount(); ++row)
            datesShown << form->DatesModel()->rowSet().value(row, QStringLiteral("FIXINGDATE")).toDateTime().date();
        form->btnZamknij()->click();
    });
    script.run([&] {
        program.Openers().Open(core::ActionId::NbpTables);
        return 0;
    });

    EXPECT_EQ(datesShown, QList<QDate>{QDate(2024, 1, 2)});
    const QString told = QStringLiteral(
        "Zapisano tabel NBP: 1. Pozostałych nie pobrano:\n"
        "Nie zapisano tabel B z okresu od 2024-01-02 do 2024-01-03. "
        "Odpowiedź serwera NBP zawiera tabelę 009/B/NBP/2003 z dnia 2003-03-03, o który nie pytano.\n"
        "Nie zapisano tabeli C 002/C/NBP/2024 z dnia 2024-01-03: brak tabeli A z tego dnia.");
    EXPECT_TRUE(questions().contains(told)) << qPrintable(questions());
    db::Attachment attachment = database.attach();
    EXPECT_EQ(test::queryValue(attachment, QStringLiteral("select count(*) from CURRENCYFIXING")).toInt(), 1);
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

// "Wyślij dane na serwer" with "host.ini" beside the program runs its host
// exchange program in the waiting window; its "Anuluj" stops a program that
// never ends, and the user is told the data may not have been sent.
TEST_F(CompositionTest, TheHostUploadRunsInTheWaitingWindowWhoseAnulujStopsIt)
{
    const QString exeFolder = folders.support().ExeFolder();
    const test::HangingProgram host(exeFolder + QStringLiteral("host-exchange"), exeFolder + QStringLiteral("host.pid"));
    ASSERT_TRUE(host.written());
    {
        QFile ini(exeFolder + QStringLiteral("host.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[export]\r\ncmd=" + QFile::encodeName(exeFolder + QStringLiteral("host-exchange")) + "\r\n");
    }
    {
        WindowDriver windows;
        ASSERT_NO_FATAL_FAILURE(startWithSampleDataAndLogIn());
    }
    QAction *upload = program.MainWindow()->FindAction(core::ActionId::HostUpload);
    ASSERT_TRUE(upload->isEnabled());

    QString waitText;
    ModalScript script;
    script.on<core::ProcessWaitForm>([&](QWidget *window) {
        auto *wait = qobject_cast<core::ProcessWaitForm *>(window);
        waitText = wait->lblText()->text();
        EXPECT_TRUE(QTest::qWaitFor([&] { return host.started(); }, kPatienceMs));
        wait->btnCancel()->click();
    });
    script.run([&] {
        upload->trigger();
        return 0;
    });

    EXPECT_EQ(waitText, QStringLiteral("Wysyłanie danych na serwer ..."));
    EXPECT_TRUE(questions().contains(QStringLiteral("Wysyłanie danych na serwer przerwane przez użytkownika.\r\n"
                                                    "Dane mogły nie zostać wysłane.")))
        << qPrintable(questions());
    EXPECT_TRUE(host.started());
    EXPECT_FALSE(host.stillRuns()) << "the host program runs on";
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

TEST_F(CompositionTest, TheRateWindowAsksAboutABuyRateAboveTheSellRateAndF8SaysWhereTheBoardFileWent)
{
    {
        WindowDriver windows;
        ASSERT_NO_FATAL_FAILURE(startWithSampleDataAndLogIn());
    }
    setRatesAndSaveWithoutAsking();
    const QString boardFile = trading::BoardPlaces::Standard(*program.Params()).textBoardFile;
    const std::size_t before = messages.requests().size();
    ModalScript script;
    script.on<trading::TKursyForm>([&](QWidget *window) {
        auto *rates = qobject_cast<trading::TKursyForm *>(window);
        const int usd = rates->Source().Kursy().locate(QStringLiteral("WALUTA"), QStringLiteral("USD"));
        ASSERT_GE(usd, 0);
        const QModelIndex buy =
            rates->Model()->index(usd, rates->Model()->ColumnIndex(trading::KursyGridModel::Column::Kursz));
        // "4300" for 4,30 against the sell rate 4,40: the cashier says no.
        messages.answer(kMrNo);
        rates->Grid()->setCurrentIndex(buy);
        rates->Grid()->edit(buy);
        auto *editor = rates->Grid()->findChild<QLineEdit *>(QStringLiteral("RateEditor"));
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        typeText(editor, QStringLiteral("4300"));
        pressKey(editor, Qt::Key_Return);
        rates->acDisplay()->trigger();
        rates->done(QDialog::Rejected);
    });
    script.run([&] {
        program.Openers().Open(core::ActionId::KursyWalut);
        return 0;
    });
    const std::vector<MessageRequest> told(messages.requests().begin() + std::ptrdiff_t(before), messages.requests().end());
    ASSERT_EQ(told.size(), 2u) << qPrintable(questions());
    EXPECT_EQ(told.at(0).text, QStringLiteral("Kurs kupna jest wyższy od kursu sprzedaży. Zapisać?"));
    db::Attachment attachment = database.attach();
    EXPECT_EQ(test::queryValue(attachment, QStringLiteral("select KURSZ from KURSY where WALUTA = 'USD' and DATA = '%1'")
                                               .arg(program.Params()->Login().WorkDate().toString(Qt::ISODate)))
                  .toDouble(),
              4.30);
    EXPECT_EQ(told.at(1).type, MsgDlgType::Information);
    EXPECT_TRUE(told.at(1).text.endsWith(QStringLiteral("pliku tablicy:\n") + QDir::toNativeSeparators(boardFile)))
        << qPrintable(told.at(1).text);
    EXPECT_TRUE(QFileInfo::exists(boardFile));
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

TEST_F(CompositionTest, ThePzkanExportNamesWhatIsMissingAndThenSaysWhereTheFileWent)
{
    {
        WindowDriver windows;
        ASSERT_NO_FATAL_FAILURE(startWithSampleDataAndLogIn());
    }
    core::TAppParams &params = *program.Params();
    QTemporaryDir exportFolder;
    exportWithoutAskingTo(exportFolder.path());
    addStatement(QStringLiteral("insert into FIXINGSOURCE (IDSOURCE, SOURCENAME) values (1, 'NBP')"));
    const auto exportQuarter = [&] {
        ModalScript script;
        script.on<reports::TRaportyForm>([this](QWidget *window) {
            auto *form = qobject_cast<reports::TRaportyForm *>(window);
            form->SetKind(int(reports::ReportKind::Pzkan));
            // The chosen quarter has its NBP table, so that nothing is downloaded.
            const QDate start(form->cbxRok->currentData().toInt(), form->cbxQuarter->currentIndex() * 3 + 1, 1);
            addStatement(QStringLiteral("update or insert into CURRENCYFIXING (IDSOURCE, CURRENCY, FIXINGDATE, RATEA) "
                                        "values (1, 'EUR', '%1', 4.30) matching (IDSOURCE, CURRENCY, FIXINGDATE)")
                             .arg(start.toString(Qt::ISODate)));
            form->btnExport->click();
            form->done(QDialog::Rejected);
        });
        script.run([&] {
            program.Openers().Open(core::ActionId::RK);
            return 0;
        });
        return messages.requests().empty() ? MessageRequest() : messages.requests().back();
    };

    const MessageRequest missing = exportQuarter();
    EXPECT_EQ(missing.type, MsgDlgType::Error);
    EXPECT_TRUE(missing.text.startsWith(QStringLiteral("Nie podano danych koniecznych do eksportu PZKAN.\n"
                                                       "Brak numeru REGON i nazwy firmy.\n")))
        << qPrintable(missing.text);
    EXPECT_TRUE(QDir(exportFolder.path()).entryList(QDir::Files).isEmpty());

    params.Param(core::param::kPzkanRegon).SetAsString(QStringLiteral("012345678"));
    params.Param(core::param::kPzkanCompanyName).SetAsString(QStringLiteral("Kantor"));
    const MessageRequest written = exportQuarter();
    const QStringList files = QDir(exportFolder.path()).entryList(QDir::Files);
    ASSERT_EQ(files.size(), 1) << qPrintable(written.text);
    EXPECT_TRUE(written.text.startsWith(QStringLiteral("Dane zostały zapisane w pliku :"))) << qPrintable(written.text);
    EXPECT_TRUE(written.text.contains(files.first())) << qPrintable(written.text);
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

TEST_F(CompositionTest, TheReportPreviewSavesAndOpensTextInTheProgramsCodePage)
{
    {
        WindowDriver windows;
        ASSERT_NO_FATAL_FAILURE(startWithSampleDataAndLogIn());
    }
    QTemporaryDir files;
    const QString saved = files.filePath(QStringLiteral("raport.txt"));
    const QString utf8 = files.filePath(QStringLiteral("utf8.txt"));
    {
        QFile file(utf8);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\xEF\xBB\xBF") + QStringLiteral("Różnica kasy\r\n").toUtf8());
    }
    // A report printer the machine has, so that no printer is asked for.
    program.Params()->Param(core::param::kReportPrinter).SetAsString(QStringLiteral("Raporty"));
    ScopedPrinterList printers({QStringLiteral("Raporty")}, QStringLiteral("Raporty"));
    QString chosen;
    const printing::TPrintPreviewForm::FileDialog systemDialog = printing::TPrintPreviewForm::SetFileDialog(
        [&chosen](QWidget *, bool, const QString &) { return chosen; });
    QString shown, opened;
    ModalScript script;
    script.on<reports::TRaportyForm>([](QWidget *window) {
        auto *form = qobject_cast<reports::TRaportyForm *>(window);
        form->SetKind(int(reports::ReportKind::CashReport));
        form->rbDay->setChecked(true);
        form->btnPreview->click();
    });
    script.on<printing::TPrintPreviewForm>([&](QWidget *window) {
        auto *preview = qobject_cast<printing::TPrintPreviewForm *>(window);
        shown = preview->cxmView()->toPlainText();
        chosen = saved;
        preview->btnSave()->click();
        chosen = utf8;
        preview->btnOpen()->click();
        opened = preview->cxmView()->toPlainText();
        preview->done(QDialog::Rejected);
    });
    script.on<reports::TRaportyForm>([](QWidget *window) { qobject_cast<QDialog *>(window)->done(QDialog::Rejected); });
    script.run([&] {
        program.Openers().Open(core::ActionId::RK);
        return 0;
    });
    printing::TPrintPreviewForm::SetFileDialog(systemDialog);

    ASSERT_FALSE(shown.isEmpty());
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(fromCp1250(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed(), shown.trimmed());
    EXPECT_EQ(opened, QStringLiteral("Różnica kasy"));
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

TEST_F(CompositionTest, PrinterOptionsAreSavedWithTheReceiptPrinterUnpluggedAndANewAbsentPortIsAWarning)
{
    {
        WindowDriver windows;
        ASSERT_NO_FATAL_FAILURE(startWithSampleDataAndLogIn());
    }
    core::TAppParams &params = *program.Params();
    QTemporaryDir dev;
    const QString unplugged = dev.filePath(QStringLiteral("usb/lp0"));
    params.Param(core::param::kReceiptFactoryId).SetAsInteger(2);
    params.Param(core::param::kUseWindowsPrinter).SetAsBoolean(false);
    params.Param(core::param::kTextPrinterPort).SetAsString(unplugged);
    ASSERT_TRUE(params.Save({core::param::kReceiptFactoryId, core::param::kUseWindowsPrinter,
                             core::param::kTextPrinterPort}));
    // The workstation's own options: the cashier needs no right for them.
    const auto saveOptions = [&](const QString &port, int width) {
        ModalScript script;
        script.on<printing::TDrukarkaForm>([&](QWidget *window) {
            auto *form = qobject_cast<printing::TDrukarkaForm *>(window);
            form->cbxParPort()->setEditText(port);
            form->edDokWidth()->setValue(width);
            form->btnOK()->click();
            if (form->isVisible())
                form->done(QDialog::Rejected);
        });
        script.run([&] {
            program.Openers().Open(core::ActionId::Drukarka);
            return 0;
        });
    };
    const std::size_t before = messages.requests().size();
    saveOptions(unplugged, 42);
    EXPECT_EQ(messages.requests().size(), before) << qPrintable(questions());
    EXPECT_EQ(params.Param(core::param::kDocumentWidth).GetAsInteger(), 42);

    const QString other = dev.filePath(QStringLiteral("usb/lp1"));
    saveOptions(other, 44);
    ASSERT_EQ(messages.requests().size(), before + 1) << qPrintable(questions());
    EXPECT_EQ(messages.requests().back().type, MsgDlgType::Warning);
    EXPECT_TRUE(messages.requests().back().text.contains(other)) << qPrintable(messages.requests().back().text);
    EXPECT_EQ(params.Param(core::param::kTextPrinterPort).GetAsString(), other);
    EXPECT_EQ(params.Param(core::param::kDocumentWidth).GetAsInteger(), 44);
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

// The local database on a full disk, of a computer it knows: the start's
// first write that needs room the disk has not ends the start with the
// program's first line, then that the disk is full; the engine's words go to
// the log. An engine that met the full disk while the office filled it may
// have damaged the file: the start then says the file is damaged. Either way
// the program ends as it should: the engine is not asked to close a database
// it could not write, which would end the process.
TEST_F(CompositionTest, AStartOnAFullDiskSaysSoAfterTheProgramsFirstLine)
{
    if (!test::SmallDisk::inChild()) {
        const test::SmallDisk::Run run = test::SmallDisk::runThisTest(8 * 1024);
        if (!run.skipped.isEmpty())
            GTEST_SKIP() << qPrintable(run.skipped);
        EXPECT_TRUE(run.passed) << qPrintable(run.output);
        return;
    }
    const QString path = test::SmallDisk::folder() + QStringLiteral("/wexlor2019.fdb");
    ASSERT_TRUE(QFile::copy(database.path(), path));
    {
        db::ConnectionParams params;
        params.database = path;
        db::Attachment office = db::Attachment::open(params);
        test::executeCommitted(office, QStringLiteral("insert into TERMINALE (NAZWA, NRKASY, STAN) values ('%1', 1, 0)")
                                           .arg(QSysInfo::machineHostName()));
        test::executeCommitted(office, QStringLiteral("insert into KASJERZY (IDKASJERA, LOGIN, NAZWA, HASLO, USUNIETY) "
                                                      "values (0, 'ADMIN', 'Administrator', '%1', 0)")
                                           .arg(QString(40, QLatin1Char('0'))));
        // Its one-time steps are done; the bearer customer is not there yet.
        for (const int done : {core::param::kPasswordsRehashed, core::param::kRightsGrantedToAll,
                               core::param::kReceiptFactoryDerived})
            test::executeCommitted(office, QStringLiteral("insert into PARAMS (PARID, PARVALUE, LOCAL) values (%1, '1', 0)")
                                               .arg(done));
        ASSERT_TRUE(test::SmallDisk::fillUp());
        // The free pages of the file go too: rows of a table of its own, then
        // tables of their own, until the engine finds no room.
        test::executeCommitted(office, QStringLiteral("create table TEST_FILL (X varchar(4000))"));
        int stored = 0;
        try {
            for (; stored < 10000; ++stored)
                test::executeCommitted(office, QStringLiteral("insert into TEST_FILL values (lpad('', 4000, "
                                                              "uuid_to_char(gen_uuid())))"));
        } catch (const db::DbError &) {
        }
        ASSERT_LT(stored, 10000) << "the disk took every row";
        try {
            for (int table = 1; table < 1000; ++table) {
                test::executeCommitted(office, QStringLiteral("create table TEST_FILL%1 (X integer)").arg(table));
                test::executeCommitted(office, QStringLiteral("insert into TEST_FILL%1 values (1)").arg(table));
            }
            FAIL() << "the disk took every table";
        } catch (const db::DbError &) {
        }
    }
    program.SetDatabaseChooser([&](bool &) {
        auto chosen = std::make_shared<core::TDatabaseInfo>();
        chosen->SetPath(path);
        return chosen;
    });

    EXPECT_FALSE(program.Start());

    EXPECT_EQ(program.ExitCode(), 1);
    ASSERT_EQ(messages.count(), 1) << qPrintable(questions());
    EXPECT_EQ(messages.last().kind, MessageKind::ErrorBox);
    const QString firstLine = QStringLiteral("Wystąpił błąd. Połączenie z bazą %1 nie zostało nawiązane.\n\n").arg(path);
    const QString diskFull = firstLine + db::DatabaseDiskFullMessage(path);
    const QString damaged = firstLine + db::DatabaseFileDamagedMessage(path);
    EXPECT_TRUE(messages.last().text == diskFull || messages.last().text == damaged)
        << qPrintable(messages.last().text);
    const QString engineWords = messages.last().text == diskFull ? QStringLiteral("No space left on device")
                                                                 : QStringLiteral("database file appears corrupt");
    EXPECT_FALSE(appLog.texts().filter(engineWords).isEmpty()) << qPrintable(appLog.texts().join('\n'));
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

TEST_F(CompositionTest, AStartThatFailsAfterTheDatabaseChoiceIsShownAndEndsWithCodeOne)
{
    // The bearer customer cannot be added.
    addStatement(QStringLiteral("create exception E_NO_BEARER 'Nie wolno dodawać klientów'"));
    addStatement(QStringLiteral(
        "create trigger T_NO_BEARER for KLIENCI before insert as begin exception E_NO_BEARER; end"));
    bool started = true;
    EXPECT_NO_THROW(started = program.Start());
    EXPECT_FALSE(started);
    EXPECT_EQ(program.ExitCode(), 1);
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.last().kind, MessageKind::ErrorBox);
    EXPECT_TRUE(messages.last().text.contains(QStringLiteral("Nie wolno dodawać klientów")))
        << qPrintable(messages.last().text);
    EXPECT_TRUE(guarded.isEmpty());
}

// A database of an earlier engine (a lower schema version) moves a desk's
// count by rules the program no longer follows: the program says which
// version it needs and its main window closes before anyone logs in.
TEST_F(CompositionTest, ADatabaseOfAnEarlierEngineIsRefusedWithTheVersionItNeeds)
{
    {
        const db::Attachment fresh = database.attach();
        ASSERT_EQ(test::queryValue(fresh, QStringLiteral("select max(VER) from DBVER")).toInt(),
                  core::kRequiredSchemaVersion);
    }
    addStatement(QStringLiteral("update DBVER set VER = %1").arg(core::kRequiredSchemaVersion - 1));
    WindowDriver windows;
    EXPECT_NO_THROW(program.Start());
    ASSERT_NE(program.MainWindow(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !program.MainWindow()->isVisible(); }, kPatienceMs));
    ASSERT_EQ(messages.count(), 1) << qPrintable(questions());
    EXPECT_EQ(messages.last().kind, MessageKind::ErrorWindow);
    EXPECT_EQ(messages.last().text,
              QStringLiteral("Wymagana jest aktualizacja bazy do wersji %1").arg(core::kRequiredSchemaVersion));
    EXPECT_FALSE(program.Params()->Login().LoggedIn());
    EXPECT_TRUE(windows.opened.isEmpty()) << qPrintable(windows.opened.join(' '));
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

// A database list damaged so that it names no database no longer opens the
// connection file's database without a word: the start asks, naming the file,
// and "Nie" ends the program before any window.
TEST_F(CompositionTest, ADatabaseListNamingNoDatabaseIsToldAndNoEndsTheStart)
{
    const QString list = writeDatabaseList("[default]\r\npath=/dane/kantor.fdb\r\n");

    app::Program damaged; // the program's own database choice
    messages.answer(kMrNo);
    EXPECT_FALSE(damaged.Start());
    EXPECT_EQ(damaged.ExitCode(), 0);
    EXPECT_EQ(damaged.MainWindow(), nullptr);
    ASSERT_EQ(messages.count(), 1) << qPrintable(questions());
    EXPECT_EQ(messages.last().type, MsgDlgType::Confirmation);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Plik listy baz danych %1 nie zawiera żadnej bazy danych")
                                                    .arg(QDir::toNativeSeparators(list))))
        << qPrintable(messages.last().text);
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

// A database list whose section header lost its "]" still reads, without that
// database: the cashier is told which file and line before the start goes on
// (here to the question about a list naming no database, answered "Nie").
TEST_F(CompositionTest, ADamagedDatabaseListIsToldNamingTheFileAndTheLineNotRead)
{
    const QString list = writeDatabaseList("[default]\r\npath=/dane/kantor.fdb\r\n[kantor\r\npath=/dane/kantor.fdb\r\n");

    app::Program damaged; // the program's own database choice
    messages.answer(kMrOk).answer(kMrNo);
    EXPECT_FALSE(damaged.Start());
    EXPECT_EQ(damaged.MainWindow(), nullptr);
    ASSERT_EQ(messages.count(), 2) << qPrintable(questions());
    EXPECT_EQ(messages.requests().front().type, MsgDlgType::Warning);
    EXPECT_EQ(messages.requests().front().text,
              QStringLiteral("Plik %1 jest uszkodzony, nie odczytano: wiersz 3 („[kantor”), wiersz 4 "
                             "(„path=/dane/kantor.fdb”).\r\nLista baz danych do wyboru może być niepełna. Popraw ten plik.")
                  .arg(QDir::toNativeSeparators(list)));
    EXPECT_EQ(messages.last().type, MsgDlgType::Confirmation);
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

// A database list whose only database lost its "path" line to a zero byte
// offers nothing that could not be opened: the notice names the line and the
// database left out, and the start goes on to the question about a list naming
// no database ("Nie" here). A database file that is not there is told in
// Polish when it is chosen.
TEST_F(CompositionTest, ADatabaseListEntryWithoutItsPathIsNotOfferedAndAMissingFileIsToldInPolish)
{
    const QString list = writeDatabaseList(QByteArray("[kantor]\r\ntext=Kantor\r\npath=/dane/kan") + '\0'
                                           + "tor.fdb\r\n");
    {
        app::Program damaged; // the program's own database choice
        messages.answer(kMrOk).answer(kMrNo);
        EXPECT_FALSE(damaged.Start());
        EXPECT_EQ(damaged.MainWindow(), nullptr);
        ASSERT_EQ(messages.count(), 2) << qPrintable(questions());
        EXPECT_EQ(messages.requests().front().type, MsgDlgType::Warning);
        EXPECT_EQ(messages.requests().front().text,
                  QStringLiteral("Plik %1 jest uszkodzony, nie odczytano: wiersz 3 („path=/dane/kan?tor.fdb”).\r\nBez "
                                 "ścieżki bazy danych (path=), więc nie do wyboru: [kantor]. Lista baz danych do wyboru "
                                 "może być niepełna. Popraw ten plik.")
                      .arg(QDir::toNativeSeparators(list)));
        EXPECT_EQ(messages.last().type, MsgDlgType::Confirmation);
    }

    QFile::remove(list);
    const QString missing = database.path() + QStringLiteral(".brak");
    program.SetDatabaseChooser([&](bool &) {
        auto chosen = std::make_shared<core::TDatabaseInfo>();
        chosen->SetPath(missing);
        return chosen;
    });
    EXPECT_FALSE(program.Start());
    ASSERT_EQ(messages.count(), 3) << qPrintable(questions());
    EXPECT_EQ(messages.last().text, QStringLiteral("Wystąpił błąd. Połączenie z bazą %1 nie zostało nawiązane.\n\n"
                                                   "Plik bazy danych %1 nie istnieje. Sprawdź ścieżkę bazy danych w "
                                                   "ustawieniach połączenia.")
                                        .arg(missing));
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

// The client settings fix this workstation's desk; the program's one instance of
// them is put back when the test ends.
class FixedDeskTest : public CompositionTest {
protected:
    void SetUp() override
    {
        CompositionTest::SetUp();
        settingsFile = folders.support().ClientFile(QStringLiteral("client-settings.ini"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsFile).path()));
        QFile file(settingsFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[customer]\nUseTerminalNo=1\n");
    }
    void TearDown() override
    {
        core::IniOptions() = m_saved;
        CompositionTest::TearDown();
    }

    QString settingsFile;

private:
    core::TIniOptions m_saved = core::IniOptions();
};

TEST_F(FixedDeskTest, AnUnregisteredDeskEndsTheStartWithHowToRegisterIt)
{
    addSampleData();
    EXPECT_FALSE(program.Start());
    ASSERT_EQ(messages.count(), 1) << qPrintable(questions());
    const QString told = messages.last().text;
    EXPECT_TRUE(told.startsWith(QStringLiteral("Brak kasy o numerze 1\n\n"))) << qPrintable(told);
    EXPECT_TRUE(told.contains(QDir::toNativeSeparators(settingsFile))) << qPrintable(told);
    EXPECT_TRUE(told.contains(QStringLiteral("W bazie nie ma jeszcze żadnej kasy."))) << qPrintable(told);
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

TEST_F(FixedDeskTest, ARegisteredDeskWorksUnderItsNumberAndTheMainWindowShowsIt)
{
    addStatement(QStringLiteral("insert into TERMINALE (NAZWA, NRKASY, STAN) values ('KASA-ZAPLECZE', 1, 0)"));
    WindowDriver windows;
    ASSERT_NO_FATAL_FAILURE(startWithSampleDataAndLogIn());
    EXPECT_EQ(program.Params()->Login().DeskNo(), 1);
    EXPECT_EQ(program.MainWindow()->lbKasaView()->text(), QStringLiteral("1"));
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

} // namespace

TEST_F(CompositionTest, TheSettingsWindowsOpenCloseAndSaveThroughTheProgram)
{
    {
        WindowDriver windows;
        ASSERT_NO_FATAL_FAILURE(startWithSampleDataAndLogIn());
    }
    core::TAppParams &params = *program.Params();
    ASSERT_TRUE(params.Param(core::param::kConfirmAbandonEmptyTransaction).GetAsBoolean());
    const auto click = [](const char *button) {
        return [button](QWidget *window) { window->findChild<QPushButton *>(QString::fromLatin1(button))->click(); };
    };
    // Every window opens and closes without a change; the functional settings are saved once.
    ModalScript script;
    script.on<core::TSettingsSelectionForm>(click("btnLocal"))
        .on<core::TAppConfigForm>([](QWidget *window) {
            // The program's system tools move the workstation with its number.
            EXPECT_TRUE(static_cast<core::TAppConfigForm *>(window)->edDeskNo()->isEnabled());
            window->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
        })
        .on<core::TSettingsSelectionForm>(click("btnNbp"))
        .on<core::TNbpSettingsForm>(click("btnCancel"))
        .on<core::TSettingsSelectionForm>(click("btnOther"))
        .on<core::TOpcjeProgramuForm>(click("btnCancel"))
        .on<core::TSettingsSelectionForm>(click("btnBehavior"))
        .on<core::TBehaviorConfigForm>([](QWidget *window) {
            window->findChild<QCheckBox *>(QStringLiteral("param157"))->click();
            window->findChild<QPushButton *>(QStringLiteral("btnSave"))->click();
        })
        .on<core::TSettingsSelectionForm>(click("btnClose"))
        .on<core::THeadersAndRodoForm>([](QWidget *window) {
            auto *headers = static_cast<core::THeadersAndRodoForm *>(window);
            EXPECT_TRUE(headers->reRodo()->isEnabled());
            for (const QAction *load : headers->btnLoad()->menu()->actions())
                EXPECT_TRUE(load->isEnabled()) << qPrintable(load->text());
            headers->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
        });
    script.run([&] {
        program.Openers().Open(core::ActionId::Settings);
        program.Openers().Open(core::ActionId::HeadersAndRODO);
        return 0;
    });
    EXPECT_FALSE(params.Param(core::param::kConfirmAbandonEmptyTransaction).GetAsBoolean());
    db::Attachment attachment = database.attach();
    db::Transaction reading = attachment.startTransaction(db::TransactionOptions::forReading());
    db::Statement select = attachment.prepare(reading, "select PARVALUE from PARAMS where PARID = 157 and LOCAL = 0");
    db::ResultSet rows = select.open(reading);
    ASSERT_TRUE(rows.next());
    EXPECT_EQ(rows.row().value(0).toString(), QStringLiteral("0"));
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
    for (const MessageRequest &request : messages.requests())
        EXPECT_NE(request.type, MsgDlgType::Error) << qPrintable(request.text);
}

// "Inne ustawienia" saved while another desk saves the same setting: the window
// stays with what was typed and says so, and the desk goes on with the stored
// alarm threshold: a sale over it asks for the GIIF registration, as at the
// other desk. The day export's folder chosen later is stored alone, and only
// once a file could be written into it.
TEST_F(CompositionTest, ARefusedSettingsSaveLeavesNothingInForceAndTheExportKeepsOnlyAFolderItWroteInto)
{
    {
        WindowDriver windows;
        ASSERT_NO_FATAL_FAILURE(startWithSampleDataAndLogIn());
    }
    core::TAppParams &params = *program.Params();
    core::AttachedDatabase check(database.attach());
    const auto stored = [&check](int code) {
        return check.GetSqlHelper().SelectValue(
            QStringLiteral("select PARVALUE from PARAMS where PARID = :C and LOCAL = 0"), {{"C", code}});
    };
    // GIIF registration from 15 000 EUR; at the NBP rate of 4.50 that is 67 500 zł.
    addStatement(QStringLiteral("insert into FIXINGSOURCE (IDSOURCE, SOURCENAME) values (1, 'NBP')"));
    addStatement(QStringLiteral("insert into CURRENCYFIXING (IDSOURCE, CURRENCY, FIXINGDATE, PRICEDIV, RATEA) "
                                "values (1, 'EUR', '2024-06-03', 1, 4.5)"));
    params.Param(core::param::kValueAlertMode).SetAsInteger(2);
    params.Param(core::param::kValueAlertThreshold).SetAsFloat(15000);
    params.Param(core::param::kValueAlertCurrency).SetAsString(QStringLiteral("EUR"));
    ASSERT_TRUE(params.Save(
        {core::param::kValueAlertMode, core::param::kValueAlertThreshold, core::param::kValueAlertCurrency}));

    db::Attachment otherDesk = database.attach();
    db::Transaction writing =
        otherDesk.startTransaction(db::TransactionOptions().readCommitted().readWrite().noWait());
    otherDesk.prepare(writing, "update PARAMS set PARVALUE = PARVALUE where PARID = 84 and LOCAL = 0").execute(writing);
    const auto click = [](const char *button) {
        return [button](QWidget *window) { window->findChild<QPushButton *>(QString::fromLatin1(button))->click(); };
    };
    bool stayedOpen = false;
    double shown = 0;
    QString told;
    ModalScript script;
    script.on<core::TSettingsSelectionForm>(click("btnOther"))
        .on<core::TOpcjeProgramuForm>([&](QWidget *window) {
            auto *threshold = window->findChild<QDoubleSpinBox *>(QStringLiteral("param84"));
            threshold->setValue(16000);
            window->findChild<QPushButton *>(QStringLiteral("btnSave"))->click();
            stayedOpen = window->isVisible();
            shown = threshold->value();
            told = messages.last().text;
            window->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
        })
        .on<core::TSettingsSelectionForm>(click("btnClose"));
    script.run([&] {
        program.Openers().Open(core::ActionId::Settings);
        return 0;
    });
    writing.rollback();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(shown, 16000.0);
    EXPECT_EQ(told, core::kSettingsMetAnotherDesk + QStringLiteral("\r\n\r\n") + core::kSettingsKeptInWindow);
    EXPECT_EQ(params.Param(core::param::kValueAlertThreshold).GetAsFloat(), 15000.0);

    // The next sale, of 70 000 zł.
    messages.answer(kMrYes);
    EXPECT_EQ(trading::CheckTransactionThreshold(Money::fromUnits(70000), check.GetSqlHelper(), params),
              trading::kThresholdRegister);
    EXPECT_TRUE(messages.last().text.startsWith(QStringLiteral("Transakcja ponad progowa"))) << qPrintable(told);

    // "Kopia transakcji dewizowych" into a folder chosen in its dialog: first one
    // where a folder stands in the file's way, then one that takes the file.
    ASSERT_FALSE(params.Param(core::param::kExportAutoSave).GetAsBoolean());
    const QString fileName = core::DayExportFileName(
        params.Login().WorkDate(), params.Param(core::param::kExportFileNameWithTime).GetAsBoolean());
    QTemporaryDir blocked;
    QTemporaryDir chosen;
    ASSERT_TRUE(QDir(blocked.path()).mkdir(fileName));
    const auto exportInto = [&](const QString &folder) {
        ModalScript choice;
        choice.on<QFileDialog>([folder](QWidget *window) {
            auto *dialog = qobject_cast<QFileDialog *>(window);
            dialog->setDirectory(folder);
            // As "Wybierz" does: the folder shown is the choice.
            static_cast<QDialog *>(dialog)->accept();
        });
        choice.run([&] {
            program.MainWindow()->FindAction(core::ActionId::KopiaTrans)->trigger();
            return 0;
        });
    };
    exportInto(blocked.path());
    EXPECT_EQ(messages.last().type, MsgDlgType::Error) << qPrintable(messages.last().text);
    EXPECT_TRUE(params.Param(core::param::kLastExportFolder).GetAsString().isEmpty());
    EXPECT_FALSE(stored(core::param::kLastExportFolder).isValid());
    exportInto(chosen.path());
    EXPECT_TRUE(QFileInfo::exists(QDir(chosen.path()).filePath(fileName)));
    EXPECT_EQ(stored(core::param::kLastExportFolder).toString(), chosen.path());
    // The threshold refused at this desk was stored by neither save.
    EXPECT_EQ(stored(core::param::kValueAlertThreshold).toString(), QStringLiteral("15000.000000"));
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}

// Cashier settlement (setting 68) switched on at another desk while this one
// runs: F1 and the new login read it, and the settlement action appears.
TEST_F(CompositionTest, SharedSettingsStoredAtAnotherDeskTakeEffectAtTheNextLogin)
{
    WindowDriver windows;
    ASSERT_NO_FATAL_FAILURE(startWithSampleDataAndLogIn());
    core::TAppParams &params = *program.Params();
    core::TMainForm &mainWindow = *program.MainWindow();
    QAction *settlement = mainWindow.FindAction(core::ActionId::RozlKasjera);
    ASSERT_FALSE(settlement->isEnabled());
    {
        QTemporaryDir otherFolder;
        core::AttachedDatabase otherConnection(database.attach());
        core::TAppParams otherDesk(otherFolder.path());
        otherDesk.Login().SetDeskNo(params.Login().DeskNo() + 1);
        otherDesk.LoadAll(otherConnection);
        otherDesk.Param(core::param::kCashierSettlementEnabled).SetAsBoolean(true);
        ASSERT_TRUE(otherDesk.SaveByCode(core::param::kCashierSettlementEnabled));
    }
    EXPECT_FALSE(params.Param(core::param::kCashierSettlementEnabled).GetAsBoolean());

    const int loginsBefore = int(windows.opened.count(QStringLiteral("wx::core::TLoginForm")));
    mainWindow.FindAction(core::ActionId::QuickUserChange)->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return params.Login().LoggedIn() && mainWindow.tmrMidnight()->isActive(); },
                                kPatienceMs));
    EXPECT_EQ(windows.opened.count(QStringLiteral("wx::core::TLoginForm")), loginsBefore + 1);
    EXPECT_TRUE(params.Param(core::param::kCashierSettlementEnabled).GetAsBoolean());
    EXPECT_TRUE(settlement->isVisible());
    EXPECT_TRUE(settlement->isEnabled());
    EXPECT_TRUE(guarded.isEmpty()) << qPrintable(guarded.join('\n'));
}
