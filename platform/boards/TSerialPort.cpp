/*
 * Wraps QSerialPort behind stored indexes and codes. The setters record a value and apply it
 * through a lookup table only while the port is open. Open builds a fresh QSerialPort for the
 * mapped name and replays every stored setting through applyAll. Failures keep a code offset by
 * kErrorCodeBase and a Polish text until ClearError.
 */
#include "platform/boards/TSerialPort.h"

#include <QRegularExpression>
#include <QSerialPort>

namespace wx::boardio {

namespace {

constexpr int kBaudRates[] = {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 128000, 256000};

// The error flags the board messages name.
constexpr int kTimeoutFlag = 512;
constexpr int kIoFlag = 1024;

// " com3: " trims to "com3:", matches without regard to case and gives "ttyS2"; "COM0" does not
// match the pattern and is used as it is.
QString systemName(const QString &name)
{
    static const QRegularExpression com(QStringLiteral("^COM([1-9][0-9]*):?$"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = com.match(name.trimmed());
    if (match.hasMatch())
        return QStringLiteral("ttyS%1").arg(match.captured(1).toInt() - 1);
    return name.trimmed();
}

// Turns a QSerialPort error into a flag that ErrorText knows. An error not listed passes its enum
// value through, which ErrorText reports as a general error unless that value equals one of its
// flags.
int flagOf(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::TimeoutError:
        return kTimeoutFlag;
    case QSerialPort::WriteError:
    case QSerialPort::ReadError:
    case QSerialPort::ResourceError:
        return kIoFlag;
    case QSerialPort::UnsupportedOperationError:
        return TSerialPort::kModeFlag;
    default:
        return int(error);
    }
}

} // namespace

TSerialPort::TSerialPort() = default;

TSerialPort::~TSerialPort()
{
    Close();
}

int TSerialPort::BaudRateOf(int index)
{
    if (index < 0 || index >= int(std::size(kBaudRates)))
        return 0;
    return kBaudRates[index];
}

QString TSerialPort::ErrorText(int code)
{
    switch (code) {
    case 1: return QStringLiteral("Przepełnienie bufora wejściowego.");
    case 2: return QStringLiteral("Znak został nadpisany przed jego odczytaniem.");
    case 4: return QStringLiteral("Sprzętowo wykryty błąd parzystości.");
    case 8: return QStringLiteral("Sprzętowo wykryty błąd ramki.");
    case 16: return QStringLiteral("Sprzętowo wykryte przerwanie transmisji.");
    case 256: return QStringLiteral("Przepełnienie bufora wyjściowego.");
    case 512: return QStringLiteral("Przekroczenie czasu oczekiwania podczas transmisji.");
    case 1024: return QStringLiteral("Błąd wejścia/wyjścia podczas transmisji.");
    case 2048: return QStringLiteral("Urządzenie podłączone do portu nie zostało wybrane.");
    case 4096: return QStringLiteral("Brak papieru.");
    case 32768: return QStringLiteral("Wybrany tryb jest niedopuszczalny.");
    default: return QStringLiteral("Generalny błąd nr %1").arg(code);
    }
}

void TSerialPort::SetPort(const QString &name)
{
    if (name == m_portName)
        return;
    m_portName = name;
    // Close then Open replays every stored setting on the new line; a failed reopen leaves the
    // port closed with its error stored.
    if (IsOpen()) {
        Close();
        Open();
    }
}

// Returns false so callers can write `ok || fail(...)`; the timeout flag 512 is stored as 66048,
// with the text for 512.
bool TSerialPort::fail(int code)
{
    m_errorCode = code + kErrorCodeBase;
    m_errorText = ErrorText(code);
    return false;
}

bool TSerialPort::SetBaud(int index)
{
    m_baudIndex = index;
    if (!IsOpen())
        return true;
    // On a closed port only the index is kept, and Open applies it later.
    return m_port->setBaudRate(BaudRateOf(index)) || fail(flagOf(m_port->error()));
}

bool TSerialPort::SetParity(int code)
{
    static const QSerialPort::Parity parities[] = {QSerialPort::NoParity, QSerialPort::OddParity,
                                                   QSerialPort::EvenParity, QSerialPort::MarkParity,
                                                   QSerialPort::SpaceParity};
    return applyCode(m_parity, code, parities, &QSerialPort::setParity);
}

bool TSerialPort::SetByteSize(int index)
{
    static const QSerialPort::DataBits sizes[] = {QSerialPort::Data5, QSerialPort::Data6, QSerialPort::Data7,
                                                  QSerialPort::Data8};
    // The index counts from 4 bits; the table from 5, the least a line takes.
    int sizeCode = index - 1;
    // applyCode writes into the local copy, so m_byteSizeIndex keeps the caller's index; index 4
    // looks up table[3], Data8.
    const bool applied = applyCode(sizeCode, index - 1, sizes, &QSerialPort::setDataBits);
    m_byteSizeIndex = index;
    return applied;
}

bool TSerialPort::SetStopBits(int code)
{
    static const QSerialPort::StopBits stops[] = {QSerialPort::OneStop, QSerialPort::OneAndHalfStop,
                                                  QSerialPort::TwoStop};
    return applyCode(m_stopBits, code, stops, &QSerialPort::setStopBits);
}

bool TSerialPort::SetFlowControl(int code)
{
    static const QSerialPort::FlowControl flows[] = {QSerialPort::NoFlowControl, QSerialPort::HardwareControl,
                                                     QSerialPort::SoftwareControl};
    return applyCode(m_flowControl, code, flows, &QSerialPort::setFlowControl);
}

// Lets the header's applyCode template reach flagOf, which is local to this file.
int TSerialPort::portErrorFlag() const
{
    return flagOf(m_port->error());
}

bool TSerialPort::applyAll()
{
    return SetBaud(m_baudIndex) && SetParity(m_parity) && SetByteSize(m_byteSizeIndex) && SetStopBits(m_stopBits)
           && SetFlowControl(m_flowControl);
}

bool TSerialPort::Open()
{
    // Releasing any earlier port first means a reopen, as SetPort does, starts from a new
    // QSerialPort.
    Close();
    m_port = std::make_unique<QSerialPort>();
    m_port->setPortName(systemName(m_portName));
    if (!m_port->open(QIODevice::ReadWrite)) {
        const QSerialPort::SerialPortError error = m_port->error();
        // This branch stores the raw QSerialPort error plus the base rather than a flag, and its
        // text names the configured name, not the mapped system name.
        m_errorCode = int(error) + kErrorCodeBase;
        m_errorText = QStringLiteral("Błąd otwarcia portu nr %1 Kod = %2 %3")
                          .arg(m_portName)
                          .arg(int(error))
                          .arg(m_port->errorString());
        m_port.reset();
        return false;
    }
    if (!applyAll()) {
        // A setting the line refuses closes the port again; the error that setter stored stays for
        // the caller.
        Close();
        return false;
    }
    return true;
}

bool TSerialPort::IsOpen() const
{
    return m_port && m_port->isOpen();
}

void TSerialPort::Close()
{
    if (!m_port)
        return;
    m_port->close();
    m_port.reset();
}

bool TSerialPort::Write(const QByteArray &bytes)
{
    if (!IsOpen())
        return fail(kIoFlag);
    if (m_port->write(bytes) != bytes.size())
        return fail(flagOf(m_port->error()));
    // write only queues the bytes. Each wait blocks up to m_writeTimeoutMs for more of them to
    // leave, and a wait that fails with no port error counts as a timeout, flag 512.
    while (m_port->bytesToWrite() > 0) {
        if (!m_port->waitForBytesWritten(m_writeTimeoutMs)) {
            const QSerialPort::SerialPortError error = m_port->error();
            return fail(error == QSerialPort::NoError ? kTimeoutFlag : flagOf(error));
        }
    }
    return true;
}

void TSerialPort::ClearError()
{
    m_errorCode = 0;
    m_errorText.clear();
    // Clears the port's own error too, so a later flagOf does not report an earlier failure.
    if (m_port)
        m_port->clearError();
}

} // namespace wx::boardio
