#pragma once
// The fiscal printer's connection settings ("fiskalna.ini"): whether a printer is
// used, the vendor's driver, and the serial or network connection. The window
// shows and forwards; FiscalConnectionInput reads and applies the values.

#include "lib/fiscal/TFiscalIniOptions.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace wx::core {

struct FiscalConnectionInput;

class TFiscalPrinterConnectionForm : public QDialog {
    Q_OBJECT
public:
    explicit TFiscalPrinterConnectionForm(QWidget *parent = nullptr);

    // Reads the file into the controls.
    void LoadFromFile(const QString &fileName);
    const fiscal::TFiscalIniOptions &Options() const { return m_options; }

    QCheckBox *cbUseFP() const { return m_useFP; }
    QComboBox *cbxPrinterType() const { return m_printerType; }
    QRadioButton *rbSerial() const { return m_serial; }
    QRadioButton *rbNetwork() const { return m_network; }
    QWidget *lcSettings() const { return m_settings; }
    QWidget *lcSerialConnection() const { return m_serialGroup; }
    QWidget *lcNetworkConnection() const { return m_networkGroup; }
    QComboBox *cbxSerialPort() const { return m_serialPort; }
    QComboBox *cbxBaudrate() const { return m_baudrate; }
    QComboBox *cbxStopBits() const { return m_stopBits; }
    QComboBox *cbxDataBits() const { return m_dataBits; }
    QComboBox *cbxParity() const { return m_parity; }
    QComboBox *cbxFlow() const { return m_flow; }
    QSpinBox *edSerialReadTimeout() const { return m_serialReadTimeout; }
    QSpinBox *edSerialWriteTimeout() const { return m_serialWriteTimeout; }
    QLineEdit *edIP() const { return m_ip; }
    QSpinBox *edPort() const { return m_port; }
    QSpinBox *edNetTimeout() const { return m_netTimeout; }
    QSpinBox *edConnectionTimeout() const { return m_connectionTimeout; }
    QPushButton *btnSave() const { return m_save; }
    QPushButton *btnCancel() const { return m_cancel; }

private:
    void display(const FiscalConnectionInput &input);
    FiscalConnectionInput input() const;
    void updateGroups();
    void save();

    QString m_fileName;
    fiscal::TFiscalIniOptions m_options;

    QCheckBox *m_useFP;
    QWidget *m_settings;
    QComboBox *m_printerType;
    QRadioButton *m_serial;
    QRadioButton *m_network;
    QWidget *m_serialGroup;
    QComboBox *m_serialPort;
    QComboBox *m_baudrate;
    QComboBox *m_stopBits;
    QComboBox *m_dataBits;
    QComboBox *m_parity;
    QComboBox *m_flow;
    QSpinBox *m_serialReadTimeout;
    QSpinBox *m_serialWriteTimeout;
    QWidget *m_networkGroup;
    QLineEdit *m_ip;
    QSpinBox *m_port;
    QSpinBox *m_netTimeout;
    QSpinBox *m_connectionTimeout;
    QPushButton *m_save;
    QPushButton *m_cancel;
};

// Shows the window for the file modally; when the user saves, calls `saved` (when
// given) and returns true.
bool ShowFiscalPrinterConnection(const QString &fileName, const std::function<void()> &saved, QWidget *owner);

} // namespace wx::core
