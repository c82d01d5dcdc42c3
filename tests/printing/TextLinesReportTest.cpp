/*
 * Checks that TextLinesReport accepts no parameters, so a one-value list throws
 * std::invalid_argument.
 */
#include "src/printing/TextLinesReport.h"

#include <QVariant>
#include <gtest/gtest.h>

#include <stdexcept>

using namespace wx;
using namespace wx::core;

namespace {

TEST(TextLinesReport, TakesNoParameters)
{
    TextLinesReport report;
    EXPECT_THROW(report.SetParams(QVariantList{1}), std::invalid_argument);
}

} // namespace
