#pragma once

#include <ostream>
#include <string>

// `skyraid save show FILE`: prints the file's contents as JSON on out. A fault in the file
// goes to err with its byte offset. Returns 0, or 1 if the file is not a usable save.
int runSaveShow(const std::string& file, std::ostream& out, std::ostream& err);

// `skyraid save write JSON FILE`: writes the save file described by the JSON file,
// atomically. A fault in the JSON goes to err with its JSON path, and nothing is written.
// Returns 0 or 1.
int runSaveWrite(const std::string& jsonFile, const std::string& saveFile, std::ostream& out, std::ostream& err);
