#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/OpenGl.h"
#include "app/TtfTextRasterizer.h"
#include "app/UiRenderer.h"
#include "FrameStepper.h"
#include "LoadedLibraries.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/ModalPanel.h"
#include "platform/widgets/PointerDispatcher.h"
#include "platform/widgets/ScreenRect.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 300;
constexpr float kFrame = 1.0f / 60.0f;

using Rgba = std::array<int, 4>;

// Draws a world's widgets into an offscreen context (EGL, no display needed), OpenGL 3.3 core
// or, with the parameter set, OpenGL ES 3.0, cleared to black, and reads pixels back (x right,
// y up, as widgets count them).
class UiRendererTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video driver: " << SDL_GetError();
    const bool es = GetParam();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    window_ = SDL_CreateWindow("ui", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!context_)
      GTEST_SKIP() << "no " << (es ? "OpenGL ES 3.0" : "OpenGL 3.3 core") << " context: " << SDL_GetError();
    keepLoadedLibraries();
    renderer_ = std::make_unique<UiRenderer>(std::make_unique<TtfTextRasterizer>());
    world_.input().setScreenSize(kWidth, kHeight);
  }
  void TearDown() override {
    renderer_.reset();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
  }

  SceneObject& canvas(int sortOrder) {
    SceneObject& object = world_.createObject("Canvas");
    object.addComponent<Canvas>().setSortOrder(sortOrder);
    return object;
  }
  // A rectangle from `min` to `max` on `parent`.
  SceneObject& widget(SceneObject& parent, glm::vec2 min, glm::vec2 max) {
    SceneObject& object = world_.createObject("Widget", &parent.transform());
    object.transform().setPosition({min, 0.0f});
    object.addComponent<ScreenRect>(max - min, glm::vec2(0.0f));
    return object;
  }
  void draw() {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer_->draw(world_, {kWidth, kHeight});
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
  }
  Rgba at(int x, int y) const {
    const auto* p = &pixels_[static_cast<std::size_t>((y * kWidth + x) * 4)];
    return {p[0], p[1], p[2], p[3]};
  }
  static void expectNear(const Rgba& actual, const Rgba& expected) {
    for (std::size_t i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 2) << "channel " << i;
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  World world_;
  std::unique_ptr<UiRenderer> renderer_;
  std::array<unsigned char, kWidth * kHeight * 4> pixels_{};
};

TEST_P(UiRendererTest, CanvasesDrawBySortOrderAndHiddenOnesNotAtAll) {
  SceneObject& top = canvas(1);  // made first, drawn last
  widget(top, {0, 0}, {100, 100}).addComponent<Image>(glm::vec4(1, 0, 0, 1));
  SceneObject& bottom = canvas(0);
  widget(bottom, {50, 50}, {150, 150}).addComponent<Image>(glm::vec4(0, 1, 0, 1));
  widget(bottom, {60, 60}, {70, 70}).addComponent<Image>(glm::vec4(0, 0, 1, 0.5f));  // a child drawn over its canvas
  SceneObject& hidden = canvas(2);
  widget(hidden, {200, 200}, {300, 300}).addComponent<Image>(glm::vec4(1));
  hidden.getComponent<Canvas>()->setEnabled(false);
  draw();
  expectNear(at(75, 75), {255, 0, 0});  // overlap: the higher sort order wins
  expectNear(at(120, 120), {0, 255, 0});
  expectNear(at(25, 25), {255, 0, 0});
  expectNear(at(250, 250), {0, 0, 0});
  expectNear(at(200, 20), {0, 0, 0});
}

