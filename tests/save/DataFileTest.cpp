/*
 * Puts real files in a folder and checks what SaveManager and DataFile do to them when they write,
 * read, set aside or clear them. A save goes through the name tempPathFor gives before it takes
 * the target's place, so a failure on the way leaves the old bytes. The tests plant something on
 * the target or the temp name, run one operation, then compare bytes, entry types and the sorted
 * folder listing. Refusals are caught as exceptions, with the error code and message compared
 * where callers can tell cases apart by them.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <fmt/format.h>

#include "FileSizeLimit.h"
#include "FreshFolder.h"
#include "SaveTestSupport.h"
#include "save/DataFile.h"
#include "save/SaveFormatError.h"
#include "save/SaveManager.h"

namespace fs = std::filesystem;
using savetest::readBytes;
using savetest::writeBytes;

namespace {

class DataFileTest : public testing::Test {
 protected:
  // Must run before path(), filesInDir() or outside() is used, since all three build on dir_.
  // googletest makes a new fixture for each test, so the member is set anew each time.
  void SetUp() override { dir_ = freshFolder(); }

  std::string path(const std::string& name = "playersavedata.txt") const { return (dir_ / name).string(); }

  // A save already on disk, as the game left it last time.
  std::vector<std::uint8_t> oldSave() {
    // Has money but no plane list, so it cannot be mistaken for bigRecord(), which has three
    // planes. The bytes are read back from disk to give tests an exact before-image.
    PlayerSaveData old;
    old.money = 1234;
    SaveManager::WriteToBinaryFile(path(), old);
    return readBytes(path());
  }

  // The three planes serve two ends: a count that proves which record was read back, and enough
  // data to run into the size limit of 100 in the full disk test.
  static PlayerSaveData bigRecord() {
    PlayerSaveData record;
    record.planeSaveData.emplace(3);
    record.codes.redeemCode = {"moonlitHarborFog", "cloudNineWing"};
    return record;
  }

  // Sorted because directory_iterator gives entries in no set order. Links are listed by their own
  // name and not followed, so a dangling one still counts as an entry.
  std::vector<std::string> filesInDir() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  // A folder beside the test's, standing for anywhere outside the data folder.
  fs::path outside() const {
    // A sibling and not a subfolder, so filesInDir() does not list it: a dir_ of "run" would give
    // "run-outside". An existing folder is no error, so a test may call this repeatedly.
    const fs::path folder = dir_.string() + "-outside";
    fs::create_directories(folder);
    return folder;
  }

  fs::path dir_;
};

// The listing is compared whole, so a leftover under any name fails the test, not just one under
// the expected temp name.
TEST_F(DataFileTest, WriteReplacesTheFileAndLeavesNoTempFile) {
  oldSave();
  SaveManager::WriteToBinaryFile(path(), bigRecord());
  EXPECT_EQ(SaveManager::ReadFromBinaryFile<PlayerSaveData>(path()).planeSaveData->size(), 3u);
  EXPECT_EQ(filesInDir(), std::vector<std::string>{"playersavedata.txt"});
}

// Whatever squats on the temp name is never written through nor removed: a link planted
// there must not make the save overwrite a file elsewhere.
TEST_F(DataFileTest, WriteRefusesATempNameThatIsNotARegularFileAndKeepsEverything) {
  // plant gets the temp path and a bystander file. Only the first case points at the bystander,
  // but its bytes are checked in all four.
  const struct {
    const char* what;
    void (*plant)(const fs::path& temp, const fs::path& elsewhere);
  } cases[] = {
      {"a link to a file elsewhere", [](const fs::path& t, const fs::path& e) { fs::create_symlink(e, t); }},
      {"a link to nowhere", [](const fs::path& t, const fs::path&) { fs::create_symlink("missing", t); }},
      {"a folder", [](const fs::path& t, const fs::path&) { fs::create_directory(t); }},
      {"a pipe", [](const fs::path& t, const fs::path&) { ASSERT_EQ(::mkfifo(t.c_str(), 0600), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Rewritten on each pass through the same temp name, which works only because the pass before
    // removed what it had planted.
    const auto before = oldSave();
    // The name can be asked for before the write because it follows from the target path alone;
    // planting on it relies on that.
    const fs::path temp = DataFile::tempPathFor(path());
    const fs::path elsewhere = path("elsewhere.txt");
    writeBytes(elsewhere, {1, 2, 3});
    c.plant(temp, elsewhere);
    EXPECT_THROW(SaveManager::WriteToBinaryFile(path(), bigRecord()), std::system_error);
    EXPECT_EQ(readBytes(path()), before);
    EXPECT_EQ(readBytes(elsewhere), (std::vector<std::uint8_t>{1, 2, 3}));
    // symlink_status looks at the entry itself. A plain exists() follows links and would report
    // the link to nowhere as absent even though it was left in place.
    EXPECT_TRUE(fs::exists(fs::symlink_status(temp)));
    fs::remove(temp);
  }
}

TEST_F(DataFileTest, AStaleTempFileFromAnInterruptedSaveIsReplaced) {
  oldSave();
  // The counterpart of the refusals above: a regular file on the temp name is taken for a leftover
  // and must not block saving, or one interrupted save would stop later ones.
  writeBytes(DataFile::tempPathFor(path()), {9, 9, 9});
  SaveManager::WriteToBinaryFile(path(), bigRecord());
  EXPECT_EQ(SaveManager::ReadFromBinaryFile<PlayerSaveData>(path()).planeSaveData->size(), 3u);
  EXPECT_EQ(filesInDir(), std::vector<std::string>{"playersavedata.txt"});
}

// Nothing but a regular file is replaced: a link is never written through, whether it leads
// out of the folder or nowhere, and is left as it was, as is whatever else squats on the name.
TEST_F(DataFileTest, WriteRefusesToReplaceWhatIsNotARegularFileAndLeavesItAsItIs) {
  const struct {
    const char* what;
    const char* kind;
    void (*make)(const fs::path& at, const fs::path& elsewhere);
  } cases[] = {
      {"a pipe", "a named pipe", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
      {"a folder", "a folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
      {"a link out of the folder", "a symbolic link",
       [](const fs::path& at, const fs::path& elsewhere) { fs::create_symlink(elsewhere, at); }},
      {"a link to nowhere", "a symbolic link",
       [](const fs::path& at, const fs::path&) { fs::create_symlink("missing", at); }},
  };
  // Kept out of dir_ so that the listing below can demand "target" alone, which also shows that a
  // refused write leaves no temp file.
  const fs::path elsewhere = outside() / "victim.txt";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(elsewhere, {1, 2, 3});
    const fs::path target = path("target");
    c.make(target, elsewhere);
    // Taken without following links, so a link that had been swapped for a regular file would show
    // up as a changed type.
    const fs::file_type before = fs::symlink_status(target).type();
    try {
      SaveManager::WriteToBinaryFile(target.string(), bigRecord());
      // FAIL returns from the whole test function, so a write that goes through also skips the
      // remaining cases.
      FAIL() << "the write went through";
    } catch (const std::system_error& error) {
      // The code tells a caller that the target was refused for its type; the text adds which
      // type. For a write a link is named as a link, whatever it leads to.
      EXPECT_EQ(error.code(), DataFile::notRegularFile());
      EXPECT_EQ(std::string(error.what()),
                fmt::format("cannot replace {} ({}): not a regular file", target.string(), c.kind));
    }
    EXPECT_EQ(fs::symlink_status(target).type(), before);
    EXPECT_EQ(readBytes(elsewhere), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_EQ(filesInDir(), std::vector<std::string>{"target"});
    fs::remove(target);
  }
}

TEST_F(DataFileTest, WriteCutShortByAFullDiskKeepsTheOldFileAndRemovesTheTemp) {
  const auto before = oldSave();
  {
    // Set only after the old save is on disk and lifted at the end of the block, before the
    // checks. It makes the write fail partway, so the error is file_too_large and not the no-space
    // error of a disk that is really full.
    const FileSizeLimit limit(100);
    try {
      SaveManager::WriteToBinaryFile(path(), bigRecord());
      FAIL() << "the write went through";
    } catch (const std::system_error& error) {
      EXPECT_EQ(error.code(), std::errc::file_too_large);
      // The message names the temp path, not the save, because that is the file being written when
      // the limit strikes.
      EXPECT_NE(std::string(error.what()).find(DataFile::tempPathFor(path())), std::string::npos) << error.what();
    }
  }
  EXPECT_EQ(readBytes(path()), before);
  EXPECT_EQ(filesInDir(), std::vector<std::string>{"playersavedata.txt"});
}

// The path in the message matters because the error code alone does not say which file was
// missing.
TEST_F(DataFileTest, ReadOfAMissingFileNamesIt) {
  try {
    SaveManager::ReadFromBinaryFile<PlayerSaveData>(path());
    FAIL() << "read a missing file";
  } catch (const std::system_error& error) {
    EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
    EXPECT_NE(std::string(error.what()).find(path()), std::string::npos) << error.what();
  }
}

TEST_F(DataFileTest, ReadRefusesAFileFarTooLargeForASave) {
  { std::ofstream(path()).put('x'); }
  // resize_file needs an existing file, hence the single byte written and closed first. The size
  // is one past the limit, the smallest that has to be refused.
  fs::resize_file(path(), DataFile::kMaxSize + 1);  // sparse: no real disk use
  EXPECT_THROW(DataFile::read(path()), SaveFormatError);
}

// A pipe with no writer, a folder, a device: refused at once with what it is, never waited on.
TEST_F(DataFileTest, ReadRefusesWhatIsNotARegularFileWithoutWaitingOnIt) {
  // Reading follows links, so the last case is reported as the device it leads to, while a write
  // names the link itself.
  const struct {
    const char* what;
    const char* kind;
    void (*make)(const fs::path& at);
  } cases[] = {
      {"a pipe", "a named pipe", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
      {"a folder", "a folder", [](const fs::path& at) { fs::create_directory(at); }},
      {"a link to a device", "a device", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make(path());
    try {
      DataFile::read(path());
      FAIL() << "read it";
    } catch (const std::system_error& error) {
      EXPECT_EQ(error.code(), DataFile::notRegularFile());
      EXPECT_EQ(std::string(error.what()), fmt::format("cannot read {} ({}): not a regular file", path(), c.kind));
    }
    // Removes the link and not what it leads to, so /dev/zero is untouched and the name is free
    // for the next case.
    fs::remove(path());
  }
}

TEST_F(DataFileTest, ReadFollowsALinkToARegularFile) {
  writeBytes(path("real"), {4, 5});
  // The relative target is resolved from the link's own folder, so "real" means the file written
  // beside it.
  fs::create_symlink("real", path());
  EXPECT_EQ(DataFile::read(path()), (std::vector<std::uint8_t>{4, 5}));
}

TEST_F(DataFileTest, KeepAsideRenamesWithoutEverReplacingAKeptCopy) {
  // The names expected in turn: the bare suffix first, then a number from 1 up once that is taken.
  const std::vector<std::string> kept{path() + ".corrupt", path() + ".corrupt.1", path() + ".corrupt.2"};
  for (std::size_t i = 0; i < kept.size(); ++i) {
    writeBytes(path(), {static_cast<std::uint8_t>(i)});
    EXPECT_EQ(SaveManager::KeepAside(path()), kept[i]);
    EXPECT_FALSE(fs::exists(path()));
  }
  // Read only after all three renames, so a later one that had overwritten an earlier copy would
  // show as a wrong byte.
  for (std::size_t i = 0; i < kept.size(); ++i)
    EXPECT_EQ(readBytes(kept[i]), std::vector<std::uint8_t>{static_cast<std::uint8_t>(i)});
  // The last rename left nothing at path(), and setting aside a missing file is an error, not a
  // silent success.
  EXPECT_THROW(SaveManager::KeepAside(path()), std::system_error);
  writeBytes(path(), {7});
  // Numbering is per suffix: the three .corrupt copies do not push the first .old copy to a
  // number.
  EXPECT_EQ(DataFile::keepAside(path(), ".old"), path() + ".old");
}

// Each copy gets a name of its own; none replaces one written before, nor what squats on a name.
TEST_F(DataFileTest, WriteNewNeverReplacesAnything) {
  // A dangling link looks free to a check that follows links, yet the name is taken and has to be
  // skipped.
  fs::create_symlink("missing", path() + ".1");
  for (std::uint8_t i = 0; i < 3; ++i) {
    const std::string name = DataFile::writeNew(path(), std::vector<std::uint8_t>{i});
    // Copy 0 gets the plain path; copy 1 finds .1 held by the link and gets .2; copy 2 gets .3.
    // Adding 1 to the byte makes it an int, so it is printed as a number and not as a character.
    EXPECT_EQ(name, i == 0 ? path() : fmt::format("{}.{}", path(), i + 1));
  }
  EXPECT_EQ(readBytes(path()), std::vector<std::uint8_t>{0});
  EXPECT_TRUE(fs::is_symlink(path() + ".1"));
  EXPECT_EQ(readBytes(path() + ".2"), std::vector<std::uint8_t>{1});
  EXPECT_EQ(readBytes(path() + ".3"), std::vector<std::uint8_t>{2});
  // The three copies and the planted link.
  EXPECT_EQ(filesInDir().size(), 4u);  // no temp file left
}

// Only regular files of the names asked for go; a link under such a name, and a folder reached
// through a link, are left.
TEST_F(DataFileTest, RemoveStaleTempsRemovesOnlyRegularFilesOfOurNames) {
  const auto ours = [](const std::string& name) { return name.ends_with(".tmp"); };
  writeBytes(path("a.tmp"), {1});
  writeBytes(path("b.txt"), {1});
  fs::create_directory(path("folder.tmp"));
  writeBytes(outside() / "victim.tmp", {1});
  fs::create_symlink(outside() / "victim.tmp", path("link.tmp"));
  fs::create_symlink(outside(), path("linked"));
  // Of the three names ending in .tmp only a.tmp is a regular file. The result gives full paths,
  // not bare names.
  EXPECT_EQ(DataFile::removeStaleTemps(dir_.string(), ours), std::vector<std::string>{path("a.tmp")});
  // The folder behind this link holds victim.tmp, which matches, so an empty result shows the link
  // was not entered. A missing folder likewise gives an empty list and no exception.
  EXPECT_TRUE(DataFile::removeStaleTemps(path("linked"), ours).empty());
  EXPECT_TRUE(DataFile::removeStaleTemps(path("missing"), ours).empty());
  EXPECT_EQ(filesInDir(), (std::vector<std::string>{"b.txt", "folder.tmp", "link.tmp", "linked"}));
  EXPECT_TRUE(fs::exists(outside() / "victim.tmp"));
}

}  // namespace
