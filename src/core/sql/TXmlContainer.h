#pragma once
// Statements kept by key in an XML file: the root element (whose name must be
// RootName) holds one child element per key, whose text is the statement.
//
//   <sql-container>
//     <get-day>select DATA from DNI where DATA = :DATA</get-day>
//   </sql-container>

#include <QHash>
#include <QString>

#include <optional>

namespace wx::core {

class TXmlContainer {
public:
    // Statements are flat text; elements nested deeper than this below the root
    // mean a damaged file.
    static constexpr int kMaxDepth = 16;

    const QString &FileName() const { return m_fileName; }
    const QString &RootName() const { return m_rootName; }
    void SetRootName(const QString &name) { m_rootName = name; }

    // Loads the file. A file that cannot be read or parsed, is too large
    // (InputFile.h), nests deeper than kMaxDepth, has no root element or a root
    // named other than RootName (compared exactly) leaves the container without
    // a document.
    void LoadFromFile(const QString &fileName);
    bool HasDocument() const { return m_document.has_value(); }
    // Why the file gave no document, naming the file; empty with a document.
    const QString &LoadProblem() const { return m_loadProblem; }

    // The text of the root's first child element of that name, without
    // surrounding blanks; empty without such an element or without a document.
    QString GetValue(const QString &key) const;

private:
    QString m_fileName;
    QString m_rootName;
    QString m_loadProblem;
    // The loaded document: each child element's name and text.
    std::optional<QHash<QString, QString>> m_document;
};

} // namespace wx::core
