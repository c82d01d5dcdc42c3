#include <gtest/gtest.h>
TEST(DataLayer, Builds) { SUCCEED(); }