// A still menu need not be drawn again; a press, a new text or a new size must be.
TEST_P(UiRendererTest, SaysWhetherTheWidgetsDifferFromWhatWasLastDrawn) {
  SceneObject& layer = canvas(0);
  SceneObject& button = widget(layer, {0, 0}, {100, 100});
  button.addComponent<Image>(glm::vec4(1));
  button.addComponent<Button>();
  Text& money = widget(layer, {0, 200}, {200, 260}).addComponent<Text>("$1", 28.0f);
  const glm::ivec2 screen{kWidth, kHeight};
  EXPECT_TRUE(renderer_->prepare(world_, screen)) << "nothing drawn yet";
  renderer_->submit();
  EXPECT_FALSE(renderer_->prepare(world_, screen));
  world_.input().fingerDown(0, 50, 50);
  world_.runFrame(kFrame);
  EXPECT_TRUE(renderer_->prepare(world_, screen)) << "pressed look";
  renderer_->submit();
  money.setText("$7");  // the same size on screen, other glyphs
  EXPECT_TRUE(renderer_->prepare(world_, screen));
  renderer_->submit();
  EXPECT_FALSE(renderer_->prepare(world_, screen));
  EXPECT_TRUE(renderer_->prepare(world_, {kWidth, kHeight / 2}));
}

TEST_P(UiRendererTest, ButtonsLookPressedWhileHeldAndGreyWhileNotInteractable) {
  SceneObject& layer = canvas(0);
  widget(layer, {0, 0}, {100, 100}).addComponent<Image>(glm::vec4(1));
  SceneObject& held = widget(layer, {100, 0}, {200, 100});
  held.addComponent<Image>(glm::vec4(1));
  held.addComponent<Button>();
  SceneObject& off = widget(layer, {200, 0}, {300, 100});
  off.addComponent<Image>(glm::vec4(1));
  off.addComponent<Button>().setInteractable(false);
  SceneObject& idle = widget(layer, {300, 0}, {400, 100});
  idle.addComponent<Image>(glm::vec4(1));
  idle.addComponent<Button>();
  world_.input().fingerDown(0, 150, 50);
  world_.input().fingerDown(1, 250, 50);  // a finger on a disabled button presses nothing
  world_.runFrame(kFrame);
  draw();
  const int plain = at(50, 50)[0];
  EXPECT_EQ(plain, 255);
  EXPECT_EQ(at(350, 50)[0], plain);
  EXPECT_LT(at(150, 50)[0], plain - 30);           // darker while held
  EXPECT_LT(at(250, 50)[0], at(150, 50)[0] - 30);  // greyed and see-through while not interactable
  world_.input().fingerUp(0, 150, 50);
  world_.runFrame(kFrame);
  world_.runFrame(kFrame);
  draw();
  EXPECT_EQ(at(150, 50)[0], plain);
}

// A resting mouse lights its button up; a dimmed one looks as one that takes no press does,
// and darkens as any other under the finger that presses it.
TEST_P(UiRendererTest, ButtonsLightUpUnderAMouseAndDimmedOnesLookGrey) {
  SceneObject& layer = canvas(0);
  const glm::vec4 face{0.5f, 0.5f, 0.5f, 1.0f};
  SceneObject& idle = widget(layer, {0, 0}, {100, 100});
  idle.addComponent<Image>(face);
  idle.addComponent<Button>();
  SceneObject& hovered = widget(layer, {100, 0}, {200, 100});
  hovered.addComponent<Image>(face);
  hovered.addComponent<Button>();
  SceneObject& dimmed = widget(layer, {200, 0}, {300, 100});
  dimmed.addComponent<Image>(face);
  dimmed.addComponent<Button>().setDimmed(true);
  SceneObject& off = widget(layer, {300, 0}, {400, 100});
  off.addComponent<Image>(face);
  off.addComponent<Button>().setInteractable(false);
  world_.input().hover(glm::vec2(150, 50));
  world_.runFrame(kFrame);
  draw();
  const int plain = at(50, 50)[0];
  EXPECT_GT(at(150, 50)[0], plain + 15);
  EXPECT_LT(at(250, 50)[0], plain - 30);
  EXPECT_EQ(at(250, 50)[0], at(350, 50)[0]);
  const int grey = at(250, 50)[0];

  world_.input().hover(std::nullopt);
  world_.input().fingerDown(0, 250, 50);  // it still takes the press
  world_.runFrame(kFrame);
  draw();
  EXPECT_EQ(at(150, 50)[0], plain);
  EXPECT_LT(at(250, 50)[0], grey);
}

