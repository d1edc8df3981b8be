// The Windows side of the port layer. Names arrive as bytes of the ANSI code
// page and are converted to UTF-16 for every call; names read back are
// converted to the same code page.
#ifndef _WIN32_WINNT
#define _WIN32_WINNT 0x0601
#endif
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>
#include <fcntl.h>
#include <io.h>

#include "port/port.h"
#include "port/file_pair.h"

#include <atomic>
#include <cstdio>
#include <new>

namespace land::port {
namespace {

// Does the port layer's file, path, memory, locale and clock work through Win32 calls. Content is
// first written to a temporary file in the target's folder, flushed and closed by
// TempFile::finish, and then moved over the target by replaceFile; devices and pipes are written
// directly instead. The handle has to be closed before the move, because TempFile opens it without
// sharing. The code of a failure is kept in this variable, one per thread, from which
// lastErrorText makes its message.
thread_local DWORD g_lastError = 0;

// The first call measures and the second fills. Empty input returns early because the API treats a
// length of 0 as an error. The length is passed explicitly, so s needs no terminator.
std::wstring wide(std::string_view s, UINT codePage = CP_ACP) {
  if (s.empty()) return {};
  int n = MultiByteToWideChar(codePage, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring w(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(codePage, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
  return w;
}

// The reverse of wide, with the same two passes. utf8Name passes CP_UTF8 to get UTF-8 instead of
// the ANSI code page.
std::string narrow(std::wstring_view w, UINT codePage = CP_ACP) {
  if (w.empty()) return {};
  int n = WideCharToMultiByte(codePage, 0, w.data(), static_cast<int>(w.size()), nullptr, 0, nullptr, nullptr);
  std::string s(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(codePage, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
  return s;
}

std::string messageOf(DWORD code) {
  wchar_t *buf = nullptr;
  // The system allocates the buffer, which is why it is released with LocalFree. Inserts are
  // ignored because no arguments are supplied for placeholders in the message.
  DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, code, 0, reinterpret_cast<wchar_t *>(&buf), 0, nullptr);
  std::wstring text = n && buf ? std::wstring(buf, n) : std::wstring();
  if (buf) LocalFree(buf);
  // System messages end in a full stop and a line break: "Access is denied.\r\n" becomes "Access
  // is denied", which fits inside a longer message.
  while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' || text.back() == L'.'))
    text.pop_back();
  if (text.empty()) return "error " + std::to_string(code);
  return narrow(text);
}

// The default argument is evaluated at the call, before messageOf makes system calls of its own.
// Callers must still report before CloseHandle or DeleteFileW, which can change the last error.
bool fail(std::string *error, DWORD code = GetLastError()) {
  g_lastError = code;
  if (error) *error = messageOf(code);
  return false;
}

bool isSeparator(char c) { return c == '\\' || c == '/'; }

std::string folderOf(const std::string &path) {
  std::size_t i = path.find_last_of("\\/");
  // "c:x" names a file in the current folder of drive c, so its folder is "c:" and not ".".
  if (i == std::string::npos) return path.size() >= 2 && path[1] == ':' ? path.substr(0, 2) : ".";
  // Keeps the separator of a root: "c:\\x" gives "c:\\", since "c:" alone would mean the drive's
  // current folder.
  if (i == 0 || (i == 2 && path[1] == ':')) return path.substr(0, i + 1);
  return path.substr(0, i);
}

bool writeAll(HANDLE h, std::string_view data, std::string *error) {
  const char *p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    // WriteFile takes a 32-bit count, so larger data goes out in pieces of at most 1 GiB.
    DWORD chunk = left > (1u << 30) ? (1u << 30) : static_cast<DWORD>(left);
    DWORD written = 0;
    if (!WriteFile(h, p, chunk, &written, nullptr)) return fail(error);
    p += written;
    left -= written;
  }
  return true;
}

bool writeInto(const std::string &path, std::string_view data, std::string *error) {
  HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return fail(error);
  bool ok = writeAll(h, data, error);
  CloseHandle(h);
  return ok;
}

}  // namespace

FileKind kindOf(const std::string &path) {
  if (path.empty()) return FileKind::None;
  std::wstring w = wide(path);
  DWORD attrs = GetFileAttributesW(w.c_str());
  if (attrs == INVALID_FILE_ATTRIBUTES) return FileKind::None;
  if (attrs & FILE_ATTRIBUTE_DIRECTORY) return FileKind::Directory;
  // Asks for attributes alone and shares everything, so the probe gets along with programs that
  // have the file open for reading or writing.
  HANDLE h = CreateFileW(w.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                         nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return FileKind::Regular;  // there, but held without sharing
  // Separates files on disk from consoles, pipes and other devices, which also have names that can
  // be opened.
  DWORD type = GetFileType(h);
  CloseHandle(h);
  return type == FILE_TYPE_DISK ? FileKind::Regular : FileKind::Other;
}

bool readFile(const std::string &path, std::string &data, std::string *error, std::size_t limit) {
  data.clear();
  std::wstring w = wide(path);
  DWORD attrs = GetFileAttributesW(w.c_str());
  // Opening a folder this way would fail with an access error; testing first gives the caller a
  // reason that names the real cause.
  if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY)) return fail(error, ERROR_DIRECTORY);
  HANDLE h = CreateFileW(w.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return fail(error);
  if (GetFileType(h) != FILE_TYPE_DISK) {
    CloseHandle(h);
    return fail(error, ERROR_BAD_FILE_TYPE);
  }
  LARGE_INTEGER size;
  if (!GetFileSizeEx(h, &size)) {
    fail(error);
    CloseHandle(h);
    return false;
  }
  // Tested before reserve, so a file over the limit costs no memory; one of exactly limit bytes
  // passes.
  if (static_cast<unsigned long long>(size.QuadPart) > limit) {
    CloseHandle(h);
    return fail(error, ERROR_FILE_TOO_LARGE);
  }
  data.reserve(static_cast<std::size_t>(size.QuadPart));
  char buf[65536];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(h, buf, sizeof buf, &n, nullptr)) {
      fail(error);
      CloseHandle(h);
      data.clear();
      return false;
    }
    if (n == 0) break;
    // The file may grow after its size was taken, since it is opened with write sharing. The total
    // is therefore tested for each block before it is appended.
    if (data.size() + n > limit) {
      CloseHandle(h);
      data.clear();
      return fail(error, ERROR_FILE_TOO_LARGE);
    }
    data.append(buf, n);
  }
  CloseHandle(h);
  return true;
}

std::string tempNameBeside(const std::string &path) {
  static std::atomic<unsigned> counter{0};
  // A device has no folder to hold a file, so its temporary file goes to the temporary directory;
  // otherwise it shares the target's folder, which keeps the move on one volume.
  std::string dir = kindOf(path) == FileKind::Other ? tempDirectory() : folderOf(path);
  // Never the name of a file already there (one a killed process left).
  for (;;) {
    char suffix[40];
    // Process number and counter are in hexadecimal: process 4660 with counter 7 gives
    // ".~land1234_7.tmp". The counter is atomic, so threads of one process get different names.
    std::snprintf(suffix, sizeof suffix, ".~land%lx_%x.tmp", static_cast<unsigned long>(GetCurrentProcessId()),
                  counter.fetch_add(1));
    std::string name = joinPath(dir, suffix);
    if (GetFileAttributesW(wide(name).c_str()) == INVALID_FILE_ATTRIBUTES) return name;
  }
}

// Consumes tmp: a successful move renames it, while the device copy and a failed move end with its
// deletion.
bool replaceFile(const std::string &tmp, const std::string &path, std::string *error) {
  std::wstring wtmp = wide(tmp);
  if (kindOf(path) == FileKind::Other) {
    std::string data;
    bool ok = readFile(tmp, data, error) && writeInto(path, data, error);
    DeleteFileW(wtmp.c_str());
    return ok;
  }
  if (!detail::renameOver(tmp, path, error)) {
    DeleteFileW(wtmp.c_str());
    return false;
  }
  return true;
}

bool TempFile::open(const std::string &path, std::string *error) {
  // Closes and deletes a file left open by earlier use of the object, so that it is not leaked.
  discard();
  HANDLE h = INVALID_HANDLE_VALUE;
  // A name taken between the choice and the creation is passed over.
  do {
    name_ = tempNameBeside(path);
    // CREATE_NEW refuses a name that exists, and the share mode of 0 keeps other programs from
    // opening the file until it is closed.
    h = CreateFileW(wide(name_).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  } while (h == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS);
  if (h == INVALID_HANDLE_VALUE) return fail(error);
  handle_ = reinterpret_cast<std::intptr_t>(h);
  return true;
}

bool TempFile::write(std::string_view data, std::string *error) {
  if (handle_ == -1) return fail(error, ERROR_INVALID_HANDLE);
  // writeAll has already recorded its error when discard() runs, so the cleanup cannot replace the
  // reason for the failure.
  if (writeAll(reinterpret_cast<HANDLE>(handle_), data, error)) return true;
  discard();
  return false;
}

// On success the closed file stays under name_ for the caller to move into place; on failure it is
// deleted.
bool TempFile::finish(std::string *error) {
  if (handle_ == -1) return fail(error, ERROR_INVALID_HANDLE);
  HANDLE h = reinterpret_cast<HANDLE>(handle_);
  // Marks the object as closed before anything can fail, so a later discard() leaves the handle
  // and the finished file alone.
  handle_ = -1;
  bool ok = FlushFileBuffers(h) || fail(error);
  if (!CloseHandle(h) && ok) ok = fail(error);
  if (!ok) DeleteFileW(wide(name_).c_str());
  return ok;
}

void TempFile::discard() {
  if (handle_ == -1) return;
  CloseHandle(reinterpret_cast<HANDLE>(handle_));
  handle_ = -1;
  DeleteFileW(wide(name_).c_str());
}

bool writeFileAtomic(const std::string &path, std::string_view data, std::string *error) {
  if (path.empty()) return fail(error, ERROR_INVALID_NAME);
  // Writing straight into a device is not atomic; the temporary file and move below serve the
  // other kinds, including a target that does not exist yet.
  if (kindOf(path) == FileKind::Other) return writeInto(path, data, error);
  std::string tmp;
  return writeTempBeside(path, data, tmp, error) && replaceFile(tmp, path, error);
}

namespace detail {

std::string realTarget(const std::string &path) { return path; }

std::string folderPart(const std::string &path) { return folderOf(path); }

bool replaceable(const std::string &target, std::string *error) {
  // A first file that cannot be replaced (read-only, or held open by another
  // program) is refused before anything is kept aside.
  std::wstring w = wide(target);
  DWORD attrs = GetFileAttributesW(w.c_str());
  if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_READONLY)) return fail(error, ERROR_ACCESS_DENIED);
  // Opening with DELETE access asks for the right that a replacement needs, without deleting
  // anything. The target must exist: a missing one fails here as well.
  HANDLE h = CreateFileW(w.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return fail(error);
  CloseHandle(h);
  return true;
}

bool keepAside(const std::string &target, const std::string &aside, std::string *error) {
  std::wstring wt = wide(target), wa = wide(aside);
  // A hard link leaves target in place under both names. Where it cannot be made, as on file
  // systems without hard links, the file is moved, and target has no file until a new one takes
  // the name.
  if (CreateHardLinkW(wa.c_str(), wt.c_str(), nullptr)) return true;
  return MoveFileExW(wt.c_str(), wa.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) || fail(error);
}

unsigned long processId() { return GetCurrentProcessId(); }

bool otherProcessRuns(unsigned long pid) {
  HANDLE h = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(pid));
  // Being denied access proves that the process exists; other errors count as not running.
  if (!h) return GetLastError() == ERROR_ACCESS_DENIED;
  // A process object can outlive its process while handles to it are open, so opening it is not
  // enough. It becomes signaled at exit, and a wait of zero that times out means it still runs.
  bool runs = WaitForSingleObject(h, 0) == WAIT_TIMEOUT;
  CloseHandle(h);
  return runs;
}

// MOVEFILE_WRITE_THROUGH returns once the move is on the disk.
bool syncFolder(const std::string &, std::string *) { return true; }

bool renameOver(const std::string &from, const std::string &to, std::string *error) {
  // A read-only file is never replaced. Windows' own file systems refuse the
  // move with ERROR_ACCESS_DENIED; those that keep the attribute without
  // enforcing it (wine's, some network shares) would replace the file.
  std::wstring wto = wide(to);
  DWORD attrs = GetFileAttributesW(wto.c_str());
  if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_READONLY)) return fail(error, ERROR_ACCESS_DENIED);
  return MoveFileExW(wide(from).c_str(), wto.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) ||
         fail(error);
}

}  // namespace detail

