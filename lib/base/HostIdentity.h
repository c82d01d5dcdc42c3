#pragma once
// Who and where the program runs, for the log's header block.

#include <QString>

namespace wx {

// The first IPv4 address of the host name in dotted form; the own host name when the
// name is empty. Empty when the name does not resolve. Asks the system resolver
// (hosts file first), never a network service of its own.
QString GetHostIPAddress(const QString &hostName = {});

// What the log header shows about this computer and its user.
struct HostIdentity {
    QString computer; // host name; empty when it cannot be read
    QString ip;       // IPv4 address of the host name; empty when it does not resolve
    QString user;     // login name ($USER)
    QString domain;   // account domain; Linux accounts have none, so empty

    // Looked up once per run: the resolver may be slow when no name service answers.
    static const HostIdentity &current();
};

} // namespace wx
