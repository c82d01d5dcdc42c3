#pragma once
// A file that takes no writes from whoever opens it, root included: its write
// permissions are taken away and, for root, whom permissions do not stop, the
// system's immutable flag is set (the file system must know the flag). Both
// are put back when the object goes, so that the file can be removed.

#include <QString>

namespace wx::test {

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(QString path);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile &) = delete;
    ReadOnlyFile &operator=(const ReadOnlyFile &) = delete;

    // Empty once the file takes no writes; otherwise why it could not be made so.
    const QString &problem() const { return m_problem; }

private:
    QString m_path;
    QString m_problem;
    bool m_immutable = false;
};

} // namespace wx::test
