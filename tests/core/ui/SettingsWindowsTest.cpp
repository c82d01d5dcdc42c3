/*
 * Drives the settings windows against a real test database the way a user would, then reloads the
 * settings from that database to see what a save actually stored. The fixture seeds cashiers and
 * currencies and loads desk 2's settings. It then builds one SettingsWindowContext that every
 * window is opened over, with a fake fiscal printer, recording system tools and a desk-holder
 * lookup. Controls are found by the object name "param<code>", so changeControl can change any
 * setting generically from the codes a window reports. Messages are captured by ScriptedMessages
 * and checked by their text, and nested modal windows are answered through withModalWindow or
 * ModalScript callbacks.
 */
#include "src/core/options/ui/TAppConfigForm.h"
#include "src/core/options/ui/TBehaviorConfigForm.h"
#include "src/core/options/ui/THeadersAndRodoForm.h"
#include "src/core/options/ui/TNbpSettingsForm.h"
#include "src/core/options/ui/TOpcjeProgramuForm.h"
#include "src/core/options/ui/TSettingsSelectionForm.h"

#include "lib/base/CodePage1250.h"
#include "lib/base/InputFile.h"
#include "lib/fiscal/IFiscalPrinter.h"
#include "src/core/connection/AttachedDatabase.h"
#include "src/core/helpers/ui/TWyborWalutForm.h"
#include "src/core/hub/Interfejsy.h"
#include "src/core/options/SettingsWindowCodes.h"
#include "src/core/settings/AppParamCodes.h"
#include "src/core/settings/TAppParams.h"
#include "src/core/sql/TDataStorage.h"

#include "core/SettingsServiceFakes.h"
#include "support/DatabaseTest.h"
#include "support/ModalScript.h"
#include "support/ModalWindows.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"
#include "support/TemporaryAppLog.h"
#include "support/TestFiles.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <memory>

using namespace wx;
using namespace wx::core;
using wx::test::readFile;
using wx::test::writeFile;

namespace {

// Members are destroyed in reverse order, so the context, which refers to *params, goes before
// params, and params and storage go before the connection they read through.
class SettingsWindowsTest : public test::DatabaseTest {
protected:
    void SetUp() override
    {
        DatabaseTest::SetUp();
        // Cashiers 3 and 4 are the rows of the automatic-login combo; 3 is the cashier switchOn
        // stores and the combo's first item.
        exec(QStringLiteral("insert into KASJERZY (IDKASJERA, NAZWA, LOGIN) values (3, 'Anna Nowak', 'ANNA')"));
        exec(QStringLiteral("insert into KASJERZY (IDKASJERA, NAZWA, LOGIN) values (4, 'Jan Kowal', 'JAN')"));
        // Each row string is spliced into the VALUES list through %1; PLN is the one local
        // currency, and CHF is deliberately absent, which the PZKAN test relies on.
        for (const char *row : {"'PLN', 1, 0", "'EUR', 0, 1", "'USD', 0, 2", "'GBP', 0, 3"})
            exec(QStringLiteral("insert into WALUTY (WALUTA, LOKALNA, TABELA, ODDNIA) values (%1, '2000-01-01')")
                     .arg(QString::fromLatin1(row)));
        // A second attachment to the test database, used by the storage and by every load(), so
        // reads go through the database rather than the fixture's in-memory state.
        connection = std::make_unique<AttachedDatabase>(database.attach());
        storage = std::make_unique<TDataStorage>(*connection, [] { return 1; },
                                                 QStringLiteral(WX_SOURCE_DIR "/resources/support/sql.xml"));
        // Params must exist before the context is made, because SettingsWindowContext is built
        // over a reference to them.
        params = load();
        context = std::make_unique<SettingsWindowContext>(*params);
        context->storage = storage.get();
        context->fiscalPrinter = &printer;
        context->fiscalPrinterName = QStringLiteral("Testowa");
        context->supportFolder = folder.path();
        context->clientFolder = folder.path();
        context->computerName = QStringLiteral("TUTAJ");
        // Only desk 9 reports a holder, so the desk-number test sees 9 as belonging to another
        // workstation and every other number as free.
        context->deskHolder = [](int deskNo) { return deskNo == 9 ? QStringLiteral("INNY") : QString(); };
        context->systemTools = &tools;
    }

    // Each call builds a fresh TAppParams for desk 2 read from the database, so comparing against
    // it shows what a save wrote, not what the window left in memory.
    std::unique_ptr<TAppParams> load()
    {
        auto loaded = std::make_unique<TAppParams>(appDir.path());
        loaded->Login().SetDeskNo(2);
        loaded->LoadAll(*connection);
        return loaded;
    }

