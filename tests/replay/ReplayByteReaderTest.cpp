#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "replay/ReplayByteReader.h"
#include "replay/ReplayByteWriter.h"
#include "replay/ReplayError.h"

namespace {

// What reading a length-prefixed text of `length` followed by "abc" gives, or the refusal.
std::string readText(std::uint64_t length) {
  ReplayByteWriter out;
  out.varint(length);
  out.raw({'a', 'b', 'c'});
  ReplayByteReader in(out.data());
  try {
    return in.string();
  } catch (const ReplayError& e) {
    return std::string("refused: ") + e.what();
  }
}

// A length is checked as the 64-bit number the file holds, so that one a 32-bit size would cut
// to something that fits (2^32 + 3 to 3) is refused like any other length past the end.
TEST(ReplayByteReader, ALengthPastTheEndIsRefusedWhateverItsSize) {
  EXPECT_EQ(readText(3), "abc");
  EXPECT_EQ(readText(2), "ab");
  for (const std::uint64_t length : {std::uint64_t{4}, (std::uint64_t{1} << 32) + 3, ~std::uint64_t{0}}) {
    SCOPED_TRACE(length);
    EXPECT_EQ(readText(length), "refused: it ends early");
  }
}

}  // namespace
