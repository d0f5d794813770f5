// Whether the program can reach a display, checked before Qt starts: Qt aborts
// with several lines when the X server is missing, where a user deserves one.
#pragma once

#include <optional>
#include <string>

// The line to print when no display can be reached, or nullopt.
// Looks at Qt's -platform and -display switches and the environment.
std::optional<std::string> AfxDisplayProblem(int argc, char** argv);
