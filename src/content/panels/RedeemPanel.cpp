/*
 * Builds the redeem popup and connects its field and buttons to a RedeemCode component on the
 * panel itself. Submitting the field and pressing the submit button lead to the same check, whose
 * outcome has two hidden lines ready, one for failure and one for success.
 */
#include "content/panels/RedeemPanel.h"

#include "content/panels/MenuStyle.h"
#include "content/panels/WidgetFactory.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/ModalPanel.h"
#include "platform/widgets/Text.h"
#include "shop/RedeemCode.h"

namespace {
const glm::vec2 kPanel{900.0f, 800.0f};
const glm::vec2 kField{760.0f, 120.0f};
const glm::vec2 kHintLine{820.0f, 80.0f};
const glm::vec2 kResultLine{820.0f, 120.0f};  // room for two lines
constexpr float kResultFont = 44.0f;

// Both result lines stand at the same place, so one has to be hidden before the other is shown or
// their words overlap. Each starts hidden, and its object is returned rather than its Text, since
// showing and hiding is all that is needed later.
SceneObject& resultLine(WidgetFactory& make, SceneObject& panel, const char* name, TextId line,
                        const glm::vec4& colour) {
  Text& text = make.text(panel, name, line, {0.0f, -15.0f}, kResultLine, kResultFont);
  text.setColour(colour);
  text.sceneObject().setActive(false);
  return text.sceneObject();
}
}  // namespace

RedeemCode& RedeemPanel::build(WidgetFactory& make, SceneObject& canvas) {
  SceneObject& panel = make.panel(canvas, "Redeem", make.at(0.5f, 0.5f), make.whole(), MenuStyle::kDim, false);
  ModalPanel& popup = WidgetFactory::makePopup(panel);
  make.panel(panel, "Card", {0.0f, 0.0f}, kPanel, MenuStyle::kCard);
  RedeemCode& redeem = panel.addComponent<RedeemCode>();
  redeem.redeemCodeInputPanel = panel;
  make.text(panel, "Title", TextId::RedeemCodeTitle, {0.0f, 300.0f}, MenuStyle::kLine, MenuStyle::kTitleFont * 0.7f);
  make.text(panel, "Hint", TextId::RedeemHint, {0.0f, 210.0f}, kHintLine, kResultFont);
  InputField& field = make.inputField(panel, "Code", {0.0f, 100.0f}, kField);
  redeem.redeemCode = field;
  // The submitted string is ignored, as the component holds the field itself. Passing the
  // component as the listener's owner drops the listener with it, which keeps the captured
  // reference valid.
  field.onSubmit.addListener(redeem, [&redeem](const std::string&) { redeem.CheckRedeemCodePanel(); });
  // An edit hides the last result, so that it does not stand beside a code it was not given for.
  field.onValueChanged.addListener(redeem, [&redeem](const std::string&) { redeem.HideResultLines(); });
  redeem.errorText = resultLine(make, panel, "ErrorText", TextId::RedeemInvalid, MenuStyle::kBad);
  redeem.successText = resultLine(make, panel, "SuccessText", TextId::RedeemDone, MenuStyle::kGood);
  WidgetFactory::onClick<RedeemCode>(
      make.button(panel, "SubmitButton", TextId::Redeem, {0.0f, -140.0f}, MenuStyle::kSmallButton), redeem,
      [](RedeemCode& r) { r.CheckRedeemCodePanel(); });
  Button& close = make.button(panel, "CloseButton", TextId::Close, {0.0f, -300.0f}, MenuStyle::kSmallButton);
  // Backing out clicks Close and so also goes through DisableRedeemCodePanel.
  popup.closeButton = close;
  WidgetFactory::onClick<RedeemCode>(close, redeem, [](RedeemCode& r) { r.DisableRedeemCodePanel(); });
  return redeem;
}
