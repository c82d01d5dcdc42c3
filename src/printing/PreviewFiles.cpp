#include "src/printing/PreviewFiles.h"

#include "lib/base/InputFile.h"
#include "lib/base/OvMsgBox.h"

#include <QSaveFile>

namespace wx::printing {

bool SavePreviewText(const QString &path, const QString &text)
{
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) >= 0 && file.commit())
        return true;
    ErrorBox(QStringLiteral("Nie mogę zapisać pliku ") + path);
    return false;
}

std::optional<QString> LoadPreviewText(const QString &path)
{
    const InputFile file = readInputFile(path);
    if (!file.isRead()) {
        ErrorBox(file.problem);
        return std::nullopt;
    }
    return QString::fromUtf8(file.bytes);
}

} // namespace wx::printing
