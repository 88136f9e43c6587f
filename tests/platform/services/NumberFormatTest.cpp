/*
 * Checks that numbers are written without needless digits, with the chosen decimal separator, and
 * that an unknown locale falls back to a point.
 */
#include <gtest/gtest.h>

#include "platform/services/NumberFormat.h"

namespace {

TEST(NumberFormat, WritesTheShortestFormWithTheDevicesSeparator) {
  struct Case {
    double value;
    char separator;
    const char* expected;
  };
  // A whole number loses its separator too, and 0.1, which binary cannot hold exactly, still comes
  // out short.
  const Case cases[] = {
      {10.0, '.', "10"}, {2.5, '.', "2.5"}, {2.5, ',', "2,5"}, {0.1, ',', "0,1"}, {-1.25, '.', "-1.25"}};
  for (const Case& c : cases) EXPECT_EQ(NumberFormat(c.separator).format(c.value), c.expected) << c.expected;
}

TEST(NumberFormat, ALocaleThisMachineLacksGivesThePlainPoint) {
  EXPECT_EQ(NumberFormat::ofLocale("xx_NOWHERE.UTF-8").decimalSeparator(), '.');
  EXPECT_EQ(NumberFormat::ofLocale("C").decimalSeparator(), '.');
}

}  // namespace
