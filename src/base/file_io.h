// Whole-file reading and atomic writing. A file is written to a temporary file
// beside it and renamed over the target, so a failure never leaves a
// half-written file in place of a good one.
#pragma once

#include <string>
#include <string_view>

namespace land::base {

// Reads the whole file into data. False (data empty) when it cannot be read;
// error then holds the system's reason.
bool readFile(const std::string &path, std::string &data, std::string *error = nullptr);

// Writes data as the whole content of path, atomically. On failure returns
// false, sets error to a short reason and leaves any earlier file untouched.
// A device or pipe of that name is written into, never replaced.
bool writeFileAtomic(const std::string &path, std::string_view data, std::string *error = nullptr);

// A temporary name in the folder of path, for writers that produce the file
// themselves (SQLite, the workbook writer) before renaming it into place.
std::string tempNameBeside(const std::string &path);

// Renames tmp over path (replacing it); a device or pipe of that name gets
// tmp's content written into it instead. False, and tmp removed, on failure.
bool replaceFile(const std::string &tmp, const std::string &path, std::string *error = nullptr);

bool fileExists(const std::string &path);

}  // namespace land::base
