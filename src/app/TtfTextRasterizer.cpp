/*
 * Draws text in white with SDL2_ttf and keeps just the alpha as coverage. render gets its font
 * from fontFor, which asks the matcher for a face, holds each face open once in fonts_ and resizes
 * it on demand. SDL2_ttf runs from the constructor to the destructor.
 */
#include "app/TtfTextRasterizer.h"

#include <fmt/format.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "platform/services/Log.h"

TtfTextRasterizer::TtfTextRasterizer() {
  if (TTF_Init() != 0) throw std::runtime_error(fmt::format("cannot start SDL2_ttf: {}", TTF_GetError()));
}

TtfTextRasterizer::~TtfTextRasterizer() {
  // Fonts are closed before TTF_Quit, since they depend on the library it shuts down.
  for (const auto& [key, open] : fonts_) {
    if (open.font) TTF_CloseFont(open.font);
  }
  TTF_Quit();
}

TTF_Font* TtfTextRasterizer::fontFor(const std::string& utf8, int pixelSize) {
  const auto face = matcher_.match(utf8);
  if (!face) {
    // exchange returns the old flag while setting it, so the message appears the first time and
    // not for each text.
    if (!std::exchange(toldNoFont_, true)) Log::error("No font is installed: texts are not drawn");
    return nullptr;
  }
  if (!face->coversAll && !std::exchange(toldUncovered_, true)) {
    Log::warning(fmt::format("No installed font has every character of \"{}\"; drawing it with {}", utf8, face->path));
  }
  const auto key = std::make_pair(face->path, face->index);
  auto it = fonts_.find(key);
  if (it == fonts_.end()) {
    TTF_Font* font = TTF_OpenFontIndex(face->path.c_str(), pixelSize, face->index);
    if (!font) Log::error(fmt::format("Cannot open font {} (face {}): {}", face->path, face->index, TTF_GetError()));
    // A font that failed to open is stored as null, so later calls return null without another
    // attempt or log line.
    it = fonts_.emplace(key, OpenFont{font, pixelSize}).first;
  }
  OpenFont& open = it->second;
  // One open font serves all sizes of a face: after a text at 24, one at 32 resizes the same font.
  // The pointer returned therefore has the requested size only until the next call for that face.
  if (open.font && open.pixelSize != pixelSize) {
    if (TTF_SetFontSize(open.font, pixelSize) != 0) {
      Log::error(fmt::format("Cannot set font {} to {} pixels: {}", face->path, pixelSize, TTF_GetError()));
      return nullptr;
    }
    // Recorded only after success, so a failed change is tried again next time.
    open.pixelSize = pixelSize;
  }
  return open.font;
}

std::optional<TextImage> TtfTextRasterizer::render(const std::string& utf8, int pixelSize, int wrapWidth) {
  using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;
  if (utf8.empty() || pixelSize < 1) return std::nullopt;
  TTF_Font* font = fontFor(utf8, pixelSize);
  if (!font) return std::nullopt;
  const SDL_Color white{255, 255, 255, 255};
  TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_CENTER);
  const SurfacePtr drawn(wrapWidth > 0
                             ? TTF_RenderUTF8_Blended_Wrapped(font, utf8.c_str(), white, static_cast<Uint32>(wrapWidth))
                             : TTF_RenderUTF8_Blended(font, utf8.c_str(), white),
                         &SDL_FreeSurface);
  if (!drawn) return std::nullopt;
  // RGBA32 fixes the order of the bytes in memory on any machine, which puts alpha at byte 3 of
  // each pixel.
  const SurfacePtr rgba(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGBA32, 0), &SDL_FreeSurface);
  if (!rgba) return std::nullopt;
  TextImage image;
  image.size = {rgba->w, rgba->h};
  const auto width = static_cast<std::size_t>(rgba->w);
  image.coverage.resize(width * static_cast<std::size_t>(rgba->h));
  for (int row = 0; row < rgba->h; ++row) {
    // Source rows are `pitch` bytes apart, which can exceed width * 4, while the coverage rows are
    // packed without gaps.
    const auto* pixel = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(row) * rgba->pitch;
    std::uint8_t* covered = image.coverage.data() + width * static_cast<std::size_t>(row);
    for (std::size_t x = 0; x < width; ++x) covered[x] = pixel[x * 4 + 3];  // drawn white: alpha is all there is
  }
  return image;
}