bool flushFile(const std::string &path, std::string *error) {
  // FlushFileBuffers needs a handle opened for writing.
  HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return fail(error);
  bool ok = FlushFileBuffers(h) || fail(error);
  CloseHandle(h);
  return ok;
}

bool removeFile(const std::string &path, std::string *error) {
  return DeleteFileW(wide(path).c_str()) != 0 || fail(error);
}

// Goes through UTF-16, as there is no direct conversion from the ANSI code page to UTF-8.
std::string utf8Name(const std::string &path) { return narrow(wide(path), CP_UTF8); }

std::string lastErrorText() { return messageOf(g_lastError); }

bool makeDirectory(const std::string &dir) { return CreateDirectoryW(wide(dir).c_str(), nullptr) != 0; }

bool listDirectory(const std::string &dir, std::vector<DirEntry> &entries) {
  entries.clear();
  WIN32_FIND_DATAW fd;
  // The search needs a pattern, not just a folder: "c:\\a" becomes "c:\\a\\*", and an empty dir
  // becomes ".\\*".
  HANDLE h = FindFirstFileW(wide(joinPath(dir.empty() ? "." : dir, "*")).c_str(), &fd);
  if (h == INVALID_HANDLE_VALUE) {
    g_lastError = GetLastError();
    return g_lastError == ERROR_FILE_NOT_FOUND;  // an empty drive
  }
  do {
    std::wstring name = fd.cFileName;
    // In a do loop, continue jumps to the condition, so the search still moves on to the next
    // entry.
    if (name == L"." || name == L"..") continue;
    entries.push_back({narrow(name), (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0});
  } while (FindNextFileW(h, &fd));
  FindClose(h);
  return true;
}

std::string currentDirectory() {
  // With no buffer the call returns the size including the terminator; the second call returns the
  // length without it. For "C:\\a" that is 5 and then 4, and resize drops the extra character.
  DWORD n = GetCurrentDirectoryW(0, nullptr);
  if (n == 0) return {};
  std::wstring w(n, L'\0');
  n = GetCurrentDirectoryW(n, w.data());
  w.resize(n);
  return narrow(w);
}

std::string absolutePath(const std::string &path) {
  std::wstring w = wide(path.empty() ? "." : path);
  DWORD n = GetFullPathNameW(w.c_str(), 0, nullptr, nullptr);
  // If the system cannot resolve the name, the caller gets it back unchanged.
  if (n == 0) return path;
  std::wstring full(n, L'\0');
  n = GetFullPathNameW(w.c_str(), n, full.data(), nullptr);
  full.resize(n);
  // Trailing separators are then cut down to the root: "C:\\a\\" becomes "C:\\a", while "C:\\"
  // keeps its separator.
  std::string r = narrow(full);
  while (r.size() > rootOf(r).size() && isSeparator(r.back())) r.pop_back();
  return r;
}

// The result ends in a separator, except for a bare "\\\\server", which is returned whole. "c:x"
// gives "c:\\", and "\\\\server\\share\\a" gives "\\\\server\\share\\". Other names get "\\".
std::string rootOf(const std::string &path) {
  if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2) + "\\";
  if (path.size() >= 2 && isSeparator(path[0]) && isSeparator(path[1])) {
    // A UNC name: the server and share are its root.
    std::size_t server = path.find_first_of("\\/", 2);
    if (server == std::string::npos) return path;
    std::size_t share = path.find_first_of("\\/", server + 1);
    return share == std::string::npos ? path + "\\" : path.substr(0, share + 1);
  }
  return "\\";
}