TEST_P(UiRendererTest, SliderFillsFromTheLeftToItsValue) {
  SceneObject& layer = canvas(0);
  SceneObject& bar = widget(layer, {100, 100}, {300, 120});
  bar.addComponent<Image>(glm::vec4(0.5f, 0.5f, 0.5f, 1));
  bar.addComponent<Slider>().setValue(0.25f);
  SceneObject& health = widget(layer, {100, 200}, {300, 220});  // a bar that only shows a value
  health.addComponent<Image>(glm::vec4(0.5f, 0.5f, 0.5f, 1));
  Slider& shown = health.addComponent<Slider>();
  shown.setInteractable(false);
  shown.setValue(0.25f);
  draw();
  EXPECT_EQ(at(120, 210), at(120, 110));  // not greyed like a disabled button
  EXPECT_EQ(at(180, 210), at(180, 110));
  const Rgba filled = at(120, 110);
  expectNear(at(180, 110), {128, 128, 128});  // the track, in the slider's own colour
  EXPECT_NE(filled, at(180, 110));
  expectNear(at(105, 110), {filled[0], filled[1], filled[2]});
  expectNear(at(90, 110), {0, 0, 0});
  // The one the player drags has a light knob at its value (x 150), round and taller than the track.
  expectNear(at(150, 110), {242, 247, 255});
  expectNear(at(150, 124), {242, 247, 255});
  EXPECT_EQ(at(147, 210), at(140, 210)) << "a bar that only shows a value has none";
  expectNear(at(136, 124), {0, 0, 0});  // round: its square's corner stays clear
}

// Lit pixels of the red channel inside x0..x1, y0..y1 and their bounding box.
struct Ink {
  int count = 0;
  int minX = kWidth, maxX = -1, minY = kHeight, maxY = -1;
};

TEST_P(UiRendererTest, TextsAreCentredInTheirRectangleAndFieldsStartAtTheLeft) {
  SceneObject& layer = canvas(0);
  widget(layer, {0, 200}, {400, 260}).addComponent<Text>("Zilvo要破壞世界", 28.0f);
  SceneObject& field = widget(layer, {20, 20}, {380, 80});
  field.addComponent<Image>(glm::vec4(0, 0, 0, 1));
  field.addComponent<InputField>().setText("CODE");
  draw();
  const auto inkIn = [&](int x0, int x1, int y0, int y1, auto lit) {
    Ink ink;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (!lit(at(x, y))) continue;
        ++ink.count;
        ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
        ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
      }
    }
    return ink;
  };
  const auto white = [](const Rgba& p) { return p[0] > 128; };
  const Ink text = inkIn(0, kWidth, 100, kHeight, white);
  ASSERT_GT(text.count, 200);
  EXPECT_GE(text.minY, 200);
  EXPECT_LT(text.maxY, 260);
  EXPECT_NEAR((text.minX + text.maxX) / 2.0, 200.0, 4.0);
  EXPECT_NEAR((text.minY + text.maxY) / 2.0, 230.0, 6.0);
  EXPECT_GT(text.maxX - text.minX, 7 * 20);  // eight characters drawn, not missing ones
  // Wider than its rectangle: broken into centred lines inside it.
  SceneObject& narrow = widget(layer, {150, 100}, {250, 190});
  narrow.addComponent<Text>("Zilvo醉愛打飛支", 28.0f);
  draw();
  const Ink lines = inkIn(0, kWidth, 95, 195, white);
  ASSERT_GT(lines.count, 200);
  EXPECT_GE(lines.minX, 150);
  EXPECT_LT(lines.maxX, 250);
  EXPECT_GT(lines.maxY - lines.minY, 40);  // more than one 28-pixel line
  EXPECT_NEAR((lines.minX + lines.maxX) / 2.0, 200.0, 6.0);
  narrow.setActive(false);
  // The field's own text, dark on its black face: look for it as not-quite-black over white.
  field.getComponent<Image>()->setColour(glm::vec4(1));
  draw();
  const Ink code = inkIn(20, 380, 20, 80, [](const Rgba& p) { return p[0] < 128; });
  ASSERT_GT(code.count, 50);
  EXPECT_LT(code.minX, 20 + 30);
  EXPECT_LT(code.maxX, 200);
}

