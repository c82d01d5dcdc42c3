#pragma once
// A flat JSON object written with its members in the order they are added,
// indented, and with every character outside ASCII escaped as \uXXXX, which
// the receiving programs expect. Qt's own writer sorts the members and writes
// UTF-8, hence this small writer.

#include "lib/base/Money.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

namespace wx::cash {

class OrderedJsonWriter {
public:
    void Add(const QString &name, const QString &value);
    void Add(const QString &name, std::int64_t value);
    // With its two decimal places, as a JSON number.
    void Add(const QString &name, Money value);

    // The object, members indented by two blanks, ending without a line break.
    QByteArray Text() const;

    // A JSON string literal: quotes, backslashes and control characters escaped,
    // everything outside ASCII as \uXXXX (surrogate pairs beyond the BMP).
    static QByteArray Quoted(const QString &text);

private:
    void addRaw(const QString &name, const QByteArray &value);

    QList<QByteArray> m_members;
};

} // namespace wx::cash
