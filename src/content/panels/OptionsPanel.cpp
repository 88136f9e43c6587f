/*
 * Builds the options screen as a tree of widgets under one "Options" group and wires it to an
 * OptionsMenu. The OptionsMenu is created first, because each later step either stores a widget in
 * one of its handles or adds a click listener that calls it. No setting is read or changed here:
 * the code only decides which widget leads to which operation. The confirmation dialog is built
 * last, inside the panel, and shares the same OptionsMenu.
 */
#include "content/panels/OptionsPanel.h"

#include <fmt/format.h>

#include "content/panels/MenuStyle.h"
#include "content/panels/WidgetFactory.h"
#include "content/scenes/InitialProgress.h"
#include "flow/OptionsMenu.h"
#include "platform/core/SceneObject.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/ModalPanel.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "replay/ReplayLibrary.h"
#include "save/GauntletBest.h"
#include "save/StageProgress.h"

namespace {
// Positions are widget centres measured from the card's centre. This card reaches 555 up and down,
// and Close, 120 high at -450, ends at -510, so a row added below it needs a taller card.
const glm::vec2 kCard{900.0f, 1110.0f};
const glm::vec2 kConfirmCard{860.0f, 700.0f};
const glm::vec2 kRowButton{640.0f, 120.0f};
const glm::vec2 kLabel{260.0f, 90.0f};
const glm::vec2 kSlider{480.0f, 64.0f};
// A label 260 wide centred at -270 ends at -140, and a slider 480 wide centred at 120 starts at
// -120: a gap of 20. Widening either means moving these centres.
constexpr float kLabelX = -270.0f;
constexpr float kSliderX = 120.0f;
constexpr float kNoteFont = 44.0f;
const glm::vec4 kDangerFace{0.72f, 0.2f, 0.18f, 1.0f};

// The Image is used without a check, so this relies on the factory putting one on the button's own
// object.
Button& dangerButton(WidgetFactory& make, SceneObject& parent, const char* name, TextId label, glm::vec2 at) {
  Button& button = make.button(parent, name, label, at, kRowButton);
  button.sceneObject().getComponent<Image>()->setColour(kDangerFace);
  return button;
}

// Only the slider is returned, for the caller to store in the OptionsMenu; the label needs no
// handle. "Music" gives the objects "MusicLabel" and "MusicSlider".
Slider& volumeRow(WidgetFactory& make, SceneObject& card, const char* name, TextId label, float y) {
  make.text(card, std::string(name) + "Label", label, {kLabelX, y}, kLabel, MenuStyle::kLineFont);
  return make.slider(card, std::string(name) + "Slider", {kSliderX, y}, kSlider);
}

void confirmation(WidgetFactory& make, SceneObject& panel, OptionsMenu& options) {
  // A dialog over the screen, backed out of as "Keep my progress".
  SceneObject& confirm = make.panel(panel, "Confirm", {0.0f, 0.0f}, make.whole(), MenuStyle::kDim, false);
  ModalPanel& modal = confirm.addComponent<ModalPanel>();
  options.resetConfirmation = confirm;
  make.panel(confirm, "Card", {0.0f, 0.0f}, kConfirmCard, MenuStyle::kCard);
  make.text(confirm, "Title", TextId::ResetAllProgressQuestion, {0.0f, 240.0f}, MenuStyle::kLine,
            MenuStyle::kTitleFont * 0.6f);
  make.text(confirm, "Note", TextId::ResetNote, {0.0f, 110.0f}, {760.0f, 120.0f}, kNoteFont);
  // Fills the gap between the note, which ends at 50, and the reset button, which starts at -50.
  // It is hidden from the start, and the handle lets the OptionsMenu show it.
  Text& failed = make.text(confirm, "Failed", TextId::ResetFailed, {0.0f, 0.0f}, {760.0f, 100.0f}, kNoteFont);
  failed.setColour(MenuStyle::kBad);
  failed.sceneObject().setActive(false);
  options.resetFailedText = failed;
  // This is the button that resets; the one of the same name on the panel outside only asks. Their
  // paths differ by "Confirm".
  WidgetFactory::onClick<OptionsMenu>(dangerButton(make, confirm, "ResetButton", TextId::Reset, {0.0f, -110.0f}),
                                      options, [](OptionsMenu& o) { o.ResetProgress(); });
  Button& keep = make.button(confirm, "KeepButton", TextId::KeepMyProgress, {0.0f, -250.0f}, kRowButton);
  // Backing out clicks this button, so it must be the harmless choice and never the reset.
  modal.closeButton = keep;
  WidgetFactory::onClick<OptionsMenu>(keep, options, [](OptionsMenu& o) { o.CancelResetProgress(); });
}
}  // namespace