    // Maps a window kind to its dialog, freshly constructed each time; an unlisted value yields
    // nullptr.
    std::unique_ptr<QDialog> open(SettingsWindow window)
    {
        switch (window) {
        case SettingsWindow::Local:
            return std::make_unique<TAppConfigForm>(*context);
        case SettingsWindow::Behavior:
            return std::make_unique<TBehaviorConfigForm>(*context);
        case SettingsWindow::Nbp:
            return std::make_unique<TNbpSettingsForm>(*context);
        case SettingsWindow::Program:
            return std::make_unique<TOpcjeProgramuForm>(*context);
        case SettingsWindow::Headers:
            return std::make_unique<THeadersAndRodoForm>(*context);
        }
        return nullptr;
    }

    // Clicks the window's save button as the user does; whether it closed with OK.
    static bool save(QDialog &window)
    {
        // The result is reset first so that a refused save, which leaves the window open, cannot
        // be mistaken for an earlier Accepted result.
        window.setResult(QDialog::Rejected);
        window.findChild<QPushButton *>(QStringLiteral("btnSave"))->click();
        return window.result() == QDialog::Accepted;
    }

    QTemporaryDir appDir;
    QTemporaryDir folder;
    ScriptedMessages messages;
    test::VatRatesPrinter printer;
    test::RecordingSystemTools tools;
    std::unique_ptr<AttachedDatabase> connection;
    std::unique_ptr<TDataStorage> storage;
    std::unique_ptr<TAppParams> params;
    std::unique_ptr<SettingsWindowContext> context;
};

// Joins nothing itself; callers join the texts into failure output so a refused save shows which
// message it produced.
QStringList messageTexts(const ScriptedMessages &messages)
{
    QStringList texts;
    for (const MessageRequest &request : messages.requests())
        texts << request.text;
    return texts;
}

// Changes the control the way a user would and returns the value it then stands
// for; nothing when the control cannot be changed.
QVariant changeControl(QDialog &window, int code)
{
    // Every setting control is named after its code, e.g. code 117 gives "param117".
    const QString name = QStringLiteral("param%1").arg(code);
    if (auto *group = window.findChild<QButtonGroup *>(name)) {
        // Cycles to the next button id: with three buttons and id 2 checked, (2+1)%3 = 0; with
        // none checked, checkedId is -1 and the first button is chosen.
        const int next = (group->checkedId() + 1) % int(group->buttons().size());
        group->button(next)->click();
        return next;
    }
    QWidget *control = window.findChild<QWidget *>(name);
    // Missing or disabled controls return an invalid QVariant, which callers treat as "cannot be
    // changed".
    if (!control)
        return {};
    if (!control->isEnabled())
        return {};
    // Clicking a checked auto-exclusive radio leaves it checked, so the change is made by clicking
    // another radio in the same parent.
    if (auto *radio = qobject_cast<QRadioButton *>(control); radio && radio->isChecked()) {
        // A selected radio is left by selecting its neighbour.
        for (QRadioButton *other : radio->parentWidget()->findChildren<QRadioButton *>())
            if (other != radio && other->autoExclusive()) {
                other->click();
                break;
            }
        // Reports this radio's own state after the neighbour's click, normally false, which is the
        // value its setting should then hold.
        return radio->isChecked();
    }
    // Covers check boxes and unchecked radios: a click toggles the box or checks the radio, and
    // the resulting state is the value.
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        button->click();
        return button->isChecked();
    }
    if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        edit->setText(QStringLiteral("Zmiana %1").arg(code));
        return edit->text();
    }
    if (auto *spin = qobject_cast<QSpinBox *>(control)) {
        // Steps up, or down when already at the maximum, so the value always differs: at a maximum
        // of 10 it becomes 9.
        spin->setValue(spin->value() < spin->maximum() ? spin->value() + 1 : spin->value() - 1);
        return spin->value();
    }
    if (auto *spin = qobject_cast<QDoubleSpinBox *>(control)) {
        // The returned value is read back after setValue, so any clamping to the spin box's range
        // is reflected in it.
        spin->setValue(spin->value() + 1.5);
        return spin->value();
    }
    if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // A combo with fewer than two rows has no other value to choose.
        if (combo->count() < 2)
            return {};
        // Switches between the first two rows (from row 1 to 0, otherwise to 1) and returns the
        // row's data, which is what the setting stores, not its text.
        combo->setCurrentIndex(combo->currentIndex() == 1 ? 0 : 1);
        return combo->currentData();
    }
    return {};
}

} // namespace

