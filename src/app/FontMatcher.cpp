/*
 * Reduces a text to its set of distinct characters, asks fontconfig for fonts sorted by fitness
 * and takes the first whose charset holds the whole set. match() is the way in: it normalises the
 * characters, looks in the cache and calls query() only for a set not met before. The
 * configuration is loaded once and lives as long as the matcher.
 */
#include "app/FontMatcher.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

template <class T, void (*Free)(T*)>
struct FcFree {
  void operator()(T* p) const { Free(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, FcFree<FcPattern, FcPatternDestroy>>;
using CharSetPtr = std::unique_ptr<FcCharSet, FcFree<FcCharSet, FcCharSetDestroy>>;
using FontSetPtr = std::unique_ptr<FcFontSet, FcFree<FcFontSet, FcFontSetDestroy>>;

// The file name belongs to the font's pattern, so it is copied into the Face before the font set
// is freed.
std::optional<FontMatcher::Face> faceOf(FcPattern* font, bool coversAll) {
  FcChar8* file = nullptr;
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return std::nullopt;
  int index = 0;
  FcPatternGetInteger(font, FC_INDEX, 0, &index);  // absent means the file's only face
  return FontMatcher::Face{reinterpret_cast<const char*>(file), index, coversAll};
}

}  // namespace

FontMatcher::FontMatcher() {
  config_ = FcInitLoadConfigAndFonts();
  if (!config_) throw std::runtime_error("fontconfig could not load its configuration");
}

FontMatcher::~FontMatcher() { FcConfigDestroy(config_); }

// Sorting and removing duplicates makes the key independent of order and repetition: "banana" and
// "nab" share one entry.
std::optional<FontMatcher::Face> FontMatcher::match(std::string_view utf8Text) {
  std::u32string characters = codePointsOf(utf8Text);
  std::sort(characters.begin(), characters.end());
  characters.erase(std::unique(characters.begin(), characters.end()), characters.end());
  // Controls have no glyph in any font and would spoil the coverage check.
  std::erase_if(characters, [](char32_t c) { return c < 0x20 || (c >= 0x7F && c < 0xA0); });
  if (const auto known = known_.find(characters); known != known_.end()) return known->second;
  // A failed search is stored too, so it is not repeated.
  return known_.emplace(characters, query(characters)).first->second;
}

std::optional<FontMatcher::Face> FontMatcher::query(const std::u32string& characters) const {
  const CharSetPtr wanted(FcCharSetCreate());
  for (const char32_t c : characters) FcCharSetAddChar(wanted.get(), c);
  const PatternPtr pattern(FcPatternCreate());
  FcPatternAddCharSet(pattern.get(), FC_CHARSET, wanted.get());
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
  // Both substitutions fill in the pattern from the configuration and the defaults; fontconfig
  // expects them before a sort.
  FcConfigSubstitute(config_, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  // Sorted best first; the first that has every character wins, else the best one.
  const FontSetPtr fonts(FcFontSort(config_, pattern.get(), FcFalse, nullptr, &result));
  if (!fonts || fonts->nfont == 0) return std::nullopt;
  for (int i = 0; i < fonts->nfont; ++i) {
    // Points into the font's own pattern, so it is not freed here.
    FcCharSet* has = nullptr;
    if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &has) != FcResultMatch) continue;
    if (FcCharSetIsSubset(wanted.get(), has)) {
      // A covering font without a file name is passed over and the search goes on.
      if (auto face = faceOf(fonts->fonts[i], true)) return face;
    }
  }
  return faceOf(fonts->fonts[0], false);
}

// The bytes E4 B8 AD give 4, then 0x138, then 0x4E2D: each continuation byte adds six bits.
std::u32string FontMatcher::codePointsOf(std::string_view utf8) {
  std::u32string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int length = 0;
    char32_t c = 0;
    if (lead < 0x80) {
      length = 1, c = lead;
    } else if (lead >= 0xC2 && lead < 0xE0) {
      length = 2, c = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      length = 3, c = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead < 0xF5) {
      length = 4, c = lead & 0x07u;
    }
    // A sequence cut off by the end of the text is malformed, and this test keeps the loop below
    // from reading past it.
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= utf8.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      valid = (next & 0xC0u) == 0x80u;
      c = (c << 6) | (next & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (valid && (c < kLeast[length] || (c >= 0xD800 && c < 0xE000) || c > 0x10FFFF)) valid = false;
    out.push_back(valid ? c : kReplacement);
    // After a malformed sequence only one byte is skipped, so the bytes C3 41 give U+FFFD and then
    // a proper A.
    i += valid ? static_cast<std::size_t>(length) : 1;
  }
  return out;
}
