/*
 * Runs the save show and write commands in-process on reference pairs of .bin and .json files and
 * checks the return code, the printed output and the error text. The references are only read;
 * each test puts the files it makes in a folder of its own. JSON is compared after parsing, so
 * spacing does not matter, but with ordered_json the order of keys does. The helpers share one
 * pair of streams, so output from two commands in one test adds up unless it is emptied between
 * them.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "FreshFolder.h"
#include "app/SaveCommand.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

const fs::path kReference = fs::path(SKYRAID_TESTDATA_DIR) / "save";

Json readJson(const fs::path& path) {
  std::ifstream in(path);
  return Json::parse(in);
}

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SaveCommandTest : public testing::Test {
 protected:
  void SetUp() override { dir_ = freshFolder(); }

  int show(const fs::path& file) { return runSaveShow(file.string(), out_, err_); }
  int write(const fs::path& json, const fs::path& save) {
    return runSaveWrite(json.string(), save.string(), out_, err_);
  }

  fs::path dir_;
  std::ostringstream out_;
  std::ostringstream err_;
};

TEST_F(SaveCommandTest, ShowPrintsTheFileAsItsJson) {
  EXPECT_EQ(show(kReference / "p06_shared_string.bin"), 0);
  EXPECT_EQ(Json::parse(out_.str()), readJson(kReference / "p06_shared_string.json"));
  EXPECT_EQ(err_.str(), "");
}

TEST_F(SaveCommandTest, ShowPrintsARedeemCodesRootButSaysItIsNoSave) {
  EXPECT_EQ(show(kReference / "p12_reject_root_redeemcodes.bin"), 1);
  EXPECT_EQ(Json::parse(out_.str()), readJson(kReference / "p12_reject_root_redeemcodes.json"));
  EXPECT_NE(err_.str().find("not a PlayerSaveData"), std::string::npos) << err_.str();
}

TEST_F(SaveCommandTest, ShowOfABrokenFileNamesTheFileAndTheOffset) {
  const std::string bytes = readText(kReference / "p04_three_planes_floats.bin");
  const fs::path broken = dir_ / "broken.bin";
  // The temporary stream closes at the end of this statement, so the cut file is complete on disk
  // before show opens it. The reference must be longer than 300 bytes, or nothing is cut off.
  std::ofstream(broken, std::ios::binary) << bytes.substr(0, 300);
  EXPECT_EQ(show(broken), 1);
  EXPECT_EQ(out_.str(), "");
  EXPECT_NE(err_.str().find(broken.string() + ": stream ends inside"), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("at byte offset"), std::string::npos) << err_.str();
}

TEST_F(SaveCommandTest, WrittenFileShowsAsTheJsonItWasWrittenFrom) {
  const fs::path save = dir_ / "playersavedata.txt";
  EXPECT_EQ(write(kReference / "p11_typical_progress.json", save), 0) << err_.str();
  // Drops whatever write printed, so that the parse below sees the output of show alone.
  out_.str("");
  EXPECT_EQ(show(save), 0) << err_.str();
  EXPECT_EQ(Json::parse(out_.str()), readJson(kReference / "p11_typical_progress.json"));
}

TEST_F(SaveCommandTest, BadJsonWritesNothingAndSaysWhere) {
  const fs::path save = dir_ / "playersavedata.txt";
  std::ofstream(save) << "old";
  Json json = readJson(kReference / "p04_three_planes_floats.json");
  // Two hex digits where eight are required, in the second plane, so the error path must carry
  // index 1.
  json["planeSaveData"][1]["speed"]["bits"] = "0x80";
  const fs::path bad = dir_ / "bad.json";
  std::ofstream(bad) << json.dump();
  EXPECT_EQ(write(bad, save), 1);
  EXPECT_NE(err_.str().find(bad.string() + ": $.planeSaveData[1].speed.bits: expected \"0x\" followed by 8 hex digits"),
            std::string::npos)
      << err_.str();
  // The old content survives only if the JSON is refused before the save is replaced.
  EXPECT_EQ(readText(save), "old");
}

TEST_F(SaveCommandTest, WriteRefusesARootThatIsNoSave) {
  const fs::path save = dir_ / "playersavedata.txt";
  EXPECT_EQ(write(kReference / "p12_reject_root_redeemcodes.json", save), 1);
  EXPECT_NE(err_.str().find("$.root"), std::string::npos) << err_.str();
  EXPECT_FALSE(fs::exists(save));
}

}  // namespace
