#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "FreshFolder.h"
#include "app/FontMatcher.h"
#include "app/TextRim.h"
#include "app/TextTextureCache.h"
#include "app/TtfTextRasterizer.h"
#include "app/UiBatch.h"
#include "platform/services/Log.h"
#include "platform/services/TextTable.h"

namespace {

// Every Chinese text of the game, which must render as glyphs rather than boxes.
std::vector<std::string> chineseTexts() {
  std::vector<std::string> texts;
  for (int id = 0; id < kTextIdCount; ++id)
    texts.emplace_back(TextTable::in(Language::SimplifiedChinese, static_cast<TextId>(id)));
  return texts;
}
const std::vector<std::string> kChineseTexts = chineseTexts();
const std::string kLongChinese(TextTable::in(Language::SimplifiedChinese, TextId::TipBoss));

TEST(FontMatcherTest, FindsAFontWithEveryGlyphOfTheChineseTexts) {
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  FontMatcher matcher;
  for (const std::string& text : kChineseTexts) {
    const auto face = matcher.match(text);
    ASSERT_TRUE(face) << text;
    EXPECT_TRUE(face->coversAll) << text << " matched " << face->path;
    // Opened as the game opens it, with the face index: every character has a glyph.
    TTF_Font* font = TTF_OpenFontIndex(face->path.c_str(), 24, face->index);
    ASSERT_NE(font, nullptr) << face->path << " face " << face->index << ": " << TTF_GetError();
    for (const char32_t c : FontMatcher::codePointsOf(text)) {
      if (c == U'\n') continue;  // a text break, not drawn
      EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)))
          << text << ": U+" << std::hex << static_cast<unsigned>(c) << " missing in " << face->path;
    }
    TTF_CloseFont(font);
  }
  TTF_Quit();
}

TEST(FontMatcherTest, TextNoFontCoversStillGetsTheClosestFont) {
  FontMatcher matcher;
  // One uncovered character must not lose the rest of the text, so a usable path still comes back
  // and only coversAll tells the difference. The plain text afterwards shows that the flag is not
  // simply stuck at false.
  const auto face = matcher.match("score \U0010FFFD");  // a private-use character no font has
  ASSERT_TRUE(face);
  EXPECT_FALSE(face->coversAll);
  EXPECT_FALSE(face->path.empty());
  const auto plain = matcher.match("score 12");
  ASSERT_TRUE(plain);
  EXPECT_TRUE(plain->coversAll);
}

