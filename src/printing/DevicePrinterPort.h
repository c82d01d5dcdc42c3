#pragma once
// The text printer's port as a character device (a parallel or USB printer
// node, a serial line): opened exclusively, written within a time limit, closed
// when the object goes.

#include "src/printing/DocumentLinesPrinter.h"

#include <QString>

#include <memory>

namespace wx::printing {

// A write may take `constantMs` plus `perByteMs` for each byte, as the printers'
// own port timeouts always allowed.
struct PortWriteTimeout {
    int constantMs = 2000;
    int perByteMs = 2;
    qint64 forBytes(qint64 count) const { return constantMs + perByteMs * count; }
};

class DevicePrinterPort : public IPrinterPort {
public:
    // `portSetting` is setting 16 as stored; `devFolder` is "/dev" except in tests.
    explicit DevicePrinterPort(QString portSetting, QString devFolder = QStringLiteral("/dev"),
                               PortWriteTimeout timeout = {});
    ~DevicePrinterPort() override;
    DevicePrinterPort(const DevicePrinterPort &) = delete;
    DevicePrinterPort &operator=(const DevicePrinterPort &) = delete;

    bool Open() override;
    // Returns the bytes written; fewer than given when the device stopped taking
    // them in time, -1 when it failed at once.
    qint64 Write(const QByteArray &bytes) override;
    void Close() override;

    // Why the last Open or Write failed (Polish, also logged); empty after success.
    const QString &Problem() const { return m_problem; }

private:
    bool Fail(const QString &problem);

    QString m_portSetting;
    QString m_devFolder;
    PortWriteTimeout m_timeout;
    QString m_path;
    QString m_problem;
    int m_fd = -1;
    struct TtyState;
    std::unique_ptr<TtyState> m_tty; // set while an opened terminal line is in raw mode
};

} // namespace wx::printing
