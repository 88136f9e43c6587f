#include "app/SaveCommand.h"

#include <string_view>
#include <variant>

#include "save/SaveDecoder.h"
#include "save/SaveEncoder.h"
#include "save/DataFile.h"
#include "save/SaveFormatError.h"
#include "save/SaveJson.h"
#include "save/SaveJsonError.h"

int runSaveShow(const std::string& file, std::ostream& out, std::ostream& err) {
  SaveContents contents;
  try {
    contents = SaveDecoder::decode(DataFile::read(file));
  } catch (const SaveFormatError& error) {
    err << file << ": " << error.what() << '\n';
    return 1;
  } catch (const std::exception& error) {
    err << error.what() << '\n';
    return 1;
  }
  out << SaveJson::toJson(contents).dump(2, ' ', true) << '\n';
  // A RedeemCodes root is a well-formed stream, so show prints it like any other, but the
  // game refuses such a file: the status says it is no save.
  if (!std::holds_alternative<PlayerSaveData>(contents.root)) {
    err << file << ": the root is a RedeemCodes, not a PlayerSaveData: the game does not accept this file\n";
    return 1;
  }
  return 0;
}

int runSaveWrite(const std::string& jsonFile, const std::string& saveFile, std::ostream& out, std::ostream& err) {
  try {
    const auto text = DataFile::read(jsonFile);
    const SaveContents contents =
        SaveJson::fromJsonText(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
    // Only a PlayerSaveData root makes a save file the game reads.
    if (!std::holds_alternative<PlayerSaveData>(contents.root)) {
      throw SaveJsonError("$.root", "a save file's root must be \"PlayerSaveData\"");
    }
    const auto bytes = SaveEncoder::encode(contents);
    DataFile::write(saveFile, bytes);
    out << "wrote " << saveFile << " (" << bytes.size() << " bytes)\n";
    return 0;
  } catch (const SaveJsonError& error) {
    err << jsonFile << ": " << error.what() << '\n';
  } catch (const std::exception& error) {
    err << error.what() << '\n';
  }
  return 1;
}
