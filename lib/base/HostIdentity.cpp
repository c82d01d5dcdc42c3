/*
 * Resolves a host name to its first IPv4 address, and gathers the computer's name, address and
 * user once per run.
 */
#include "lib/base/HostIdentity.h"

#include <QSysInfo>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace wx {

QString GetHostIPAddress(const QString &hostName)
{
    const QString name = hostName.isEmpty() ? QSysInfo::machineHostName() : hostName;
    if (name.isEmpty())
        return {};
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    // Only IPv4 stream results are asked for, so the first entry's address is a sockaddr_in; a
    // failed lookup or an empty result gives empty.
    if (getaddrinfo(name.toLocal8Bit().constData(), nullptr, &hints, &found) != 0 || !found)
        return {};
    char text[INET_ADDRSTRLEN] = {};
    const auto *address = reinterpret_cast<const sockaddr_in *>(found->ai_addr);
    const bool ok = inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr;
    freeaddrinfo(found);
    return ok ? QString::fromLatin1(text) : QString();
}

const HostIdentity &HostIdentity::current()
{
    // The lambda runs on the first call only; domain stays empty.
    static const HostIdentity identity = [] {
        HostIdentity id;
        id.computer = QSysInfo::machineHostName();
        id.ip = GetHostIPAddress(id.computer);
        id.user = QString::fromLocal8Bit(qgetenv("USER"));
        return id;
    }();
    return identity;
}

} // namespace wx
