/*
 * Printing an empty job to a path under folders that do not exist must throw InOutError.
 */
#include "src/printing/TextFilePrintSink.h"

#include "lib/base/Exceptions.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace wx;
using namespace wx::core;

namespace {

TEST(TextFilePrintSink, AFileThatCannotBeWrittenIsAnError)
{
    // A fresh temporary directory guarantees that the nested folders do not exist.
    QTemporaryDir dir;
    TextFilePrintSink sink(dir.filePath(QStringLiteral("no/such/folder/printed.txt")));
    EXPECT_THROW(sink.Print(TextPrintJob()), InOutError);
}

} // namespace
