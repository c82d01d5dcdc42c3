#pragma once
// An error of the GIIF register's own rules: a subject loaded from a row it
// cannot map, or a saved person whose row is gone.

#include <QString>

#include <stdexcept>

namespace wx::giif {

class GiifError : public std::runtime_error {
public:
    explicit GiifError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

} // namespace wx::giif
