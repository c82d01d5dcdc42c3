/*
 * Turns the settings texts into listener options, keeping the defaults for anything unreadable,
 * and checks a sender against the allowed list.
 */
#include "src/core/connection/UdpListenerOptions.h"

#include <QRegularExpression>

namespace wx::core {

UdpListenerOptions UdpListenerOptions::fromText(const QString &bindAddress, const QString &allowedSenders)
{
    UdpListenerOptions options;
    // A blank or unparsable text gives a null address, which keeps the default bind address.
    const QHostAddress bind(bindAddress.trimmed());
    if (!bind.isNull())
        options.bindAddress = bind;

    QList<QHostAddress> senders;
    static const QRegularExpression separators(QStringLiteral("[,;\\s]+"));
    // Runs of separators count as one, so "a, b;;c" gives three entries; each entry that does not
    // parse is dropped.
    for (const QString &entry : allowedSenders.split(separators, Qt::SkipEmptyParts)) {
        const QHostAddress sender(entry);
        if (!sender.isNull())
            senders << sender;
    }
    if (!senders.isEmpty())
        options.allowedSenders = senders;
    return options;
}

bool UdpListenerOptions::isAllowed(const QHostAddress &sender) const
{
    // A socket bound to both protocols reports IPv4 senders as IPv4-mapped IPv6.
    for (const QHostAddress &allowed : allowedSenders) {
        // Tolerant conversion lets an IPv4 entry also match its IPv4-mapped IPv6 form.
        if (allowed.isEqual(sender, QHostAddress::TolerantConversion))
            return true;
    }
    return false;
}

} // namespace wx::core