// For every code of four windows, a fresh window changes just that one control, saves, and the
// reloaded value must equal what the control showed and differ from what was stored before.
TEST_F(SettingsWindowsTest, EveryControlWritesItsOwnSettingOnSave)
{
    // The switches that enable other controls are on, and there are VAT rates to choose.
    const auto switchOn = [this] {
        // Turns on the switches that enable other controls and picks cashier 3, so their dependent
        // controls are enabled when changeControl reaches them.
        params->Param(param::kExportAutoSave).SetAsBoolean(true);
        params->Param(param::kAskExportLocation).SetAsBoolean(false);
        params->Param(param::kAutoLogin).SetAsBoolean(true);
        params->Param(param::kAutoLoginCashierId).SetAsInteger(3);
        params->Param(param::kNotifyListenerEnabled).SetAsBoolean(true);
        params->Param(param::kNotifyRateChange).SetAsBoolean(true);
        return params->Save({param::kExportAutoSave, param::kAskExportLocation, param::kAutoLogin,
                             param::kAutoLoginCashierId, param::kNotifyListenerEnabled, param::kNotifyRateChange});
    };
    // Saved to the database before the loop because each window reads its values from the loaded
    // params.
    ASSERT_TRUE(switchOn());
    {
        TOpcjeProgramuForm options(*context);
        // Fills the VAT combo from the fake printer; its three rows are checked before any Program
        // window is opened in the loop.
        options.btnGetVat()->click();
        ASSERT_EQ(options.cbVat()->count(), 3);
    }

    for (const SettingsWindow window : {SettingsWindow::Local, SettingsWindow::Behavior, SettingsWindow::Program,
                                        SettingsWindow::Headers}) {
        for (const int code : SettingsWindowCodes(window)) {
            // Shown only; the footer has its own test.
            if (code == param::kTransferPaymentAllowed || code == param::kDocumentFooterText)
                continue;
            SCOPED_TRACE(code);
            std::unique_ptr<QDialog> dialog = open(window);
            const QVariant shown = changeControl(*dialog, code);
            ASSERT_TRUE(shown.isValid()) << "no control for setting " << code;
            // Read from the database before the save, so the comparison below proves the stored
            // value moved rather than just the window's value.
            const QVariant before = load()->Param(code).Value();
            ASSERT_TRUE(save(*dialog)) << qPrintable(messageTexts(messages).join(" | "));
            std::unique_ptr<TAppParams> stored = load();
            // Doubles are compared numerically to avoid differences in their text form; everything
            // else is compared as text.
            if (shown.typeId() == QMetaType::Double) {
                EXPECT_DOUBLE_EQ(stored->Param(code).GetAsFloat(), shown.toDouble());
            } else {
                EXPECT_EQ(stored->Param(code).GetAsString(), shown.toString());
            }
            // Also fails when the control happened to change to the value already stored, which
            // would make the equality above meaningless.
            EXPECT_NE(stored->Param(code).Value(), before);
            // The save may have turned off one of the enabling switches; restoring them keeps the
            // next window's dependent controls enabled.
            ASSERT_TRUE(switchOn());
        }
    }
}

// Changes every control of every window and cancels; afterwards each setting must still hold its
// default, because nothing in the fixture saved a value.
TEST_F(SettingsWindowsTest, OpeningAndCancellingChangesNothing)
{
    for (const SettingsWindow window : kSettingsWindows) {
        std::unique_ptr<QDialog> dialog = open(window);
        for (const int code : SettingsWindowCodes(window))
            changeControl(*dialog, code);
        dialog->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
        // The cancel button must close the window as Rejected, not merely leave it open.
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
    }
    std::unique_ptr<TAppParams> stored = load();
    for (const auto &param : stored->Params()) {
        // This one setting is excluded from the default comparison.
        if (param->Code() != param::kReceiptFactoryDerived) {
            EXPECT_EQ(param->Value(), param->Default()) << param->Code();
        }
    }
    // No desk number was handed to the system tools, so cancelling the local window did not apply
    // a desk change either.
    EXPECT_TRUE(tools.numbers.isEmpty());
}

