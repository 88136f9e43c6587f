#include "shop/RedeemCode.h"

#include <algorithm>

#include "flow/GameManager.h"
#include "flow/UIManager.h"
#include "platform/core/WrappingInt.h"
#include "platform/widgets/InputField.h"

namespace {
constexpr const char* kUsed = "used";
constexpr const char* kCloudNineWing = "cloudNineWing";
constexpr const char* kMoonlitHarborFog = "moonlitHarborFog";

GameManager& gameManager() { return GameManager::_instance.required("the game manager"); }
}  // namespace

void RedeemCode::EnableRedeemCodePanel() { redeemCodeInputPanel.required("the redeem panel").setActive(true); }

void RedeemCode::DisableRedeemCodePanel() {
  redeemCodeInputPanel.required("the redeem panel").setActive(false);
  HideResultLines();
}

void RedeemCode::HideResultLines() {
  errorText.required("the redeem error line").setActive(false);
  successText.required("the redeem success line").setActive(false);
}

void RedeemCode::showResult(bool redeemed) {
  errorText.required("the redeem error line").setActive(!redeemed);
  successText.required("the redeem success line").setActive(redeemed);
}

void RedeemCode::CheckRedeemCodePanel() {
  const std::string& typed = redeemCode.required("the redeem code field").text();
  std::string match;
  for (const RedeemCodes::Code& valid : code.redeemCode) {
    if (valid && *valid == typed) match = *valid;
  }
  const std::vector<RedeemCodes::Code>& used = gameManager().playerSaveData.codes.redeemCode;
  if (std::find(used.begin(), used.end(), RedeemCodes::Code(match)) != used.end()) match = kUsed;
  if (match.empty() || match == kUsed) {
    showResult(false);
    return;
  }
  // Recorded before the reward writes the file, so that the file never holds the money
  // without the code: a restart must not let the same code pay twice.
  UseCodeSave(match);
  // The success line only once the money is in and the file written: a failed save is no success.
  if (match == kCloudNineWing) {
    RedeemCloudNineWing();
    showResult(true);
  } else if (match == kMoonlitHarborFog) {
    RedeemMoonlitHarborFog();
    showResult(true);
  }
}

void RedeemCode::RedeemCloudNineWing() { grant(kCloudNineWingMoney); }
void RedeemCode::RedeemMoonlitHarborFog() { grant(kMoonlitHarborFogMoney); }

void RedeemCode::grant(std::int32_t money) {
  GameManager& game = gameManager();
  game.playerSaveData.money = WrappingAdd(game.playerSaveData.money, money);
  game.uiManager.required("the interface manager").StartMenuRefresh();
  game.SaveData();  // last: a save that fails keeps the money, and the menu shows it
}

void RedeemCode::UseCodeSave(const std::string& used) { gameManager().playerSaveData.codes.redeemCode.push_back(used); }
