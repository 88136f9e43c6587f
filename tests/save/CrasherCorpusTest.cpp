#include <gtest/gtest.h>

#include <filesystem>

#include "SaveTestSupport.h"
#include "save/SaveDecoder.h"
#include "save/SaveEncoder.h"
#include "save/SaveFormatError.h"

TEST(CrasherCorpus, EveryFuzzerFindIsRefusedCleanlyOrRead) {
  const auto dir = savetest::referenceDir() / "crashers";
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() == ".md") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const auto bytes = savetest::readBytes(entry.path());
    try {
      const SaveContents contents = SaveDecoder::decode(bytes);
      savetest::expectSameContents(contents, SaveDecoder::decode(SaveEncoder::encode(contents)));
    } catch (const SaveFormatError&) {
      // refused with a reason and an offset: what a broken file should get
    }
  }
}
