#pragma once

#include "save/SaveFormatError.h"

// A well-formed stream whose root object is not of the requested record type.
class InvalidCastError : public SaveFormatError {
 public:
  using SaveFormatError::SaveFormatError;
};