// On a white ground a white text vanishes; an outlined one keeps a dark rim round its glyphs.
TEST_P(UiRendererTest, AnOutlinedTextHasADarkRimRoundItsGlyphs) {
  SceneObject& layer = canvas(0);
  widget(layer, {0, 0}, {kWidth, kHeight}).addComponent<Image>(glm::vec4(1));
  widget(layer, {0, 100}, {200, 200}).addComponent<Text>("HUD 20", 40.0f);
  widget(layer, {200, 100}, {400, 200}).addComponent<Text>("HUD 20", 40.0f).setOutline({0, 0, 0, 1});
  draw();
  const auto darkIn = [&](int x0, int x1) {
    Ink ink;
    for (int y = 100; y < 200; ++y) {
      for (int x = x0; x < x1; ++x) {
        if (at(x, y)[0] > 100) continue;
        ++ink.count;
        ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
        ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
      }
    }
    return ink;
  };
  EXPECT_EQ(darkIn(0, 200).count, 0) << "no outline, no rim";
  const Ink rim = darkIn(200, 400);
  ASSERT_GT(rim.count, 200);
  EXPECT_GT(rim.maxY - rim.minY, 25) << "round the whole height of the glyphs";
  EXPECT_NEAR((rim.minX + rim.maxX) / 2.0, 300.0, 4.0);
  // The glyphs themselves stay white over it: inside the rim's box some pixels are the ground's white
  // and lie between dark ones on the same row, the strokes of the letters.
  int strokes = 0;
  const int middle = (rim.minY + rim.maxY) / 2;
  for (int x = rim.minX + 1; x < rim.maxX; ++x) {
    if (at(x, middle)[0] > 200 && at(x - 1, middle)[0] <= 100) ++strokes;
  }
  EXPECT_GE(strokes, 4);
}

// A warning that flashes and then fades out to nothing must leave nothing behind: its rim
// fades with it.
TEST_P(UiRendererTest, AnOutlinedTextsRimFadesWithTheText) {
  SceneObject& layer = canvas(0);
  widget(layer, {0, 0}, {kWidth, kHeight}).addComponent<Image>(glm::vec4(1));
  Text& warning = widget(layer, {0, 100}, {kWidth, 200}).addComponent<Text>("WARNING", 60.0f);
  warning.setOutline({0, 0, 0, 1});
  // The darkest pixel round the glyphs: the rim at full strength is black on the white ground.
  const auto darkest = [&] {
    int low = 255;
    for (int y = 100; y < 200; ++y) {
      for (int x = 0; x < kWidth; ++x) low = std::min(low, at(x, y)[0]);
    }
    return low;
  };
  struct Case {
    float alpha;
    int lowest, highest;
  };
  for (const Case& c : {Case{1.0f, 0, 10}, Case{0.5f, 118, 138}, Case{0.0f, 253, 255}}) {
    SCOPED_TRACE(c.alpha);
    warning.setColour({1, 0, 0, c.alpha});
    draw();
    EXPECT_GE(darkest(), c.lowest);
    EXPECT_LE(darkest(), c.highest);
  }
}

