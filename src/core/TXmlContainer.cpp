#include "src/core/TXmlContainer.h"

#include <QFile>
#include <QXmlStreamReader>

namespace wx::core {

void TXmlContainer::LoadFromFile(const QString &fileName)
{
    m_fileName = fileName;
    m_document.reset();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;

    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != m_rootName)
        return;
    QHash<QString, QString> values;
    while (xml.readNextStartElement()) {
        const QString key = xml.name().toString();
        const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        if (!values.contains(key))
            values.insert(key, text);
    }
    // Reading on to the end finds a malformed rest of the file too.
    while (!xml.atEnd())
        xml.readNext();
    if (xml.hasError())
        return;
    m_document = std::move(values);
}

QString TXmlContainer::GetValue(const QString &key) const
{
    return m_document ? m_document->value(key) : QString();
}

} // namespace wx::core
