/*
 * Types codes into a redeem panel and checks what each try leaves behind: the error or success
 * line, the money and used codes in the save record, and the file on disk. The fixture builds the
 * panel on top of the shop's managers; enter sets the field's text and then submits it, and the
 * small readers look at the lines and the live record afterwards. Record and file are read
 * separately, so a change held only in memory is told apart from one that was saved.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/widgets/InputField.h"
#include "shop/RedeemCode.h"
#include "ShopFixture.h"

namespace {

class Redeem : public ShopFixture {
 protected:
  void SetUp() override {
    ShopFixture::SetUp();
    SceneObject& panel = world.createObject("RedeemPanel");
    panel.setActive(false);
    redeem = &panel.addComponent<RedeemCode>();
    redeem->redeemCodeInputPanel = panel;
    redeem->redeemCode = world.createObject("Code").addComponent<InputField>();
    redeem->errorText = world.createObject("Error");
    redeem->successText = world.createObject("Success");
    redeem->DisableRedeemCodePanel();
    // The balance the tests count from: the first code adds 3000 for 3010, the second a further
    // 5000 for 8010.
    record().money = 10;
    frames(1);
  }
  void enter(const std::string& code) {
    redeem->redeemCode->setText(code);
    redeem->CheckRedeemCodePanel();
  }
  bool error() { return redeem->errorText->activeSelf(); }
  bool success() { return redeem->successText->activeSelf(); }
  std::vector<RedeemCodes::Code> used() { return record().codes.redeemCode; }

  RedeemCode* redeem = nullptr;
};

TEST_F(Redeem, AnythingButAnExactValidCodeIsRefused) {
  redeem->EnableRedeemCodePanel();
  // Empty text, a wrong capital, all lower case, a space at either end and an unknown word:
  // matching must neither trim nor ignore case.
  for (const char* typed : {"", "CloudNineWing", "cloudninewing", " cloudNineWing", "cloudNineWing ", "used"}) {
    SCOPED_TRACE(typed);
    enter(typed);
    EXPECT_TRUE(error());
    EXPECT_FALSE(success());
  }
  EXPECT_EQ(record().money, 10);
  EXPECT_TRUE(used().empty());
  EXPECT_FALSE(saved());
}

TEST_F(Redeem, ACodePaysOnceAndTheFileKnowsItWasUsed) {
  enter("cloudNineWing");
  EXPECT_TRUE(success());
  EXPECT_FALSE(error());
  EXPECT_EQ(record().money, 3010);
  EXPECT_EQ(ui->moneyText->text(), "$3010");
  // The very save that holds the money holds the code: a restart cannot pay it again.
  const PlayerSaveData file = savedRecord();
  EXPECT_EQ(file.money, 3010);
  EXPECT_EQ(file.codes.redeemCode, std::vector<RedeemCodes::Code>{"cloudNineWing"});

  enter("cloudNineWing");
  EXPECT_TRUE(error());
  EXPECT_FALSE(success());
  EXPECT_EQ(record().money, 3010);
  EXPECT_EQ(used().size(), 1u);
}

TEST_F(Redeem, AFailedSaveShowsNoSuccess) {
  std::ofstream(dataDir / "file") << "in the way";
  world.dataFolder().setPath((dataDir / "file" / "folder").string());  // no folder can be made there
  // The exception leaves before the success line is shown, yet the payment has already reached the
  // menu's money text: 10 + 3000.
  EXPECT_ANY_THROW(enter("cloudNineWing"));
  EXPECT_FALSE(success());
  EXPECT_EQ(ui->moneyText->text(), "$3010");  // held until the next save, as the menu shows
}

TEST_F(Redeem, BothCodesAddUpAndAreKeptInTheOrderRedeemed) {
  enter("cloudNineWing");
  enter("moonlitHarborFog");
  EXPECT_EQ(record().money, 8010);
  EXPECT_EQ(used(), (std::vector<RedeemCodes::Code>{"cloudNineWing", "moonlitHarborFog"}));
  EXPECT_EQ(savedRecord().codes.redeemCode.size(), 2u);
}

TEST_F(Redeem, ACodeUsedInAnEarlierSessionIsRefused) {
  // The null entry stands ahead of the match, so the search has to get past it to find the used
  // code.
  record().codes.redeemCode = {std::nullopt, "moonlitHarborFog"};  // files from elsewhere may hold nulls
  enter("moonlitHarborFog");
  EXPECT_TRUE(error());
  EXPECT_EQ(record().money, 10);
}

TEST_F(Redeem, ReopeningThePanelShowsNeitherLineButKeepsTheText) {
  redeem->EnableRedeemCodePanel();
  enter("nope");
  redeem->DisableRedeemCodePanel();
  EXPECT_FALSE(redeem->redeemCodeInputPanel->activeSelf());
  redeem->EnableRedeemCodePanel();
  EXPECT_TRUE(redeem->redeemCodeInputPanel->activeSelf());
  EXPECT_FALSE(error());
  EXPECT_FALSE(success());
  EXPECT_EQ(redeem->redeemCode->text(), "nope");
}

}  // namespace