// Another desk in the middle of saving the same setting: the window stays open
// with what was typed and says so, the desk goes on with the stored value, and
// closing the window leaves the typed value; a second press once the other desk
// is done saves it.
TEST_F(SettingsWindowsTest, AnotherDeskSavingTheSameSettingKeepsTheWindowOpenWithWhatWasTyped)
{
    // Saved first so the setting's PARAMS row exists for the other attachment's update below.
    ASSERT_TRUE(params->Save({param::kLockWaitTime}));
    const int before = params->Param(param::kLockWaitTime).GetAsInteger();
    db::Attachment other = database.attach();
    // A no-wait read-write transaction whose update sets the value to itself: nothing changes, but
    // the row stays locked until rollback, as another desk mid-save would hold it.
    db::Transaction writing = other.startTransaction(db::TransactionOptions().readCommitted().readWrite().noWait());
    other.prepare(writing, QStringLiteral("update PARAMS set PARVALUE = PARVALUE where PARID = %1")
                               .arg(param::kLockWaitTime))
        .execute(writing);
    // The refusal is two texts separated by a blank line written with CRLF pairs.
    const QString refusal = kSettingsMetAnotherDesk + QStringLiteral("\r\n\r\n") + kSettingsKeptInWindow;
    const auto shownWait = [](QDialog &window) {
        return window.findChild<QSpinBox *>(QStringLiteral("param%1").arg(param::kLockWaitTime))->value();
    };

    // Refused, then closed.
    std::unique_ptr<QDialog> dialog = open(SettingsWindow::Behavior);
    int typed = 0;
    // The first callback runs while dialog->exec() is modal, and withModalWindow returns exec's
    // result.
    int result = withModalWindow(
        [&](QWidget *) {
            typed = changeControl(*dialog, param::kLockWaitTime).toInt();
            // Counting the messages before the click lets the test require exactly one new message
            // for the refused save.
            const int told = messages.count();
            dialog->findChild<QPushButton *>(QStringLiteral("btnSave"))->click();
            EXPECT_TRUE(dialog->isVisible());
            ASSERT_EQ(messages.count(), told + 1);
            EXPECT_EQ(messages.last().text, refusal);
            EXPECT_EQ(shownWait(*dialog), typed);
            // The refused save leaves the in-memory settings untouched as well as the database.
            EXPECT_EQ(params->Param(param::kLockWaitTime).GetAsInteger(), before);
            dialog->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
        },
        [&] { return dialog->exec(); });
    EXPECT_EQ(result, QDialog::Rejected);
    // Guards that the typed value really differed, otherwise the checks for the old value would
    // pass trivially.
    ASSERT_NE(typed, before);
    EXPECT_EQ(params->Param(param::kLockWaitTime).GetAsInteger(), before);
    EXPECT_EQ(load()->Param(param::kLockWaitTime).GetAsInteger(), before);

    // Refused, then saved again once the other desk is done.
    dialog = open(SettingsWindow::Behavior);
    // A new window shows the stored value, not the one typed into the refused window.
    EXPECT_EQ(shownWait(*dialog), before);
    result = withModalWindow(
        [&](QWidget *) {
            typed = changeControl(*dialog, param::kLockWaitTime).toInt();
            dialog->findChild<QPushButton *>(QStringLiteral("btnSave"))->click();
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(messages.last().text, refusal);
            // Rolling back releases the row lock, so the second press on save succeeds and accepts
            // the window.
            writing.rollback();
            dialog->findChild<QPushButton *>(QStringLiteral("btnSave"))->click();
        },
        [&] { return dialog->exec(); });
    EXPECT_EQ(result, QDialog::Accepted) << qPrintable(messageTexts(messages).join(" | "));
    // After the accepted save both the in-memory settings and the database hold the typed value.
    EXPECT_EQ(params->Param(param::kLockWaitTime).GetAsInteger(), typed);
    EXPECT_EQ(load()->Param(param::kLockWaitTime).GetAsInteger(), typed);
}

// Each case also sets the font size to 30: it is stored only when the desk number is accepted,
// otherwise it stays at the loaded 16, which shows the check runs before anything is written.
TEST_F(SettingsWindowsTest, TheDeskNumberIsCheckedBeforeAnythingIsWritten)
{
    // "x1" is not a number, 9 is held by another workstation through deskHolder, 0 is refused, and
    // 5 is accepted.
    const struct {
        const char *text;
        int deskNo;
        bool saved;
    } cases[] = {
        {"x1", 2, false},
        {"9", 2, false}, // another workstation's
        {"0", 2, false},
        {"5", 5, true},
    };
    for (const auto &c : cases) {
        TAppConfigForm form(*context);
        form.findChild<QSpinBox *>(QStringLiteral("param117"))->setValue(30);
        form.edDeskNo()->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(save(form), c.saved) << c.text;
        EXPECT_EQ(params->Login().DeskNo(), c.deskNo) << c.text;
        EXPECT_EQ(params->EditFontSize(), c.saved ? 30 : 16) << c.text;
    }
    // Only the accepted number reached the system tools, and each of the three refused numbers
    // produced one message.
    EXPECT_EQ(tools.numbers, QList<int>{5});
    EXPECT_EQ(messages.requests().size(), 3u);

    // A number the system tools refuse (they tell why): the window stays, nothing is written.
    tools.refuses = true;
    {
        TAppConfigForm form(*context);
        form.findChild<QSpinBox *>(QStringLiteral("param117"))->setValue(31);
        form.edDeskNo()->setText(QStringLiteral("6"));
        EXPECT_FALSE(save(form));
    }
    EXPECT_EQ(tools.numbers, QList<int>({5, 6}));
    EXPECT_EQ(params->Login().DeskNo(), 5);
    EXPECT_EQ(params->EditFontSize(), 30);

    // Without the system tools the number is shown and not offered for change.
    context->systemTools = nullptr;
    TAppConfigForm form(*context);
    EXPECT_FALSE(form.edDeskNo()->isEnabled());
    // The tooltip is expected to carry an explanation for the disabled field.
    EXPECT_FALSE(form.edDeskNo()->toolTip().isEmpty());
}

