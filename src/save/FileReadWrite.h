#pragma once

#include "save/SaveManager.h"

// The second name under which the save operations are known; one implementation serves both.
using FileReadWrite = SaveManager;