TEST(FontMatcherTest, DecodesUtf8AndReplacesWhatIsMalformed) {
  // In the malformed cases each bad byte becomes its own U+FFFD, so the three bytes of a surrogate
  // half give three of them and the text around a bad byte is kept. The literal with the stray
  // byte is split because a following b would be read as another digit of the hex escape.
  const struct {
    std::string utf8;
    std::u32string expected;
  } cases[] = {
      {"", U""},
      {"A1?", U"A1?"},
      {"\xC3\xA9", U"\u00E9"},              // two bytes
      {"壞", U"\u58DE"},                    // three bytes
      {"\xF0\x9F\x99\x82", U"\U0001F642"},  // four bytes
      {"a\x80"
       "b",
       U"a\uFFFDb"},                                      // stray continuation byte
      {"\xE5\xA3", U"\uFFFD\uFFFD"},                      // cut short at the end
      {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // overlong form of '/'
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate half
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // past U+10FFFF
  };
  for (const auto& c : cases) EXPECT_EQ(FontMatcher::codePointsOf(c.utf8), c.expected) << c.utf8;
}

TEST(TextRasterizerTest, DrawsTheChineseTextsAndLogsAMissingGlyphOnce) {
  Log::clearCapture();
  TtfTextRasterizer rasterizer;
  for (const std::string& text : kChineseTexts) {
    const std::optional<TextImage> image = rasterizer.render(text, 32);
    ASSERT_TRUE(image) << text;
    EXPECT_EQ(image->coverage.size(), static_cast<std::size_t>(image->size.x * image->size.y));
    EXPECT_GT(*std::max_element(image->coverage.begin(), image->coverage.end()), 200) << text;
  }
  // Wrapped where wider than the width, and at a line break; a short text stays one line.
  const std::optional<TextImage> line = rasterizer.render(kLongChinese, 32);
  const std::optional<TextImage> wrapped = rasterizer.render(kLongChinese, 32, line->size.x / 2 + 10);
  ASSERT_TRUE(wrapped);
  EXPECT_LE(wrapped->size.x, line->size.x / 2 + 10);
  EXPECT_GE(wrapped->size.y, 2 * line->size.y - 4);
  const std::optional<TextImage> broken = rasterizer.render("Kills\nScore", 32, 1000);
  ASSERT_TRUE(broken);
  EXPECT_GE(broken->size.y, 2 * line->size.y - 4);
  EXPECT_EQ(rasterizer.render("Kills", 32, 1000)->size.y, rasterizer.render("Kills", 32)->size.y);
  EXPECT_FALSE(rasterizer.render("", 32));
  EXPECT_FALSE(rasterizer.render("x", 0));
  EXPECT_TRUE(Log::captured().empty());
  EXPECT_TRUE(rasterizer.render("a \U0010FFFD", 20));
  EXPECT_TRUE(rasterizer.render("b \U0010FFFD", 20));
  std::size_t warnings = 0;
  for (const LogLine& logged : Log::captured()) warnings += logged.level == LogLevel::Warning;
  EXPECT_EQ(warnings, 1u);
}

TEST(TextRasterizerTest, WithNoFontInstalledDrawsNothingAndSaysSoOnce) {
  const std::string config = (freshFolder() / "no_fonts.conf").string();
  // A configuration that lists no font folders, which leaves fontconfig with nothing to find.
  std::ofstream(config) << "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n";
  setenv("FONTCONFIG_FILE", config.c_str(), 1);
  Log::clearCapture();
  {
    // Created after the variable is set and destroyed before it is unset, so its whole life is
    // spent without fonts. Two texts are tried because the error must be logged once, not once per
    // text.
    TtfTextRasterizer rasterizer;
    EXPECT_FALSE(rasterizer.render("Zilvo要破壞世界", 32));
    EXPECT_FALSE(rasterizer.render("Score", 32));
  }
  unsetenv("FONTCONFIG_FILE");
  ASSERT_EQ(Log::captured().size(), 1u);
  EXPECT_EQ(Log::captured()[0].level, LogLevel::Error);
  EXPECT_EQ(Log::captured()[0].text, "No font is installed: texts are not drawn");
}

class TextTextureCacheTest : public testing::Test {
 protected:
  std::vector<std::string> made_;
  std::vector<std::uint32_t> released_;
  std::uint32_t nextId_ = 1;
  TextTextureCache cache_{[this](const std::string& text, int size, int wrap, int rim) {
                            made_.push_back(text + "@" + std::to_string(size) +
                                            (wrap ? "/" + std::to_string(wrap) : "") +
                                            (rim ? "+" + std::to_string(rim) : ""));
                            if (text == "broken") return TextTextureCache::Texture{};
                            return TextTextureCache::Texture{nextId_++, {size * static_cast<int>(text.size()), size}};
                          },
                          [this](std::uint32_t id) { released_.push_back(id); }};
};

TEST_F(TextTextureCacheTest, MakesEachTextAndSizeOnceAndRemembersFailures) {
  EXPECT_EQ(cache_.get("Score", 20).id, 1u);
  EXPECT_EQ(cache_.get("Score", 20).id, 1u);
  EXPECT_EQ(cache_.get("Score", 30).id, 2u);
  EXPECT_EQ(cache_.get("Score", 30, 200).id, 3u);   // wrapped lines are a picture of their own
  EXPECT_EQ(cache_.get("Score", 30, 0, 2).id, 4u);  // and so is a rim
  EXPECT_EQ(cache_.get("broken", 20).id, 0u);
  EXPECT_EQ(cache_.get("broken", 20).id, 0u);
  EXPECT_EQ(made_, (std::vector<std::string>{"Score@20", "Score@30", "Score@30/200", "Score@30+2", "broken@20"}));
  EXPECT_EQ(cache_.get("Score", 30).size, glm::ivec2(150, 30));
}

TEST_F(TextTextureCacheTest, ReleasesWhatIsNoLongerDrawnAndKeepsWhatIs) {
  cache_.get("kept", 20);
  cache_.get("gone", 20);
  cache_.get("broken", 20);
  // Runs one frame more than the cache keeps an unused entry. "kept" is asked for in every frame
  // and stays, while "gone" and "broken" were last used before the first frame and are dropped.
  for (std::uint64_t frame = 0; frame <= TextTextureCache::kFramesKept; ++frame) {
    cache_.get("kept", 20);
    cache_.endFrame();
  }
  EXPECT_EQ(released_, (std::vector<std::uint32_t>{2}));  // a failure has no texture to release
  EXPECT_EQ(cache_.size(), 1u);
  EXPECT_EQ(cache_.get("gone", 20).id, 3u);  // made again when it comes back
  cache_.clear();
  // The order in which clear() releases the remaining textures is not part of the check.
  std::sort(released_.begin(), released_.end());
  EXPECT_EQ(released_, (std::vector<std::uint32_t>{1, 2, 3}));
  EXPECT_EQ(cache_.size(), 0u);
}

// One lit pixel of a 3 × 1 text grows into a disc of the rim's width with a smooth edge, on an image larger
// by that width on every side; the rest stays clear.
TEST(TextRimTest, GrowsTheGlyphsByItsWidthAllRound) {
  const TextImage glyphs{{3, 1}, {0, 255, 0}};
  const TextImage rim = textRim(glyphs, 2);
  ASSERT_EQ(rim.size, glm::ivec2(7, 5));
  const auto at = [&](int x, int y) { return rim.coverage[static_cast<std::size_t>(y * rim.size.x + x)]; };
  const int cx = 3;
  const int cy = 2;
  EXPECT_EQ(at(cx, cy), 255);
  for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}}) {
    EXPECT_EQ(at(cx + dx, cy + dy), 255);
  }
  EXPECT_NEAR(at(cx + 2, cy), 128, 1);  // on the disc's edge: half covered
  EXPECT_NEAR(at(cx - 2, cy), 128, 1);
  EXPECT_GT(at(cx + 2, cy + 1), 0);  // 2.24 away: a little
  EXPECT_LT(at(cx + 2, cy + 1), 128);
  EXPECT_EQ(at(cx + 2, cy + 2), 0);  // 2.83 away: beyond the rim
  EXPECT_EQ(at(0, 0), 0);
  EXPECT_EQ(at(6, 4), 0);
}

