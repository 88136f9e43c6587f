#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes RGBA pixels as a PNG file. The image data is kept in stored (uncompressed) deflate
// blocks: screenshots are rare, and this needs no compression library.
class PngWriter {
 public:
  // `rgba` holds width × height pixels, rows from the top unless `bottomUp` (as OpenGL reads them).
  static std::vector<std::uint8_t> encode(int width, int height, const std::uint8_t* rgba, bool bottomUp = false);
  // Written as every data file is (see DataFile::write); false with the reason in `error` when
  // the file cannot be written.
  static bool write(const std::string& path, int width, int height, const std::uint8_t* rgba, bool bottomUp,
                    std::string& error);

  static std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
  static std::uint32_t adler32(const std::uint8_t* data, std::size_t size);
};
