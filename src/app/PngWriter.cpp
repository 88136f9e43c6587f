/*
 * Encodes RGBA pixels as a PNG without compressing them: encode() lays out the rows, wraps them in
 * a zlib stream of stored blocks and frames that with chunk(), and write() hands the bytes to
 * DataFile. Two checksums are involved, CRC-32 over each chunk and Adler-32 over the raw rows
 * inside the stream.
 */
#include "app/PngWriter.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <system_error>

#include "save/DataFile.h"

namespace {

constexpr std::size_t kMaxStoredBlock = 65535;  // a stored deflate block's length is 16 bits

// Highest byte first, the order used by both PNG's numbers and zlib's closing checksum.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The length counts the data alone, while the CRC covers type and data but not the length. The
// type's array has a fifth element for the string's closing zero, which is not written.
void chunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put32(out, PngWriter::crc32(out.data() + start, out.size() - start));
}

}  // namespace

// Works a byte at a time from a table built on the first call. The value is inverted on the way in
// and out, so passing an earlier result as crc carries on over the next piece of data.
std::uint32_t PngWriter::crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

std::uint32_t PngWriter::adler32(const std::uint8_t* data, std::size_t size) {
  constexpr std::uint32_t kMod = 65521;
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  while (size > 0) {
    const std::size_t run = std::min<std::size_t>(size, 5552);  // longest run before the sums can overflow
    for (std::size_t i = 0; i < run; ++i) {
      a += data[i];
      b += a;
    }
    a %= kMod;
    b %= kMod;
    data += run;
    size -= run;
  }
  return (b << 16) | a;
}

std::vector<std::uint8_t> PngWriter::encode(int width, int height, const std::uint8_t* rgba, bool bottomUp) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("a PNG image needs a positive width and height");
  const auto w = static_cast<std::size_t>(width);
  const auto h = static_cast<std::size_t>(height);
  // Each row: filter type 0 (none), then the row's pixels.
  std::vector<std::uint8_t> raw;
  raw.reserve(h * (w * 4 + 1));
  for (std::size_t y = 0; y < h; ++y) {
    // The file's rows run from the top, so pixels stored bottom up are read from the last row
    // backwards.
    const std::uint8_t* row = rgba + (bottomUp ? h - 1 - y : y) * w * 4;
    raw.push_back(0);
    raw.insert(raw.end(), row, row + w * 4);
  }

  std::vector<std::uint8_t> z{0x78, 0x01};  // zlib header: deflate, 32 KiB window, no preset dictionary
  // A 256x256 image has 256 * 1025 = 262400 raw bytes: four full blocks and a last one of 260.
  for (std::size_t at = 0; at < raw.size() || at == 0; at += kMaxStoredBlock) {
    const std::size_t length = std::min(kMaxStoredBlock, raw.size() - at);
    const bool last = at + length >= raw.size();
    z.push_back(last ? 1 : 0);  // BFINAL, BTYPE 00 = stored
    // The length goes low byte first, then its complement the same way: 260 is written as 04 01 FB
    // FE.
    z.push_back(static_cast<std::uint8_t>(length));
    z.push_back(static_cast<std::uint8_t>(length >> 8));
    z.push_back(static_cast<std::uint8_t>(~length));
    z.push_back(static_cast<std::uint8_t>(~length >> 8));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at),
             raw.begin() + static_cast<std::ptrdiff_t>(at + length));
    if (last) break;
  }
  // Taken over the raw rows, not over the blocks with their headers.
  put32(z, adler32(raw.data(), raw.size()));

  std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  put32(header, static_cast<std::uint32_t>(width));
  put32(header, static_cast<std::uint32_t>(height));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits per channel, RGBA, deflate, no filter set, no interlace
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", z);
  chunk(png, "IEND", {});
  return png;
}

bool PngWriter::write(const std::string& path, int width, int height, const std::uint8_t* rgba, bool bottomUp,
                      std::string& error) {
  // Only system errors become a message and false; the exception encode() throws for a width or
  // height that is not positive passes through to the caller. On success the error text is left as
  // it was.
  try {
    DataFile::write(path, encode(width, height, rgba, bottomUp));
  } catch (const std::system_error& e) {
    error = e.what();
    return false;
  }
  return true;
}
