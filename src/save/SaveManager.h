#pragma once

#include <concepts>
#include <string>

#include "save/PlayerSaveData.h"
#include "save/RedeemCodes.h"
#include "save/SaveDecoder.h"
#include "save/SaveEncoder.h"
#include "save/DataFile.h"

template <class T>
concept SaveRecord = std::same_as<T, PlayerSaveData> || std::same_as<T, RedeemCodes>;

// The two save file operations. Writing replaces the file atomically; reading takes the
// whole file into memory and refuses anything that is not a well-formed stream rooted at a
// T. Every failure is an exception: std::system_error from the file system,
// SaveFormatError (with the byte offset) from the stream, InvalidCastError for a wrong root.
class SaveManager {
 public:
  template <SaveRecord T>
  static void WriteToBinaryFile(const std::string& filePath, const T& objectToWrite) {
    DataFile::write(filePath, SaveEncoder::encode(objectToWrite));
  }

  template <SaveRecord T>
  static T ReadFromBinaryFile(const std::string& filePath) {
    return SaveDecoder::decodeAs<T>(DataFile::read(filePath));
  }

  // For a file ReadFromBinaryFile refused: moves it aside (see DataFile::keepAside) so that
  // the next save does not overwrite it, and returns where it went.
  static std::string KeepAside(const std::string& filePath) { return DataFile::keepAside(filePath); }
};
