#pragma once
// The GIIF export of one registered transaction as the authority's XML file.

#include <QString>

namespace wx::trading {
class TTransakcjaModel;
}

namespace wx::core {

class IGiifPlugin {
public:
    virtual ~IGiifPlugin() = default;
    // Writes the loaded transaction's files into the folder.
    virtual void Export(const trading::TTransakcjaModel &model, const QString &folder) = 0;
};

} // namespace wx::core
