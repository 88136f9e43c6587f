/*
 * Checks the checksums and the PNG data of PngWriter. Known sums come first; then images are
 * encoded and read back through StoredPng, so pixels are compared rather than the file's bytes,
 * followed by the row order and the refusals.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "StoredPng.h"
#include "app/PngWriter.h"

namespace {

TEST(PngWriter, ChecksumsMatchKnownValues) {
  const std::string text = "123456789";
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  EXPECT_EQ(PngWriter::crc32(data, text.size()), 0xCBF43926u);  // the CRC-32 check value
  EXPECT_EQ(PngWriter::adler32(data, text.size()), 0x091E01DEu);
  EXPECT_EQ(PngWriter::crc32(reinterpret_cast<const std::uint8_t*>("IEND"), 4), 0xAE426082u);
  std::vector<std::uint8_t> ones(100000, 0xFF);  // long enough for the sums to need reducing
  // The first sum is 1 + 100000 * 255 = 25500001, which modulo 65521 leaves 12332, the low half
  // 0x302C; the second sum, left unreduced, would pass 32 bits.
  EXPECT_EQ(PngWriter::adler32(ones.data(), ones.size()), 0x149A302Cu);
}

// Sizes around the 65535-byte limit of a stored block, and a single pixel.
TEST(PngWriter, PixelsReadBackExactlyAtEverySize) {
  // Each row carries one filter byte more: 16383 by 1 gives 65533 bytes, just within one block,
  // 128 by 128 gives 65664, just over, and 300 by 219 gives 263019, which takes five.
  for (const auto& [w, h] : {std::pair{1, 1}, {3, 2}, {128, 128}, {16383, 1}, {300, 219}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7 + i / 5);
    const StoredPng png = StoredPng::parse(PngWriter::encode(w, h, rgba.data()));
    EXPECT_EQ(png.width, w);
    EXPECT_EQ(png.height, h);
    EXPECT_EQ(png.rgba, rgba);
  }
}

TEST(PngWriter, BottomUpRowsAreTurnedTheRightWayUp) {
  const std::vector<std::uint8_t> rgba{1, 2, 3, 4, 5, 6, 7, 8};  // one column, bottom row first
  const StoredPng png = StoredPng::parse(PngWriter::encode(1, 2, rgba.data(), true));
  EXPECT_EQ(png.rgba, (std::vector<std::uint8_t>{5, 6, 7, 8, 1, 2, 3, 4}));
}

TEST(PngWriter, RefusesEmptyImagesAndReportsUnwritableFiles) {
  const std::uint8_t pixel[4] = {};
  EXPECT_THROW(PngWriter::encode(0, 5, pixel), std::invalid_argument);
  std::string error;
  EXPECT_FALSE(PngWriter::write("/nonexistent-folder/shot.png", 1, 1, pixel, false, error));
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
}

}  // namespace
