/*
 * A modal dialog that edits the fiscal printer connection file. LoadFromFile reads the options and
 * display puts them into the controls. input reads the controls back into a FiscalConnectionInput,
 * and save applies that to a copy of the loaded options and writes it to the file. The printer
 * checkbox enables the whole settings block, and the two radio buttons show only the serial or
 * only the network group. ShowFiscalPrinterConnection ties these steps together and runs the
 * caller's callback after a successful save.
 */
#include "src/core/fiscal/ui/TFiscalPrinterConnectionForm.h"

#include "lib/base/OvMsgBox.h"
#include "src/core/fiscal/FiscalConnectionInput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace wx::core {

namespace {

// Sets the object name and returns the same pointer, so a widget can be created, named and stored
// in one expression.
template <typename T>
T *named(T *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

QComboBox *editableCombo(const char *name, const QStringList &items, QWidget *parent)
{
    auto *combo = named(new QComboBox(parent), name);
    // Editable, so a port or speed that is not in the list can still be typed, and setCurrentText
    // can show a loaded value that no item matches.
    combo->setEditable(true);
    combo->addItems(items);
    return combo;
}

QSpinBox *numberEdit(const char *name, int maximum, QWidget *parent)
{
    auto *edit = named(new QSpinBox(parent), name);
    // QSpinBox clamps to this range: a loaded timeout of 5000 shows as 3600 with kMaxTimeout and
    // is read back as 3600.
    edit->setRange(0, maximum);
    return edit;
}

constexpr int kMaxTimeout = 3600;
constexpr int kMaxTcpPort = 65535;

} // namespace

TFiscalPrinterConnectionForm::TFiscalPrinterConnectionForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFiscalPrinterConnectionForm"));
    setWindowTitle(QStringLiteral("Ustawienia drukarki fiskalnej"));

    m_useFP = named(new QCheckBox(QStringLiteral("Używaj drukarki fiskalnej"), this), "cbUseFP");
    m_settings = named(new QWidget(this), "lcSettings");
    m_printerType = named(new QComboBox(m_settings), "cbxPrinterType");
    m_printerType->addItems(FiscalVendors());
    // Both radio buttons share m_settings as their parent, so Qt keeps them mutually exclusive.
    m_serial = named(new QRadioButton(QStringLiteral("Kabel szeregowy lub USB"), m_settings), "rbSerial");
    m_network = named(new QRadioButton(QStringLiteral("Połączenie przez sieć komputerową"), m_settings), "rbNetwork");

    m_serialGroup = named(new QWidget(m_settings), "lcSerialConnection");
    m_serialPort = editableCombo("cbxSerialPort", FiscalSerialDevices(), m_serialGroup);
    m_baudrate = editableCombo("cbxBaudrate", FiscalBaudRates(), m_serialGroup);
    m_stopBits = editableCombo("cbxStopBits", {QStringLiteral("1"), QStringLiteral("2")}, m_serialGroup);
    m_dataBits = editableCombo("cbxDataBits",
                               {QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                                QStringLiteral("8")},
                               m_serialGroup);
    m_parity = editableCombo("cbxParity", FiscalParities(), m_serialGroup);
    m_flow = editableCombo("cbxFlow", FiscalFlowControls(), m_serialGroup);
    m_serialReadTimeout = numberEdit("edSerialReadTimeout", kMaxTimeout, m_serialGroup);
    m_serialWriteTimeout = numberEdit("edSerialWriteTimeout", kMaxTimeout, m_serialGroup);
    auto *serialForm = new QFormLayout(m_serialGroup);
    serialForm->addRow(QStringLiteral("Wybierz port szeregowy:"), m_serialPort);
    serialForm->addRow(QStringLiteral("Szybkość transmisji:"), m_baudrate);
    serialForm->addRow(QStringLiteral("Bity stopu:"), m_stopBits);
    serialForm->addRow(QStringLiteral("Bity danych:"), m_dataBits);
    serialForm->addRow(QStringLiteral("Kontrola parzystości:"), m_parity);
    serialForm->addRow(QStringLiteral("Kontrola przepływu:"), m_flow);
    serialForm->addRow(QStringLiteral("Czas oczekiwania na odczyt:"), m_serialReadTimeout);
    serialForm->addRow(QStringLiteral("Czas oczekiwania na zapis:"), m_serialWriteTimeout);

    m_networkGroup = named(new QWidget(m_settings), "lcNetworkConnection");
    m_ip = named(new QLineEdit(m_networkGroup), "edIP");
    m_port = numberEdit("edPort", kMaxTcpPort, m_networkGroup);
    m_netTimeout = numberEdit("edNetTimeout", kMaxTimeout, m_networkGroup);
    m_connectionTimeout = numberEdit("edConnectionTimeout", kMaxTimeout, m_networkGroup);
    auto *networkForm = new QFormLayout(m_networkGroup);
    networkForm->addRow(QStringLiteral("Adres IP:"), m_ip);
    networkForm->addRow(QStringLiteral("Port:"), m_port);
    networkForm->addRow(QStringLiteral("Czas oczekiwania na wymianę danych:"), m_netTimeout);
    networkForm->addRow(QStringLiteral("Czas oczekiwania na połączenie:"), m_connectionTimeout);

