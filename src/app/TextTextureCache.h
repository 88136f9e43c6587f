#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include <glm/vec2.hpp>

// The textures of the strings on screen, made once per (text, pixel size, width to wrap at,
// rim width) and kept while they are drawn. Colour is not part of the key: a text is rendered white and tinted when
// drawn, so a colour tween costs nothing. A string not drawn for kFramesKept frames is released, so that a score
// counting up does not pile up a texture per value.
//
// The cache knows nothing of the GPU: it is handed how to make and release a texture.
class TextTextureCache {
 public:
  static constexpr std::uint64_t kFramesKept = 120;

  struct Texture {
    std::uint32_t id = 0;  // 0: nothing to draw (empty text, or it could not be rendered)
    glm::ivec2 size{0};    // pixels
  };
  // wrapWidth: pixels a line may take before the text wraps; 0 keeps it on one line. rim: 0 for
  // the glyphs, or the width of the outline round them (a picture of its own, larger by as much
  // on every side).
  using Make = std::function<Texture(const std::string& text, int pixelSize, int wrapWidth, int rim)>;
  using Release = std::function<void(std::uint32_t id)>;

  TextTextureCache(Make make, Release release) : make_(std::move(make)), release_(std::move(release)) {}
  ~TextTextureCache() { clear(); }
  TextTextureCache(const TextTextureCache&) = delete;
  TextTextureCache& operator=(const TextTextureCache&) = delete;

  // The texture of this string at this size, wrap width and rim, made on first use. A failure
  // is remembered too, so that it is not retried every frame.
  const Texture& get(const std::string& text, int pixelSize, int wrapWidth = 0, int rim = 0);
  // Ends a frame: releases what was not drawn in the last kFramesKept frames.
  void endFrame();
  void clear();
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    Texture texture;
    std::uint64_t lastUsed = 0;
  };

  Make make_;
  Release release_;
  std::map<std::tuple<std::string, int, int, int>, Entry, std::less<>> entries_;
  std::uint64_t frame_ = 0;
};
