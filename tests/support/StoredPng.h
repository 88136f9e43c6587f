/*
 * Takes a PNG apart in three passes: the chunks, whose IDAT data is joined into one zlib stream;
 * the stored blocks of that stream, copied out into raw rows; and the rows, stripped of their
 * filter bytes into rgba. Each pass needs the whole result of the one before, and the size from
 * IHDR is held against the data only in the last. Compressed blocks, other pixel formats and row
 * filters are refused.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/PngWriter.h"

// Reads back a PNG as the game writes it (RGBA, stored deflate blocks), checking every
// chunk's CRC and the zlib stream's Adler-32 on the way; throws std::runtime_error on any fault.
struct StoredPng {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // rows from the top

  static StoredPng read(const std::string& path) {
    // A file that cannot be opened yields no bytes, so it is reported as a bad signature.
    std::ifstream in(path, std::ios::binary);
    return parse({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
  }

  static StoredPng parse(const std::vector<std::uint8_t>& bytes) {
    const auto fail = [](const std::string& why) { throw std::runtime_error("bad PNG: " + why); };
    const auto be32 = [&](std::size_t at) {
      if (at + 4 > bytes.size()) fail("truncated");
      return std::uint32_t{bytes[at]} << 24 | std::uint32_t{bytes[at + 1]} << 16 | std::uint32_t{bytes[at + 2]} << 8 |
             bytes[at + 3];
    };
    const std::vector<std::uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() < 8 || !std::equal(signature.begin(), signature.end(), bytes.begin())) fail("signature");
    StoredPng png;
    std::vector<std::uint8_t> z;
    bool ended = false;
    for (std::size_t at = 8; at < bytes.size() && !ended;) {
      const std::uint32_t length = be32(at);
      // A chunk is 4 bytes of length, 4 of type, the data and 4 of CRC: 12 bytes beyond its data.
      if (at + 12 + length > bytes.size()) fail("chunk runs past the end");
      const std::string type(bytes.begin() + static_cast<std::ptrdiff_t>(at + 4),
                             bytes.begin() + static_cast<std::ptrdiff_t>(at + 8));
      // The CRC covers the type and the data but not the length field, hence length + 4 bytes from
      // at + 4.
      if (PngWriter::crc32(bytes.data() + at + 4, length + 4) != be32(at + 8 + length)) fail(type + " CRC");
      const std::uint8_t* data = bytes.data() + at + 8;
      if (type == "IHDR") {
        png.width = static_cast<int>(be32(at + 8));
        png.height = static_cast<int>(be32(at + 12));
        if (data[8] != 8 || data[9] != 6) fail("not 8-bit RGBA");
      } else if (type == "IDAT") {
        // The zlib stream may be split over several IDAT chunks at any byte, so it is joined
        // before it is read.
        z.insert(z.end(), data, data + length);
      } else if (type == "IEND") {
        ended = true;
      }
      at += 12 + length;
    }
    if (!ended) fail("no IEND");
    std::vector<std::uint8_t> raw;
    std::size_t at = 2;  // the zlib header
    for (bool last = false; !last;) {
      if (at + 5 > z.size()) fail("deflate stream truncated");
      last = (z[at] & 1) != 0;
      // Bit 0 marks the last block and the two bits above it give the type, 0 for stored.
      if ((z[at] >> 1) != 0) fail("not a stored block");
      const std::size_t length = static_cast<std::size_t>(z[at + 1] | z[at + 2] << 8);
      // The length is little-endian and followed by its complement: 256 is stored as 00 01, then
      // FF FE, and the XOR turns 0xFEFF back into 256.
      if (static_cast<std::size_t>((z[at + 3] | z[at + 4] << 8) ^ 0xFFFF) != length) fail("stored length check");
      if (at + 5 + length > z.size()) fail("stored block runs past the end");
      raw.insert(raw.end(), z.begin() + static_cast<std::ptrdiff_t>(at + 5),
                 z.begin() + static_cast<std::ptrdiff_t>(at + 5 + length));
      at += 5 + length;
    }
    if (at + 4 > z.size()) fail("no Adler-32");
    // Big-endian, unlike the block lengths, and taken over the unpacked bytes.
    const std::uint32_t adler =
        std::uint32_t{z[at]} << 24 | std::uint32_t{z[at + 1]} << 16 | std::uint32_t{z[at + 2]} << 8 | z[at + 3];
    if (PngWriter::adler32(raw.data(), raw.size()) != adler) fail("Adler-32");
    const std::size_t row = static_cast<std::size_t>(png.width) * 4;
    // Each row carries one filter byte before its pixels: an image 2 wide and 3 high needs (8 + 1)
    // * 3 = 27 bytes.
    if (raw.size() != (row + 1) * static_cast<std::size_t>(png.height)) fail("image data size");
    for (std::size_t y = 0; y < static_cast<std::size_t>(png.height); ++y) {
      if (raw[y * (row + 1)] != 0) fail("row filter");
      png.rgba.insert(png.rgba.end(), raw.begin() + static_cast<std::ptrdiff_t>(y * (row + 1) + 1),
                      raw.begin() + static_cast<std::ptrdiff_t>((y + 1) * (row + 1)));
    }
    return png;
  }
};