    auto *settingsLayout = new QVBoxLayout(m_settings);
    settingsLayout->setContentsMargins(0, 0, 0, 0);
    settingsLayout->addWidget(m_printerType);
    settingsLayout->addWidget(m_serial);
    settingsLayout->addWidget(m_network);
    settingsLayout->addWidget(m_serialGroup);
    settingsLayout->addWidget(m_networkGroup);

    m_save = named(new QPushButton(QStringLiteral("Zapisz"), this), "btnSave");
    m_cancel = named(new QPushButton(QStringLiteral("Anuluj"), this), "btnCancel");
    m_save->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_useFP);
    layout->addWidget(m_settings);
    layout->addStretch();
    layout->addLayout(buttons);

    // Unchecking the box disables the vendor list, the radio buttons and both groups together.
    connect(m_useFP, &QCheckBox::toggled, m_settings, &QWidget::setEnabled);
    connect(m_serial, &QRadioButton::toggled, this, &TFiscalPrinterConnectionForm::updateGroups);
    connect(m_network, &QRadioButton::toggled, this, &TFiscalPrinterConnectionForm::updateGroups);
    connect(m_save, &QPushButton::clicked, this, &TFiscalPrinterConnectionForm::save);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // Shows a default-constructed options object until LoadFromFile replaces it.
    display(FiscalConnectionInput::From(m_options));
}

void TFiscalPrinterConnectionForm::LoadFromFile(const QString &fileName)
{
    m_fileName = fileName;
    // The file name is kept for save, which writes back to the same file.
    m_options.LoadFromFile(fileName);
    display(FiscalConnectionInput::From(m_options));
}

void TFiscalPrinterConnectionForm::display(const FiscalConnectionInput &in)
{
    m_useFP->setChecked(in.usePrinter);
    // This is set directly as well, because toggled fires only on a change. A box that is already
    // unchecked and loads false would otherwise leave the block enabled.
    m_settings->setEnabled(in.usePrinter);
    m_printerType->setCurrentText(in.vendor);
    (in.serial ? m_serial : m_network)->setChecked(true);
    m_serialPort->setCurrentText(in.port);
    m_baudrate->setCurrentText(in.speed);
    m_stopBits->setCurrentText(in.stopBits);
    m_dataBits->setCurrentText(in.dataBits);
    m_parity->setCurrentText(in.parity);
    m_flow->setCurrentText(in.flow);
    m_serialReadTimeout->setValue(in.readTimeout);
    m_serialWriteTimeout->setValue(in.writeTimeout);
    m_ip->setText(in.ip);
    m_port->setValue(in.networkPort);
    m_netTimeout->setValue(in.networkTimeout);
    m_connectionTimeout->setValue(in.connectionTimeout);
    // Called directly because setChecked on a radio button that is already checked emits nothing,
    // so the groups would otherwise keep their old visibility.
    updateGroups();
}

FiscalConnectionInput TFiscalPrinterConnectionForm::input() const
{
    // Both groups are read whatever the choice; ApplyTo keeps only the chosen one.
    FiscalConnectionInput in;
    in.usePrinter = m_useFP->isChecked();
    in.vendor = m_printerType->currentText();
    in.serial = m_serial->isChecked();
    in.port = m_serialPort->currentText();
    in.speed = m_baudrate->currentText();
    in.dataBits = m_dataBits->currentText();
    in.stopBits = m_stopBits->currentText();
    in.parity = m_parity->currentText();
    in.flow = m_flow->currentText();
    in.readTimeout = m_serialReadTimeout->value();
    in.writeTimeout = m_serialWriteTimeout->value();
    in.ip = m_ip->text();
    in.networkPort = m_port->value();
    in.networkTimeout = m_netTimeout->value();
    in.connectionTimeout = m_connectionTimeout->value();
    return in;
}

void TFiscalPrinterConnectionForm::updateGroups()
{
    // Runs once for each radio button's toggled signal and reads both buttons every time, so the
    // result depends only on the final state.
    m_serialGroup->setVisible(m_serial->isChecked());
    m_networkGroup->setVisible(m_network->isChecked());
}

void TFiscalPrinterConnectionForm::save()
{
    // Applies the input to a copy, so m_options changes only once the file has been written.
    fiscal::TFiscalIniOptions options = m_options;
    const QString problem = input().ApplyTo(options);
    if (!problem.isEmpty()) {
        // The window stays open so the number can be corrected.
        ErrorBox(problem);
        return;
    }
    if (!options.SaveToFile(m_fileName)) {
        ErrorBox(QStringLiteral("Nie udało się zapisać pliku ") + m_fileName);
        return;
    }
    // Only now is the saved state kept, so a later save starts from what is on disk.
    m_options = options;
    accept();
}

bool ShowFiscalPrinterConnection(const QString &fileName, const std::function<void()> &saved, QWidget *owner)
{
    TFiscalPrinterConnectionForm form(owner);
    form.LoadFromFile(fileName);
    if (form.exec() != QDialog::Accepted)
        return false;
    // The callback runs only after a successful save, and only when one is given.
    if (saved)
        saved();
    return true;
}

} // namespace wx::core