// A card that covers part of the screen dims the rest while it is up: what lies beneath it,
// not what is drawn over it.
TEST_P(UiRendererTest, TheTopmostPanelDimsEverythingBeneathIt) {
  widget(canvas(0), {0, 0}, {kWidth, kHeight}).addComponent<Image>(glm::vec4(1));
  SceneObject& card = widget(canvas(1), {100, 100}, {300, 200});
  card.addComponent<Image>(glm::vec4(1, 0, 0, 1));
  card.addComponent<ModalPanel>().dim = {0, 0, 0, 0.5f};
  widget(canvas(2), {350, 250}, {400, 300}).addComponent<Image>(glm::vec4(0, 1, 0, 1));
  draw();
  expectNear(at(20, 20), {128, 128, 128});
  expectNear(at(200, 150), {255, 0, 0});
  expectNear(at(375, 275), {0, 255, 0});
  card.setActive(false);
  draw();
  expectNear(at(20, 20), {255, 255, 255});
}

TEST_P(UiRendererTest, LeavesTheThreeDPassStateAsItFoundIt) {
  widget(canvas(0), {0, 0}, {10, 10}).addComponent<Image>();
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  draw();
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace

namespace {

TEST_P(UiRendererTest, FocusedFieldShowsACaretAfterItsTextThatBlinksOnRealTime) {
  SceneObject& object = widget(canvas(0), {20, 20}, {380, 80});
  object.addComponent<Image>(glm::vec4(1));
  InputField& field = object.addComponent<InputField>();
  field.setText("AB");
  // The rightmost dark pixel across the field's middle rows.
  const auto inkEnd = [&] {
    int end = -1;
    for (int y = 40; y < 60; ++y) {
      for (int x = 20; x < 380; ++x) {
        if (at(x, y)[0] < 128) end = std::max(end, x);
      }
    }
    return end;
  };
  draw();
  const int textEnd = inkEnd();
  ASSERT_GT(textEnd, 20);
  world_.pointers().focus(&field);
  draw();
  EXPECT_GT(inkEnd(), textEnd);
  world_.runFrame(0.06f);
  draw();
  EXPECT_GT(inkEnd(), textEnd);  // still the first half-second
  FrameStepper(world_).frames(8, 0.06f);
  draw();
  EXPECT_EQ(inkEnd(), textEnd);  // blinked off
  world_.pointers().focus(nullptr);
  FrameStepper(world_).frames(9, 0.06f);
  draw();
  EXPECT_EQ(inkEnd(), textEnd);  // no caret without the focus
}

// A text far longer than its field stays inside it, its end (where the caret is) in view, even
// one wider than any texture could be (a paste of ten thousand characters).
TEST_P(UiRendererTest, ALongEntryIsClippedToItsFieldWithItsEndAndTheCaretInView) {
  SceneObject& layer = canvas(0);
  widget(layer, {0, 0}, {kWidth, kHeight}).addComponent<Image>(glm::vec4(1));  // shows ink anywhere
  SceneObject& object = widget(layer, {100, 20}, {300, 80});
  object.addComponent<Image>(glm::vec4(1));
  InputField& field = object.addComponent<InputField>();
  for (const std::size_t length : {40u, 10000u}) {
    SCOPED_TRACE(length);
    field.setText(std::string(length, 'W') + "I");
    world_.pointers().focus(&field);
    draw();
    int minX = kWidth;
    int maxX = -1;
    int inkedColumns = 0;
    for (int x = 0; x < kWidth; ++x) {
      bool inked = false;
      for (int y = 0; y < kHeight; ++y) inked = inked || at(x, y)[0] < 128;
      if (!inked) continue;
      ++inkedColumns;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
    }
    ASSERT_GE(maxX, 0) << "nothing drawn";
    EXPECT_GE(minX, 100);
    EXPECT_LT(maxX, 300);
    EXPECT_GT(maxX, 300 - 30);     // drawn up to its right end, the caret last
    EXPECT_GT(inkedColumns, 100);  // letters across the field, not a caret alone
  }
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Contexts, UiRendererTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& tested) { return tested.param ? "Es" : "Core"; });
