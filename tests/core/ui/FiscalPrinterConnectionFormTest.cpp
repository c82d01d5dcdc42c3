// The fiscal connection window: its controls and captions, loading and saving
// "fiskalna.ini", the groups that follow the choices, the refused number and the
// callback through which the hub takes the saved settings.
#include "src/core/fiscal/ui/TFiscalPrinterConnectionForm.h"

#include "lib/base/IniFile.h"
#include "support/CaptionFit.h"
#include "support/ModalScript.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

// Collects the item texts in order, so a whole list can be compared in one expectation.
QStringList itemsOf(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Finds the caption that a QFormLayout pairs with the field. It returns an empty string when the
// parent's layout is not a form layout or the paired label is not a QLabel, so a field outside a
// form row fails the comparison.
QString captionOf(QWidget *field)
{
    auto *form = qobject_cast<QFormLayout *>(field->parentWidget()->layout());
    if (!form)
        return {};
    auto *label = qobject_cast<QLabel *>(form->labelForField(field));
    return label ? label->text() : QString();
}

class FiscalPrinterConnectionFormTest : public ::testing::Test {
protected:
    // The file lives in a fresh temporary directory, so it starts out absent.
    QString file() const { return dir.filePath(QStringLiteral("fiskalna.ini")); }

    QTemporaryDir dir;
    // Takes the message boxes instead of showing them, so a test can count them and read the last
    // text.
    ScriptedMessages messages;
};

TEST_F(FiscalPrinterConnectionFormTest, ControlsCaptionsAndListsWithEveryDefaultOfAMissingFile)
{
    TFiscalPrinterConnectionForm form;
    // Loading a file that does not exist leaves every control at its default.
    form.LoadFromFile(file());
    EXPECT_EQ(form.cbUseFP()->text(), "Używaj drukarki fiskalnej");
    EXPECT_FALSE(form.cbUseFP()->isChecked());
    // The settings group stays disabled until the use box is checked.
    EXPECT_FALSE(form.lcSettings()->isEnabled());
    EXPECT_EQ(itemsOf(form.cbxPrinterType()), (QStringList{"Novitus", "Posnet"}));
    EXPECT_EQ(form.cbxPrinterType()->currentText(), "Novitus");
    EXPECT_EQ(form.rbSerial()->text(), "Kabel szeregowy lub USB");
    EXPECT_EQ(form.rbNetwork()->text(), "Połączenie przez sieć komputerową");
    EXPECT_TRUE(form.rbSerial()->isChecked());
    EXPECT_EQ(form.findChildren<QRadioButton *>().size(), 2); // the printer-server choice is never offered
    EXPECT_EQ(itemsOf(form.cbxBaudrate()),
              (QStringList{"110", "300", "1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"}));
    EXPECT_EQ(itemsOf(form.cbxStopBits()), (QStringList{"1", "2"}));
    EXPECT_EQ(itemsOf(form.cbxDataBits()), (QStringList{"4", "5", "6", "7", "8"}));
    EXPECT_EQ(itemsOf(form.cbxParity()), (QStringList{"None", "Odd", "Even", "Space", "Mark"}));
    EXPECT_EQ(itemsOf(form.cbxFlow()), (QStringList{"Xon / Xoff", "RTS / CTS", "None"}));

    // Pairs each field with the caption its form row must show; the loop names the caption on a
    // mismatch.
    const std::pair<QWidget *, const char *> captions[] = {
        {form.cbxSerialPort(), "Wybierz port szeregowy:"},
        {form.cbxBaudrate(), "Szybkość transmisji:"},
        {form.cbxStopBits(), "Bity stopu:"},
        {form.cbxDataBits(), "Bity danych:"},
        {form.cbxParity(), "Kontrola parzystości:"},
        {form.cbxFlow(), "Kontrola przepływu:"},
        {form.edSerialReadTimeout(), "Czas oczekiwania na odczyt:"},
        {form.edSerialWriteTimeout(), "Czas oczekiwania na zapis:"},
        {form.edIP(), "Adres IP:"},
        {form.edNetTimeout(), "Czas oczekiwania na wymianę danych:"},
        {form.edConnectionTimeout(), "Czas oczekiwania na połączenie:"}};
    for (const auto &[field, caption] : captions)
        EXPECT_EQ(captionOf(field), QString::fromUtf8(caption)) << caption;
    EXPECT_EQ(form.btnSave()->text(), "Zapisz");
    EXPECT_EQ(form.btnCancel()->text(), "Anuluj");

    // The defaults: the stored port shows even where no such device exists.
    EXPECT_EQ(form.cbxSerialPort()->currentText(), "COM4");
    EXPECT_EQ(form.cbxBaudrate()->currentText(), "9600");
    // These defaults are not among the list items, so the combos show a stored text from outside
    // their lists.
    EXPECT_EQ(form.cbxParity()->currentText(), "N");
    EXPECT_EQ(form.cbxFlow()->currentText(), "X");
    EXPECT_EQ(form.edSerialReadTimeout()->value(), 5);
    EXPECT_EQ(form.edIP()->text(), "1.1.1.1");
    EXPECT_EQ(form.edPort()->value(), 1234);
    // Every offered port is a device path; the list may also be empty, and the loop then checks
    // nothing.
    for (int i = 0; i < form.cbxSerialPort()->count(); ++i)
        EXPECT_TRUE(form.cbxSerialPort()->itemText(i).startsWith("/dev/")) << qPrintable(form.cbxSerialPort()->itemText(i));
}

TEST_F(FiscalPrinterConnectionFormTest, TheCheckBoxAndTheRadioButtonsShowWhatTheyChooseWithCaptionsWhole)
{
    TFiscalPrinterConnectionForm form;
    form.LoadFromFile(file());
    // Shown so that isVisible reflects the group switching, because children of a hidden window
    // never report visible.
    form.show();
    form.cbUseFP()->click();
    EXPECT_TRUE(form.lcSettings()->isEnabled());
    EXPECT_TRUE(form.lcSerialConnection()->isVisible());
    EXPECT_FALSE(form.lcNetworkConnection()->isVisible());
    // The serial and network groups swap visibility with the radio choice.
    form.rbNetwork()->click();
    EXPECT_FALSE(form.lcSerialConnection()->isVisible());
    EXPECT_TRUE(form.lcNetworkConnection()->isVisible());
    // Lets the layout settle before CaptionsCutShort measures the labels.
    QApplication::processEvents();
    EXPECT_EQ(CaptionsCutShort(form), QStringList());
    form.rbSerial()->click();
    QApplication::processEvents();
    EXPECT_EQ(CaptionsCutShort(form), QStringList());
    // A second click unchecks the box and disables the settings again.
    form.cbUseFP()->click();
    EXPECT_FALSE(form.lcSettings()->isEnabled());
}

TEST_F(FiscalPrinterConnectionFormTest, SavingTheNetworkKeepsTheSerialValuesAndTheDebugFlag)
{
    {
        // Seeds a port, a speed and a debug flag that the save must keep; the block closes the
        // IniFile before the form reads the file.
        IniFile ini(file());
        ini.writeString(QStringLiteral("Serial"), QStringLiteral("Port"), QStringLiteral("/dev/ttyUSB0"));
        ini.writeInteger(QStringLiteral("Serial"), QStringLiteral("Speed"), 19200);
        ini.writeBool(QStringLiteral("Connection"), QStringLiteral("Debug"), true);
        ASSERT_TRUE(ini.save());
    }
    // Counts calls of the callback passed to ShowFiscalPrinterConnection, which should fire once
    // per successful save.
    int saved = 0;
    ModalScript script;
    // The script runs when the form becomes modal and drives it as a user would.
    script.on<TFiscalPrinterConnectionForm>([](QWidget *window) {
        auto *form = static_cast<TFiscalPrinterConnectionForm *>(window);
        EXPECT_EQ(form->cbxSerialPort()->currentText(), "/dev/ttyUSB0");
        form->cbUseFP()->click();
        form->cbxPrinterType()->setCurrentText(QStringLiteral("Posnet"));
        form->rbNetwork()->click();
        // A non-numeric speed typed while the network is chosen neither blocks the save nor
        // replaces the stored 19200, as the expectations below show.
        form->cbxBaudrate()->setCurrentText(QStringLiteral("not taken"));
        form->edIP()->setText(QStringLiteral("192.168.0.7"));
        form->edPort()->setValue(6001);
        form->edNetTimeout()->setValue(9);
        form->btnSave()->click();
    });
    // The bool result becomes 1 or 0 for script.run, where 1 means saved.
    EXPECT_EQ(script.run([&] { return ShowFiscalPrinterConnection(file(), [&] { ++saved; }, nullptr) ? 1 : 0; }), 1);
    EXPECT_EQ(saved, 1);

    fiscal::TFiscalIniOptions written;
    written.LoadFromFile(file());
    EXPECT_TRUE(written.UsePrinter);
    EXPECT_EQ(written.Vendor, "Posnet");
    // The network choice is written as 2; the serial test expects 1.
    EXPECT_EQ(written.Connection, 2);
    EXPECT_EQ(written.IP, "192.168.0.7");
    EXPECT_EQ(written.NetworkPort, 6001);
    EXPECT_EQ(written.NetworkTimeout, 9);
    EXPECT_EQ(written.Port, "/dev/ttyUSB0");
    EXPECT_EQ(written.Speed, 19200);
    EXPECT_TRUE(written.Debug);
    EXPECT_EQ(messages.count(), 0);
}

TEST_F(FiscalPrinterConnectionFormTest, ANumberThatIsNoneIsRefusedAndNothingIsWritten)
{
    int saved = 0;
    ModalScript script;
    script.on<TFiscalPrinterConnectionForm>([&](QWidget *window) {
        auto *form = static_cast<TFiscalPrinterConnectionForm *>(window);
        // The data-bits combo accepts free text, and a word in place of a number is refused on
        // save.
        form->cbxDataBits()->setCurrentText(QStringLiteral("osiem"));
        form->btnSave()->click();
        // The window stays open after the refusal message, and Cancel then ends it.
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(messages.last().text, "\"osiem\" nie jest prawidłową liczbą całkowitą.");
        form->btnCancel()->click();
    });
    EXPECT_EQ(script.run([&] { return ShowFiscalPrinterConnection(file(), [&] { ++saved; }, nullptr) ? 1 : 0; }), 0);
    EXPECT_EQ(saved, 0);
    // Nothing is written on refusal or cancel, so the file is still absent.
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(FiscalPrinterConnectionFormTest, SavingTheSerialChoiceWritesItsTexts)
{
    ModalScript script;
    script.on<TFiscalPrinterConnectionForm>([](QWidget *window) {
        auto *form = static_cast<TFiscalPrinterConnectionForm *>(window);
        // The use box stays unchecked, yet the serial values are still written.
        form->cbxSerialPort()->setCurrentText(QStringLiteral("/dev/ttyS1"));
        form->cbxBaudrate()->setCurrentText(QStringLiteral("115200"));
        form->cbxParity()->setCurrentText(QStringLiteral("Even"));
        form->cbxFlow()->setCurrentText(QStringLiteral("RTS / CTS"));
        form->cbxStopBits()->setCurrentText(QStringLiteral("2"));
        form->edSerialWriteTimeout()->setValue(8);
        form->btnSave()->click();
    });
    // An empty callback is allowed, and the save still succeeds.
    EXPECT_EQ(script.run([&] { return ShowFiscalPrinterConnection(file(), {}, nullptr) ? 1 : 0; }), 1);
    fiscal::TFiscalIniOptions written;
    written.LoadFromFile(file());
    EXPECT_FALSE(written.UsePrinter);
    EXPECT_EQ(written.Connection, 1);
    EXPECT_EQ(written.Port, "/dev/ttyS1");
    EXPECT_EQ(written.Speed, 115200);
    // Parity and flow are written as the chosen item texts.
    EXPECT_EQ(written.Parity, "Even");
    EXPECT_EQ(written.Flow, "RTS / CTS");
    EXPECT_EQ(written.StopBits, 2);
    EXPECT_EQ(written.WriteTimeout, 8);
}

} // namespace