TEST_F(SettingsWindowsTest, TheFontSizeSampleFollowsTheValue)
{
    // The sample label keeps its fixed text while its font size tracks spin box 117.
    TAppConfigForm form(*context);
    EXPECT_EQ(form.lblSample()->text(), QStringLiteral("Przykładowy tekst"));
    form.findChild<QSpinBox *>(QStringLiteral("param117"))->setValue(21);
    EXPECT_EQ(form.lblSample()->font().pointSize(), 21);
}

TEST_F(SettingsWindowsTest, TransferPaymentIsShownButNotChanged)
{
    // Set in memory only: the window shows it from the loaded params, and the save stores it
    // although the box cannot be changed.
    params->Param(param::kTransferPaymentAllowed).SetAsBoolean(true);
    TBehaviorConfigForm form(*context);
    auto *box = form.findChild<QCheckBox *>(QStringLiteral("param13"));
    EXPECT_TRUE(box->isChecked());
    EXPECT_FALSE(box->isEnabled());
    ASSERT_TRUE(save(form));
    EXPECT_TRUE(load()->Param(param::kTransferPaymentAllowed).GetAsBoolean());
}

// Checks the tab captions, the export radios that start with neither selected, and three
// switch-and-dependent pairs that start disabled and are enabled by one click.
TEST_F(SettingsWindowsTest, ProgramOptionsFollowTheirEnablingRules)
{
    // Neither export radio stored as on: both open unselected and the folder is disabled.
    params->Param(param::kAskExportLocation).SetAsBoolean(false);
    TOpcjeProgramuForm form(*context);
    // Captions include their ampersand accelerators; the last tab's accelerator is on the letter
    // D, not on the digit.
    const QStringList tabs = {"&1. Kursy", "&2. Eksport", "&3. Raporty", "&4. Kasjerzy", "&5. Alarmy",
                              "&6. NBP", "&7. Serwer", "8. &Drukarka fiskalna"};
    ASSERT_EQ(form.pcOptions()->count(), tabs.size());
    for (int i = 0; i < tabs.size(); ++i)
        EXPECT_EQ(form.pcOptions()->tabText(i), tabs[i]);

    auto *autoSave = form.findChild<QRadioButton *>(QStringLiteral("param50"));
    EXPECT_FALSE(autoSave->isChecked());
    EXPECT_FALSE(form.findChild<QRadioButton *>(QStringLiteral("param52"))->isChecked());
    EXPECT_FALSE(form.findChild<QLineEdit *>(QStringLiteral("param51"))->isEnabled());
    // Selecting the auto-save radio enables the folder field, and selecting the other radio
    // disables it again.
    autoSave->click();
    EXPECT_TRUE(form.findChild<QLineEdit *>(QStringLiteral("param51"))->isEnabled());
    form.findChild<QRadioButton *>(QStringLiteral("param52"))->click();
    EXPECT_FALSE(form.findChild<QLineEdit *>(QStringLiteral("param51"))->isEnabled());

    const struct {
        const char *switcher;
        const char *dependent;
    } rules[] = {{"param125", "pnAutoLogin"}, {"param147", "param146"}, {"param149", "param150"}};
    // The enabling setting is saved false by default, so each dependent starts disabled.
    for (const auto &rule : rules) {
        auto *switcher = form.findChild<QCheckBox *>(QString::fromLatin1(rule.switcher));
        QWidget *dependent = form.findChild<QWidget *>(QString::fromLatin1(rule.dependent));
        EXPECT_FALSE(dependent->isEnabled()) << rule.dependent;
        switcher->click();
        EXPECT_TRUE(dependent->isEnabled()) << rule.dependent;
    }
    // The administrator is not among the cashiers logged in automatically.
    auto *cashiers = form.findChild<QComboBox *>(QStringLiteral("param126"));
    // Two rows match the two seeded cashiers.
    ASSERT_EQ(cashiers->count(), 2);
    EXPECT_EQ(cashiers->itemText(0), QStringLiteral("Anna Nowak"));
}

