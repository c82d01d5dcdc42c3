#pragma once
// The Posnet library as the driver uses it: it carries commands and replies, the
// driver composes the commands and reads the reply fields. Connect, disconnect,
// send and the log operations give 0 on success and an error number otherwise.

#include <QString>

namespace wx::fiscal {

class IPosnetLib {
public:
    static constexpr int kNoFlowControl = 0;
    static constexpr int kXonXoff = 1;
    static constexpr int kRtsCts = 2;

    // Releases the library.
    virtual ~IPosnetLib() = default;

    virtual int Connect(const QString &port, int speed, int flowControl) = 0;
    virtual int ConnectTcp(const QString &host, int port) = 0;
    virtual int Disconnect() = 0;
    // A command name and its parameters (field name and value, TAB between them).
    virtual int Send(const QString &command, const QString &parameters) = 0;
    virtual int LogStart(int param1, int param2) = 0;
    virtual int LogStop() = 0;
    // The reply to the last command; timeout in the settings' units.
    virtual QString Receive(int timeout, int param) = 0;
    // A field of a reply by its name; "?" carries the error code.
    virtual QString ReplyField(const QString &reply, const QString &field) = 0;
    virtual QString ErrorText(int code) = 0;
};

} // namespace wx::fiscal
