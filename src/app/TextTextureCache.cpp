/*
 * Finds a string's texture by its key, makes it on a miss, and ages entries by a counter that
 * endFrame advances. A reference from get outlives later insertions, as map nodes stay put, but
 * not its entry's removal.
 */
#include "app/TextTextureCache.h"

const TextTextureCache::Texture& TextTextureCache::get(const std::string& text, int pixelSize, int wrapWidth, int rim) {
  auto key = std::make_tuple(text, pixelSize, wrapWidth, rim);
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    it = entries_.emplace(std::move(key), Entry{make_(text, pixelSize, wrapWidth, rim), frame_}).first;
  }
  it->second.lastUsed = frame_;
  return it->second.texture;
}

void TextTextureCache::endFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Last used at frame 0, an entry survives a counter of 120 and goes at 121.
    if (frame_ - it->second.lastUsed > kFramesKept) {
      if (it->second.texture.id != 0) release_(it->second.texture.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

void TextTextureCache::clear() {
  for (const auto& [key, entry] : entries_) {
    if (entry.texture.id != 0) release_(entry.texture.id);
  }
  entries_.clear();
}
