#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Handle.h"
#include "save/RedeemCodes.h"

class InputField;

// The redeem panel: a valid code not used before grants its money once and is kept among the
// save record's used codes; anything else shows the error line.
class RedeemCode : public Behaviour {
 public:
  static constexpr std::int32_t kCloudNineWingMoney = 3000;
  static constexpr std::int32_t kMoonlitHarborFogMoney = 5000;

  Handle<SceneObject> redeemCodeInputPanel;
  Handle<InputField> redeemCode;
  Handle<SceneObject> errorText;
  Handle<SceneObject> successText;
  RedeemCodes code;  // the valid codes

  void EnableRedeemCodePanel();
  void DisableRedeemCodePanel();
  void CheckRedeemCodePanel();
  // Bound to the field's edits: a result line speaks of the text that was checked.
  void HideResultLines();

  void RedeemCloudNineWing();
  void RedeemMoonlitHarborFog();
  // Marks the code used in the save record; writes nothing.
  void UseCodeSave(const std::string& used);

 private:
  void grant(std::int32_t money);
  void showResult(bool redeemed);
};
