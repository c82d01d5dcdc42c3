/*
 * Loads a keyed-statement XML file into a flat hash. LoadFromFile reads the bytes with
 * readInputFile, and readStatements walks the stream once, using a depth counter instead of
 * recursion. The result then becomes the document, or the container is left with a problem text
 * that names the file. GetValue only looks up the stored hash.
 */
#include "src/core/sql/TXmlContainer.h"

#include "lib/base/InputFile.h"

#include <QDir>
#include <QXmlStreamReader>

namespace wx::core {

namespace {

// The root's children and their text (the text of elements inside included), read
// in one pass without recursion. Empty with the reason in `problem` when the file
// is not such a document.
QHash<QString, QString> readStatements(QXmlStreamReader &xml, const QString &rootName, QString &problem)
{
    QHash<QString, QString> values;
    // A parse error at this point already sets hasError, so the missing-root text is skipped and
    // LoadFromFile reports the parser's own message.
    if (!xml.readNextStartElement() || xml.name() != rootName) {
        if (!xml.hasError())
            problem = QStringLiteral("brak elementu głównego <%1>").arg(rootName);
        return values;
    }
    // The root is depth 1 and its children are depth 2. The 16th nested element counting the root
    // passes; the 17th fails.
    int depth = 1; // inside the root
    QString key;
    QString text;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (++depth > TXmlContainer::kMaxDepth) {
                problem =
                    QStringLiteral("elementy zagnieżdżone głębiej niż %1 poziomów").arg(TXmlContainer::kMaxDepth);
                return {};
            }
            // Only a child's start resets key and text, so the text of its grandchildren adds to
            // that child's text.
            if (depth == 2) {
                key = xml.name().toString();
                text.clear();
            }
            break;
        case QXmlStreamReader::Characters:
        case QXmlStreamReader::EntityReference:
            // Blanks directly under the root, between children, are skipped.
            if (depth >= 2)
                text += xml.text();
            break;
        case QXmlStreamReader::EndElement:
            // A child's end brings depth back to 1, and the first child of a repeated name wins.
            // The root's own end takes depth to 0 and stores nothing.
            if (--depth == 1 && !values.contains(key))
                values.insert(key, text.trimmed());
            break;
        default:
            break;
        }
    }
    return values;
}

} // namespace

void TXmlContainer::LoadFromFile(const QString &fileName)
{
    m_fileName = fileName;
    // Cleared first, so a failed load never keeps the previous file's document.
    m_document.reset();
    m_loadProblem.clear();
    const InputFile file = readInputFile(fileName);
    if (!file.isRead()) {
        m_loadProblem = file.problem;
        return;
    }

    QXmlStreamReader xml(file.bytes);
    QString problem;
    QHash<QString, QString> values = readStatements(xml, m_rootName, problem);
    // A parser error found after the root, such as trailing garbage, still rejects values that
    // were read.
    if (problem.isEmpty() && xml.hasError())
        problem = QStringLiteral("%1 (wiersz %2, kolumna %3)")
                      .arg(xml.errorString())
                      .arg(xml.lineNumber())
                      .arg(xml.columnNumber());
    if (!problem.isEmpty()) {
        m_loadProblem = QStringLiteral("Plik %1 jest uszkodzony: %2.").arg(QDir::toNativeSeparators(fileName), problem);
        return;
    }
    m_document = std::move(values);
}

QString TXmlContainer::GetValue(const QString &key) const
{
    return m_document ? m_document->value(key) : QString();
}

} // namespace wx::core
