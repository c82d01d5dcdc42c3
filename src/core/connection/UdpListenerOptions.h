#pragma once
// Where the rate-change listener listens and whom it believes: the address it
// binds to and the senders whose notifications it accepts. Both default to this
// computer only (127.0.0.1), so nothing from the network can make the program
// work unless the office says so in the machine settings.

#include <QHostAddress>
#include <QList>
#include <QString>

namespace wx::core {

struct UdpListenerOptions {
    QHostAddress bindAddress{QHostAddress::LocalHost};
    QList<QHostAddress> allowedSenders{QHostAddress(QHostAddress::LocalHost)};

    // From the settings' texts: an address, and addresses separated by ",", ";"
    // or blanks. An empty or unreadable address text keeps the default; unreadable
    // entries of the list are left out, and a list with none left keeps the default.
    static UdpListenerOptions fromText(const QString &bindAddress, const QString &allowedSenders);

    bool isAllowed(const QHostAddress &sender) const;
};

} // namespace wx::core