std::string parentOf(const std::string &path) {
  std::string p = absolutePath(path);
  std::string root = rootOf(p);
  if (p.size() <= root.size()) return root;
  std::size_t i = p.find_last_of("\\/");
  // A separator inside the root does not count: for "C:\\a" the last one is at 2, below the root's
  // size of 3, so the parent is "C:\\" and not "C:".
  if (i == std::string::npos || i < root.size()) return root;
  return p.substr(0, i);
}

std::vector<std::string> drives() {
  std::vector<std::string> r;
  // Bit 0 stands for drive a, bit 1 for b and so on: a mask of 12 gives "c:" and "d:".
  DWORD mask = GetLogicalDrives();
  for (int i = 0; i < 26; ++i)
    if (mask & (1u << i)) r.push_back(std::string(1, static_cast<char>('a' + i)) + ":");
  return r;
}

std::string fileNameOf(const std::string &path) { return path.substr(path.find_last_of("\\/") + 1); }

char separator() { return '\\'; }

std::string joinPath(std::string_view dir, std::string_view name) {
  std::string r(dir);
  // Nothing is put after a bare drive: "c:" and "x" give "c:x", in the drive's current folder,
  // where "c:\\x" would be in its root.
  if (!r.empty() && !isSeparator(r.back()) && !(r.size() == 2 && r[1] == ':')) r += '\\';
  r += name;
  return r;
}