// Ticking automatic login without choosing a cashier refuses the save with one message, and
// nothing is stored.
TEST_F(SettingsWindowsTest, AutomaticLoginWithoutACashierIsRefused)
{
    TOpcjeProgramuForm form(*context);
    form.findChild<QCheckBox *>(QStringLiteral("param125"))->click();
    EXPECT_FALSE(save(form));
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_EQ(messages.requests().front().text, QStringLiteral("Wybierz kasjera, który będzie zalogowany automatycznie."));
    EXPECT_FALSE(load()->Param(param::kAutoLogin).GetAsBoolean());
}

// With a printer that lacks free printouts, two boxes are ticked; the refusal stores neither, as
// the second setting checked shows.
TEST_F(SettingsWindowsTest, PurchasesOnAPrinterWithoutFreePrintoutsAreRefused)
{
    printer.freePrintouts = false;
    TOpcjeProgramuForm form(*context);
    form.findChild<QCheckBox *>(QStringLiteral("param133"))->click();
    form.findChild<QCheckBox *>(QStringLiteral("param37"))->click();
    EXPECT_FALSE(save(form));
    ASSERT_EQ(messages.requests().size(), 1u);
    EXPECT_EQ(messages.requests().front().text, QStringLiteral("Wybrana drukarka nie wspiera wydruków dowolnych!"));
    std::unique_ptr<TAppParams> stored = load();
    EXPECT_FALSE(stored->Param(param::kPrintPurchasesOnFiscalPrinter).GetAsBoolean());
    EXPECT_FALSE(stored->Param(param::kAllowBadRateContinue).GetAsBoolean()) << "nothing written";
}

// Rates come from the printer on request; the stored value is the chosen row's data (2), and a
// reopened window lists the rates without asking the printer again.
TEST_F(SettingsWindowsTest, VatRatesComeFromThePrinterAndItsFile)
{
    {
        TOpcjeProgramuForm form(*context);
        EXPECT_EQ(form.cbVat()->count(), 0);
        form.btnGetVat()->click();
        ASSERT_EQ(form.cbVat()->count(), 3);
        EXPECT_EQ(form.cbVat()->itemData(1).toInt(), 2);
        form.cbVat()->setCurrentIndex(1);
        ASSERT_TRUE(save(form));
    }
    EXPECT_EQ(load()->Param(param::kFiscalVatIndex).GetAsInteger(), 2);
    // The saved rates go to a file named after the fiscal printer in the support folder.
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("Testowa.txt"))));
    {
        TOpcjeProgramuForm reopened(*context);
        ASSERT_EQ(reopened.cbVat()->count(), 3);
        EXPECT_EQ(reopened.cbVat()->currentData().toInt(), 2);
    }
    // Without a fiscal printer: only the notice, the list keeps its rows.
    context->fiscalPrinter = nullptr;
    TOpcjeProgramuForm without(*context);
    // A row added by hand shows that the button without a printer only shows the notice and leaves
    // the list as it was.
    without.cbVat()->addItem(QStringLiteral("1"), 1);
    without.btnGetVat()->click();
    EXPECT_EQ(without.cbVat()->count(), 1);
    EXPECT_EQ(messageTexts(messages).last(), QStringLiteral("Skonfigurj najpierw drukarkę fiskalną!"));

    // A desk without the printer has no list to choose from: its save keeps the rate.
    TOpcjeProgramuForm noList(*context);
    EXPECT_EQ(noList.cbVat()->count(), 0);
    ASSERT_TRUE(save(noList));
    EXPECT_EQ(load()->Param(param::kFiscalVatIndex).GetAsInteger(), 2);
}

// The counter counts a line break as two characters: "Dziękujemy\nZapraszamy" is 10+2+10 = 22, and
// 510-22 = 488 remain. A text leaving 0 is refused.
TEST_F(SettingsWindowsTest, TheFooterIsCountedAndLimited)
{
    THeadersAndRodoForm form(*context);
    EXPECT_EQ(form.pcPages()->currentIndex(), 0);
    form.mmFooter()->setPlainText(QString(510, QLatin1Char('x')));
    EXPECT_EQ(form.lblCounter()->text(), QStringLiteral("Pozostało 0 znaków"));
    EXPECT_FALSE(save(form));
    EXPECT_EQ(load()->Param(param::kDocumentFooterText).GetAsString(), QString());

    form.mmFooter()->setPlainText(QStringLiteral("Dziękujemy\nZapraszamy"));
    EXPECT_EQ(form.lblCounter()->text(), QStringLiteral("Pozostało 488 znaków"));
    ASSERT_TRUE(save(form));
    // Stored with CRLF line breaks and a trailing CRLF; the reopened window shows it back with
    // plain newlines and no trailing break.
    EXPECT_EQ(load()->Param(param::kDocumentFooterText).GetAsString(), QStringLiteral("Dziękujemy\r\nZapraszamy\r\n"));

    THeadersAndRodoForm reopened(*context);
    EXPECT_EQ(reopened.mmFooter()->toPlainText(), QStringLiteral("Dziękujemy\nZapraszamy"));
}

