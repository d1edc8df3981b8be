// Result strings: the library-owned 8-bit strings that text exports return.
// A returned pointer stays valid until the next export that writes the same
// string. Each shared library has its own copy of these globals.
#pragma once

#include <string_view>

namespace land::frame {

// The main result string: set it and return the pointer the export hands out.
const char *result(std::string_view text);
// Clears the main result string and returns it (an empty result).
const char *emptyResult();
// The current text of the main result string.
std::string_view currentResult();

// landtool's file-list result string (ResultListfile, Travetentungfile), kept
// apart from the main one.
const char *fileListResult(std::string_view text);

// Releases both strings (library unload).
void releaseResults();

}  // namespace land::frame
