#pragma once

#include <string>

// The folder of the code that holds this function (the window, or a
// test program), with its trailing slash: where the program's other parts lie.
std::string folderOfThisCode();

// Loads the module `file` from `folder` once and for all (its code and the
// windows it makes stay to the end) and returns its function `entry`; null
// when the module or the function is not there.
void* moduleEntry(const std::string& folder, const char* file, const char* entry);
