#pragma once
// A serial line for the board telegrams, opened and closed around each
// telegram. Its settings are indexes and codes, as the board settings store
// them; a setter applies at once when the port is open.
//
//     TSerialPort port;
//     port.SetPort(QStringLiteral("ttyS0"));
//     if (port.Open()) { port.ClearError(); port.Write(telegram); port.Close(); }

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <memory>

#include <QSerialPort>

namespace wx::boardio {

class TSerialPort {
public:
    // Every failure stores this plus the error's own code.
    static constexpr int kErrorCodeBase = 65536;
    // The error of a setting the line does not take.
    static constexpr int kModeFlag = 32768;

    TSerialPort();
    ~TSerialPort();
    TSerialPort(const TSerialPort &) = delete;
    TSerialPort &operator=(const TSerialPort &) = delete;

    // "COM<n>" (with or without ":") stands for ttyS<n-1>; other names are the
    // system's ("ttyUSB0", "/dev/pts/3"). A changed name on an open port
    // reopens it.
    void SetPort(const QString &name);
    const QString &Port() const { return m_portName; }
    // 0 110, 1 300, 2 600, 3 1200, 4 2400, 5 4800, 6 9600, 7 14400, 8 19200,
    // 9 38400, 10 56000, 11 128000, 12 256000 bits per second.
    bool SetBaud(int index);
    // 0 none, 1 odd, 2 even, 3 mark, 4 space.
    bool SetParity(int code);
    // The index plus 4 bits (4 gives 8 bits).
    bool SetByteSize(int index);
    // 0 one, 1 one and a half, 2 two stop bits.
    bool SetStopBits(int code);
    // 0 none, 1 hardware (RTS/CTS), 2 XON/XOFF.
    bool SetFlowControl(int code);
    // How long a write may wait for the line to take its bytes.
    void SetWriteTimeout(int milliseconds) { m_writeTimeoutMs = milliseconds; }

    // Opens the port and applies baud, parity, byte size, stop bits and flow
    // control in this order; false on the first failure (the error says which).
    bool Open();
    bool IsOpen() const;
    void Close();
    // True when every byte went out within the write time limit.
    bool Write(const QByteArray &bytes);
    void ClearError();
    int LastErrorCode() const { return m_errorCode; }
    const QString &LastErrorText() const { return m_errorText; }

    // The text of an error flag: 512 "Przekroczenie czasu oczekiwania podczas
    // transmisji.", … , any other "Generalny błąd nr <code>".
    static QString ErrorText(int code);
    static int BaudRateOf(int index);

private:
    bool applyAll();
    bool fail(int code);
    // Stores the code and, on an open port, applies its entry of the table;
    // a code outside the table is the error "Wybrany tryb jest niedopuszczalny.".
    template <typename Value, std::size_t N>
    bool applyCode(int &stored, int code, const Value (&table)[N], bool (QSerialPort::*set)(Value))
    {
        stored = code;
        if (!IsOpen())
            return true;
        if (code < 0 || code >= int(N))
            return fail(kModeFlag);
        return (m_port.get()->*set)(table[code]) || fail(portErrorFlag());
    }
    int portErrorFlag() const;

    std::unique_ptr<QSerialPort> m_port;
    QString m_portName = QStringLiteral("COM1");
    int m_baudIndex = 6;
    int m_parity = 0;
    int m_byteSizeIndex = 4;
    int m_stopBits = 0;
    int m_flowControl = 0;
    int m_writeTimeoutMs = 3000;
    int m_errorCode = 0;
    QString m_errorText;
};

} // namespace wx::boardio
