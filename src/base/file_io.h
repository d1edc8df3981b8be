// Whole-file reading and atomic writing for the subsystems. A file is written
// to a temporary file beside it and renamed over the target, so a failure
// never leaves a half-written file in place of a good one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace land::base {

// The largest file the text readers take: far beyond any real catalog or
// import, so a device or a wrong file never makes the reader allocate its size.
constexpr std::size_t kMaxTextFile = std::size_t(256) << 20;

// Reads the whole regular file into data. False (data empty, the system's
// reason in error) when it cannot be read: missing, a folder, a device or a
// pipe, or larger than kMaxTextFile.
bool readFile(const std::string &path, std::string &data, std::string *error = nullptr);

// Writes data as the whole content of path, atomically. On failure returns
// false, sets error to a short reason and leaves any earlier file untouched.
// A device or pipe of that name is written into, never replaced; a symbolic
// link keeps pointing at its target, which is replaced.
bool writeFileAtomic(const std::string &path, std::string_view data, std::string *error = nullptr);

// A temporary name in the folder of path, for writers that produce the file
// themselves (SQLite, the workbook writer) before renaming it into place.
std::string tempNameBeside(const std::string &path);

// Renames tmp over path (replacing it); a device or pipe of that name gets
// tmp's content written into it instead. False, and tmp removed, on failure.
bool replaceFile(const std::string &tmp, const std::string &path, std::string *error = nullptr);

// Whether path names a regular file.
bool fileExists(const std::string &path);

}  // namespace land::base