std::string tempDirectory() {
  wchar_t buf[MAX_PATH + 2];
  DWORD n = GetTempPathW(MAX_PATH + 1, buf);
  // Falls back to the root of C: when the call fails. The separator that GetTempPathW leaves at
  // the end is then removed, unless it belongs to a root.
  std::string dir = n ? narrow(std::wstring_view(buf, n)) : std::string("C:\\");
  while (dir.size() > rootOf(dir).size() && isSeparator(dir.back())) dir.pop_back();
  return dir;
}

void *allocateLarge(std::size_t bytes) { return ::operator new(bytes); }

void freeLarge(void *p, std::size_t) { ::operator delete(p); }

std::string userDecimalSymbol() {
  wchar_t buf[8];
  int n = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, buf, 8);
  // The count includes the terminator, so 0 is a failure and 1 an empty symbol; both give the
  // point. For "," it is 2, and one character is converted.
  if (n <= 1) return ".";
  return narrow(std::wstring_view(buf, static_cast<std::size_t>(n - 1)));
}

// In text mode the C runtime writes each "\n" as "\r\n", which would change binary output. Call it
// before anything is printed.
void binaryStandardOutput() { _setmode(_fileno(stdout), _O_BINARY); }

// The code page that CP_ACP stands for, and so the one wide and narrow use by default.
int ansiCodePage() { return static_cast<int>(GetACP()); }

// Counts from system start and ignores changes to the clock. It advances in steps of some 10 to 16
// ms, so short intervals can measure as 0.
std::uint64_t steadyMillis() { return GetTickCount64(); }

}  // namespace land::port