// Each drawn quad adds 6 vertices. The first two share texture 0 and form one run of 12, texture 7
// starts at 12, and the last quad starts a new run at 18: joining it to the first run would draw
// it beneath the textured quad. The quad without width adds neither vertices nor a run for texture
// 9.
TEST(UiBatchTest, KeepsDrawOrderInRunsOfOneTexture) {
  UiBatch batch;
  batch.addQuad({0, 0}, {10, 10}, glm::vec4(1));
  batch.addQuad({5, 5}, {20, 20}, glm::vec4(1));
  batch.addQuad({0, 0}, {8, 4}, glm::vec4(1), 7);
  batch.addQuad({3, 3}, {3, 9}, glm::vec4(1), 9);  // no area: nothing to draw
  batch.addQuad({0, 0}, {10, 10}, glm::vec4(1));
  ASSERT_EQ(batch.runs().size(), 3u);
  EXPECT_EQ(batch.runs()[0].texture, 0u);
  EXPECT_EQ(batch.runs()[0].vertexCount, 12u);
  EXPECT_EQ(batch.runs()[1].texture, 7u);
  EXPECT_EQ(batch.runs()[1].firstVertex, 12u);
  EXPECT_EQ(batch.runs()[2].firstVertex, 18u);
  EXPECT_EQ(batch.vertices().size(), 24u);
  // The image's top row (v = 0) lies along the quad's top edge: y up on the screen.
  for (std::size_t i = 12; i < 18; ++i) {
    // Vertices 12 to 17 belong to the textured quad from (0, 0) to (8, 4), so y = 4 is its top
    // edge and x = 8 its right edge.
    const UiVertex& v = batch.vertices()[i];
    EXPECT_EQ(v.uv.y, v.position.y == 4.0f ? 0.0f : 1.0f);
    EXPECT_EQ(v.uv.x, v.position.x == 8.0f ? 1.0f : 0.0f);
  }
}

}  // namespace
