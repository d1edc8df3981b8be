// What the operating system gives the libraries: files written whole and
// replaced atomically, files read whole, folders and drives, the temporary
// folder, the user's decimal symbol and a clock. One POSIX and one Windows
// implementation; nothing else in the project includes a system header.
//
// File names are the host's 8-bit bytes. On Windows they are bytes of the
// system's ANSI code page (code page 1258 on a Vietnamese Windows, where
// TCVN3 bytes in names are common): every call converts them to UTF-16, and
// names read from the file system come back as the same ANSI bytes. On POSIX
// systems the bytes are passed through unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace land::port {

// ---- files ----

enum class FileKind { None, Regular, Directory, Other };  // Other: a device, a pipe, a socket

// What the name is (symbolic links followed).
FileKind kindOf(const std::string &path);

// Reads the whole regular file path into data. Anything else (a folder, a
// device, a pipe: opened without blocking) is refused, and so is a file larger
// than limit bytes. False with the system's reason in error; data is then empty.
bool readFile(const std::string &path, std::string &data, std::string *error = nullptr,
              std::size_t limit = std::size_t(1) << 30);

// Writes data as the whole content of path: into a temporary file in the same
// folder, flushed to the disk, then renamed over path and the folder flushed
// (on Windows the move is written through), so the new file is on the disk
// when this returns. On failure returns
// false with the reason in error, removes the temporary file and leaves any
// earlier file untouched. A device or pipe of that name is written into,
// never replaced.
bool writeFileAtomic(const std::string &path, std::string_view data, std::string *error = nullptr);

// A temporary name in the folder of path, for writers that produce the file
// themselves (SQLite, the workbook writer) before renaming it into place;
// beside a device, a name in the temporary folder.
std::string tempNameBeside(const std::string &path);

// Renames tmp over path, replacing it, and flushes the folder so the rename
// is on the disk (a device or pipe of that name gets tmp's content written
// into it instead). False with the reason, and tmp removed, on failure.
bool replaceFile(const std::string &tmp, const std::string &path, std::string *error = nullptr);

// Renames two finished temporary files over their targets as one change (the
// two files of one save): tmp1 over path1, then tmp2 over path2. A journal
// beside path1 and the earlier files kept aside under fixed names let a save
// that fails, or is cut short at any step (a kill, a power cut), be rolled
// back: by this call on failure, by the next save or settleFilePair of the
// pair otherwise. The pair on disk is then the earlier one or the new one.
// False with the reason, failed naming the target that could not be
// replaced, and both temporaries removed, on failure.
bool replaceFilePair(const std::string &tmp1, const std::string &path1, const std::string &tmp2,
                     const std::string &path2, std::string *error = nullptr, std::string *failed = nullptr);

// Finishes what a pair save cut short left of the pair path1, path2: puts
// the earlier files back when the save had not ended, removes what it kept
// aside when it had. Readers of a pair call it before reading.
void settleFilePair(const std::string &path1, const std::string &path2);

// Flushes a file another writer (SQLite) has written and closed to the disk.
bool flushFile(const std::string &path, std::string *error = nullptr);

// A new temporary file beside path (tempNameBeside) written piece by piece,
// for writers that stream what they make rather than hold it whole: finish()
// flushes it to the disk and closes it, after which name() is ready to be
// renamed into place. One that fails, or is destroyed unfinished, removes
// its file.
class TempFile {
 public:
  TempFile() = default;
  ~TempFile() { discard(); }
  TempFile(const TempFile &) = delete;
  TempFile &operator=(const TempFile &) = delete;
  bool open(const std::string &path, std::string *error = nullptr);
  bool write(std::string_view data, std::string *error = nullptr);
  bool finish(std::string *error = nullptr);
  void discard();  // closes and removes an unfinished file
  const std::string &name() const { return name_; }

 private:
  std::string name_;
  std::intptr_t handle_ = -1;  // the descriptor or handle while open
};

// Writes data into a new temporary file beside path (a TempFile written at
// once) and gives its name in tmp: the first half of writeFileAtomic, for
// writers that replace several files together. False with the reason, and
// nothing left behind, on failure.
inline bool writeTempBeside(const std::string &path, std::string_view data, std::string &tmp,
                            std::string *error = nullptr) {
  TempFile file;
  if (!file.open(path, error) || !file.write(data, error) || !file.finish(error)) return false;
  tmp = file.name();
  return true;
}

// Removes a file; false, with the system's reason in error, when it could not
// be removed (or was not there).
bool removeFile(const std::string &path, std::string *error = nullptr);

// The name as the libraries that take UTF-8 names want it (SQLite, the
// workbook writer): converted from the ANSI code page on Windows, the bytes
// unchanged elsewhere.
std::string utf8Name(const std::string &path);

// The system's text of the last failure of a file call of this thread.
std::string lastErrorText();

// ---- folders and drives ----

struct DirEntry {
  std::string name;  // the entry's name alone, in the host's 8-bit bytes
  bool isDirectory = false;
};

// The entries of a folder ("." and ".." left out), unsorted. False when it
// cannot be listed.
bool listDirectory(const std::string &dir, std::vector<DirEntry> &entries);

// Makes the folder dir (its parent must exist); false when it could not be
// made or was already there.
bool makeDirectory(const std::string &dir);

// The current folder, absolute; "" when it cannot be told.
std::string currentDirectory();

// The absolute, normal form of path (".", ".." and doubled separators
// resolved against the current folder), without a trailing separator except
// at a root.
std::string absolutePath(const std::string &path);

// The root of an absolute path: "C:\" on Windows, "/" elsewhere.
std::string rootOf(const std::string &path);

// The parent folder of path; the root stays the root.
std::string parentOf(const std::string &path);

// The drives the drive box lists: "c:", "d:", ... on Windows (those that
// exist), "/" elsewhere.
std::vector<std::string> drives();

// The name part of path, after its last separator ("/" everywhere, "\\" too
// on Windows); the whole path when it has none.
std::string fileNameOf(const std::string &path);

// The folder separator of the system.
char separator();

// dir and name joined by the system's separator.
std::string joinPath(std::string_view dir, std::string_view name);

// The temporary folder of the user, without a trailing separator.
std::string tempDirectory();

// ---- memory ----

// Memory for large arrays (the segment index): on Linux blocks of 2 MiB and
// more come from the system in huge pages where it offers them; elsewhere,
// and for smaller blocks, from operator new. Throws std::bad_alloc.
void *allocateLarge(std::size_t bytes);
// Gives back a block of allocateLarge with the size it was asked for.
void freeLarge(void *p, std::size_t bytes);

// ---- standard streams ----

// Puts standard output into binary mode, so that what a program writes there
// reaches it byte for byte (Windows' text mode would turn each LF into CR LF).
void binaryStandardOutput();

// ---- locale and clock ----

// The decimal symbol of the user's number format ("." or ",", ...).
std::string userDecimalSymbol();

// The system's ANSI code page, in which file names are passed as bytes
// (1252, 1258, ...); 0 where names are bytes as they stand (POSIX).
int ansiCodePage();

// Milliseconds of a steady clock (never set back).
std::uint64_t steadyMillis();

}  // namespace land::port