TEST_F(SettingsWindowsTest, TheNeedlePrinterClauseIsWrittenInCodePage1250)
{
    // The plain clause file lives in the support folder, which the context points at the temporary
    // folder.
    const QString txt = folder.filePath(QStringLiteral("rodo.txt"));
    {
        THeadersAndRodoForm form(*context);
        form.mmRodoTxt()->setPlainText(QStringLiteral("Administratorem danych jest kantor.\nŁódź"));
        ASSERT_TRUE(save(form));
    }
    QFile written(txt);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // The file holds CRLF line breaks encoded in code page 1250, while the window shows plain
    // newlines.
    EXPECT_EQ(written.readAll(), toCp1250(QStringLiteral("Administratorem danych jest kantor.\r\nŁódź")));
    written.close();
    THeadersAndRodoForm form(*context);
    EXPECT_EQ(form.mmRodoTxt()->toPlainText(), QStringLiteral("Administratorem danych jest kantor.\nŁódź"));
}

namespace {

// "Wczytaj plik dla drukarki laserowej" with `path` chosen in the open dialog.
void loadRichFile(THeadersAndRodoForm &form, const QString &path)
{
    // Finds the menu entry by its visible text. The ASSERTs return from this void helper, so the
    // caller must not assume the file was loaded.
    QAction *load = nullptr;
    for (QAction *action : form.btnLoad()->menu()->actions())
        if (action->text() == QStringLiteral("Wczytaj plik dla drukarki laserowej"))
            load = action;
    ASSERT_NE(load, nullptr);
    ASSERT_TRUE(load->isEnabled());
    // Replaces the open dialog: the chooser must be asked for RTF files and answers with `path`.
    form.SetFileChooser([path](const QString &filter) {
        EXPECT_EQ(filter, QStringLiteral("Pliki RTF (*.rtf)"));
        return path;
    });
    load->trigger();
}

} // namespace

// The clause window shows RTF as read-only plain text, yet a save copies the chosen file's bytes
// unchanged; cancelling, or a file over kInputFileLimit, leaves the stored file as it was.
TEST_F(SettingsWindowsTest, TheLaserPrinterClauseIsShownConvertedAndSavedByteForByte)
{
    const QString rtf = folder.filePath(QStringLiteral("rodo.rtf"));
    writeFile(rtf, "{\\rtf1\\ansi Stara klauzula\\par}");
    QTemporaryDir elsewhere;
    const QString chosen = elsewhere.filePath(QStringLiteral("klauzula.rtf"));
    // Fonts and colours the converter skips must survive in the saved file.
    const QByteArray chosenBytes = "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}\r\n"
                                   "\\f0\\cf1 Administratorem danych jest \\b Kantor\\b0 , \\'a3\\'f3d\\'9f\\par}";
    writeFile(chosen, chosenBytes);

    {
        THeadersAndRodoForm form(*context);
        EXPECT_TRUE(form.reRodo()->isEnabled());
        EXPECT_TRUE(form.reRodo()->isReadOnly());
        // The existing rodo.rtf is converted to plain text for display when the window opens.
        EXPECT_EQ(form.reRodo()->toPlainText(), QStringLiteral("Stara klauzula"));
        // Loaded and cancelled: the file stays.
        loadRichFile(form, chosen);
        EXPECT_EQ(form.reRodo()->toPlainText(), QStringLiteral("Administratorem danych jest Kantor, Łódź"));
        form.findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    }
    // Cancelling after a load does not write the chosen file.
    EXPECT_EQ(readFile(rtf), QByteArray("{\\rtf1\\ansi Stara klauzula\\par}"));

    {
        THeadersAndRodoForm form(*context);
        loadRichFile(form, chosen);
        ASSERT_TRUE(save(form));
    }
    // Byte-for-byte equality shows the font and colour tables survived even though the displayed
    // text dropped them.
    EXPECT_EQ(readFile(rtf), chosenBytes);

    // A file that cannot be read is told and leaves the clause as it was.
    TemporaryAppLog log;
    const QString tooLarge = elsewhere.filePath(QStringLiteral("duza.rtf"));
    // One byte over kInputFileLimit makes the read fail; the message must name the file.
    writeFile(tooLarge, QByteArray(int(kInputFileLimit) + 1, 'x'));
    {
        THeadersAndRodoForm form(*context);
        loadRichFile(form, tooLarge);
        ASSERT_EQ(messages.requests().size(), 1u);
        EXPECT_TRUE(messages.requests().front().text.contains(QStringLiteral("duza.rtf")));
        EXPECT_EQ(form.reRodo()->toPlainText(), QStringLiteral("Administratorem danych jest Kantor, Łódź"));
        // Saving after the failed load still writes the clause loaded earlier, so the file keeps
        // its bytes.
        ASSERT_TRUE(save(form));
    }
    EXPECT_EQ(readFile(rtf), chosenBytes);
}

