#pragma once

#include <ostream>
#include <string>

// `skyraid stage check FILE`: reads the stage file as the game does. Prints every problem on
// out, one a line as FILE:LINE: what is wrong, and returns 1; or a line that sums the stage up,
// and returns 0.
int runStageCheck(const std::string& file, std::ostream& out);