OptionsMenu& OptionsPanel::build(WidgetFactory& make, SceneObject& canvas) {
  SceneObject& root = make.group(canvas, "Options");
  // Placed on the group and not on the panel, so that hiding the panel does not deactivate the
  // component that has to open it again.
  OptionsMenu& options = root.addComponent<OptionsMenu>();
  options.initialProgress = InitialProgress::record();
  // The best replays go too: the next settled run of a mode is its best again, as the scores say.
  options.bestFiles = {GauntletBest::kFileName, StageProgress::kFileName,
                       fmt::format("{}/{}", ReplayLibrary::kFolderName, ReplayLibrary::kBestChallenge),
                       fmt::format("{}/{}", ReplayLibrary::kFolderName, ReplayLibrary::kBestEndless)};
  SceneObject& panel = make.panel(root, "Panel", make.at(0.5f, 0.5f), make.whole(), MenuStyle::kDim, false);
  ModalPanel& popup = WidgetFactory::makePopup(panel);
  options.optionsPanel = panel;
  make.panel(panel, "Card", {0.0f, 0.0f}, kCard, MenuStyle::kCard);
  make.text(panel, "Title", TextId::Options, {0.0f, 470.0f}, MenuStyle::kLine, MenuStyle::kTitleFont * 0.8f);
  options.musicSlider = volumeRow(make, panel, "Music", TextId::Music, 360.0f);
  options.effectsSlider = volumeRow(make, panel, "Effects", TextId::Effects, 240.0f);
  // This label and the next two start empty because their words depend on a current setting, not
  // on one fixed TextId. The OptionsMenu gets each label's Text to write into.
  Button& fullscreen = make.button(panel, "FullscreenButton", "", {0.0f, 100.0f}, kRowButton);
  options.fullscreenText = WidgetFactory::labelOf(fullscreen);
  WidgetFactory::onClick<OptionsMenu>(fullscreen, options, [](OptionsMenu& o) { o.ToggleFullscreen(); });
  Button& vibration = make.button(panel, "VibrationButton", "", {0.0f, -30.0f}, kRowButton);
  options.vibrationText = WidgetFactory::labelOf(vibration);
  WidgetFactory::onClick<OptionsMenu>(vibration, options, [](OptionsMenu& o) { o.ToggleVibration(); });
  Button& language = make.button(panel, "LanguageButton", "", {0.0f, -160.0f}, kRowButton);
  options.languageText = WidgetFactory::labelOf(language);
  WidgetFactory::onClick<OptionsMenu>(language, options, [](OptionsMenu& o) { o.NextLanguage(); });
  // Opens the question only; nothing is erased until the dialog's own button is pressed.
  WidgetFactory::onClick<OptionsMenu>(dangerButton(make, panel, "ResetButton", TextId::ResetProgress, {0.0f, -300.0f}),
                                      options, [](OptionsMenu& o) { o.AskResetProgress(); });
  Button& close = make.button(panel, "CloseButton", TextId::Close, {0.0f, -450.0f}, MenuStyle::kSmallButton);
  // Backing out takes the same path as a press on Close, so both run OptionsMenuRefresh.
  popup.closeButton = close;
  WidgetFactory::onClick<OptionsMenu>(close, options, [](OptionsMenu& o) { o.OptionsMenuRefresh(); });
  confirmation(make, panel, options);
  return options;
}