// Clearing empties both clause editors; the files keep their content until the save, which leaves
// both present with zero size.
TEST_F(SettingsWindowsTest, RemovingTheClausesLeavesBothFilesPresentAndEmpty)
{
    const QString txt = folder.filePath(QStringLiteral("rodo.txt"));
    const QString rtf = folder.filePath(QStringLiteral("rodo.rtf"));
    writeFile(txt, "Klauzula");
    writeFile(rtf, "{\\rtf1 Klauzula}");
    {
        THeadersAndRodoForm form(*context);
        form.btnClear()->click();
        EXPECT_TRUE(form.mmRodoTxt()->toPlainText().isEmpty());
        EXPECT_TRUE(form.reRodo()->toPlainText().isEmpty());
        // Emptied in the window only until it is saved.
        EXPECT_EQ(readFile(rtf), QByteArray("{\\rtf1 Klauzula}"));
        ASSERT_TRUE(save(form));
    }
    for (const QString &path : {txt, rtf}) {
        EXPECT_TRUE(QFile::exists(path)) << qPrintable(path);
        EXPECT_EQ(QFileInfo(path).size(), 0) << qPrintable(path);
    }
}

// The default list contains CHF, which is not a seeded currency, so the first save is refused.
// After choosing USD and GBP, the field shows the trailing semicolon, while the stored list has
// none.
TEST_F(SettingsWindowsTest, ThePzkanListIsChosenCheckedAndStoredOnOk)
{
    TNbpSettingsForm form(*context);
    EXPECT_EQ(form.edPZKAN()->text(), QStringLiteral("EUR;USD;GBP;CHF"));
    EXPECT_TRUE(form.edPZKAN()->isReadOnly());
    // CHF is no currency of this office.
    EXPECT_FALSE(save(form));
    EXPECT_EQ(messages.requests().size(), 1u);

    // The handler answers the currency chooser when btnChoose opens it modally.
    ModalScript script;
    script.on<TWyborWalutForm>([](QWidget *window) {
        auto *choice = static_cast<TWyborWalutForm *>(window);
        EXPECT_EQ(choice->windowTitle(), QStringLiteral("Waluty dla raportu PZKAN"));
        choice->SetChecked(QStringLiteral("USD;GBP;"));
        choice->btnOK()->click();
    });
    script.run([&] {
        form.btnChoose()->click();
        return 0;
    });
    EXPECT_EQ(form.edPZKAN()->text(), QStringLiteral("USD;GBP;"));
    ASSERT_TRUE(save(form));
    EXPECT_EQ(load()->Param(param::kPzkanCurrencyList).GetAsString(), QStringLiteral("USD;GBP"));
}

// The script's handlers answer the modal windows in order: the chooser opens each settings window
// in turn, each is cancelled and its title recorded, and Escape finally closes the chooser.
TEST_F(SettingsWindowsTest, TheChooserOpensEachWindowAndClosesWithEscape)
{
    TSettingsSelectionForm chooser(*context);
    EXPECT_EQ(chooser.windowTitle(), QStringLiteral("Ustawienia"));
    QStringList opened;
    ModalScript script;
    const auto cancel = [&opened](QWidget *window) {
        opened << window->windowTitle();
        window->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
    };
    script.on<TSettingsSelectionForm>([](QWidget *w) { static_cast<TSettingsSelectionForm *>(w)->btnLocal()->click(); })
        .on<TAppConfigForm>(cancel)
        .on<TSettingsSelectionForm>([](QWidget *w) { static_cast<TSettingsSelectionForm *>(w)->btnBehavior()->click(); })
        .on<TBehaviorConfigForm>(cancel)
        .on<TSettingsSelectionForm>([](QWidget *w) { static_cast<TSettingsSelectionForm *>(w)->btnNbp()->click(); })
        .on<TNbpSettingsForm>(cancel)
        .on<TSettingsSelectionForm>([](QWidget *w) { static_cast<TSettingsSelectionForm *>(w)->btnOther()->click(); })
        .on<TOpcjeProgramuForm>(cancel)
        .on<TSettingsSelectionForm>([](QWidget *w) { pressKey(w, Qt::Key_Escape); });
    script.run([&] { return chooser.exec(); });
    EXPECT_EQ(opened, QStringList({"Ustawienia lokalne", "Ustawienia funkcjonalne", "Ustawienia związane z NBP",
                                   "Funkjonalność aplikacji"}));
}
