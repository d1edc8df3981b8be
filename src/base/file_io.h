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

// The two files of one save (a text pair, a table pair): both are written
// whole before either replaces its file, and should the second not replace
// its file the first is put back, so that the pair on disk is the earlier
// one or the new one. False with the reason in error and the file that could
// not be written in failed.
bool writeFilePair(const std::string &path1, std::string_view data1, const std::string &path2,
                   std::string_view data2, std::string *error = nullptr, std::string *failed = nullptr);
// The second half of a pair save, for writers that produce the temporary
// files themselves (tempNameBeside): renames tmp1 over path1 and tmp2 over
// path2 as one change, as writeFilePair does; both temporaries are gone after.
// A pair save cut short (a kill, a power cut) is rolled back by the next
// save of the pair or by settleFilePair.
bool replaceFilePair(const std::string &tmp1, const std::string &path1, const std::string &tmp2,
                     const std::string &path2, std::string *error = nullptr, std::string *failed = nullptr);

// Puts a pair back as it was when a save of it was cut short, or clears what
// a finished save left; readers of a pair call it first.
void settleFilePair(const std::string &path1, const std::string &path2);

// Whether path names a regular file.
bool fileExists(const std::string &path);

}  // namespace land::base
