// The pair save: two files replaced as one change, with a journal beside the
// first so that a save cut short at any step (a kill, a power cut) is rolled
// back by the next save or read of the pair.
//
// The steps: the journal (which targets existed) is written; each earlier
// target is kept aside under a fixed name; the two temporaries are renamed
// over their targets; the journal is removed (the save is done); the aside
// names are removed. Settling a pair finds a journal and puts every kept
// file back (a target that did not exist is removed), or finds none and
// removes what was left aside. A journal whose process still runs belongs
// to a save going on (another program saving the same pair): it is left.
#include "port/file_pair.h"
#include "port/port.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace land::port {
namespace {

struct PairNames {
  std::string target1, target2, journal, aside1, aside2;
};

PairNames namesOf(const std::string &path1, const std::string &path2) {
  PairNames n;
  n.target1 = detail::realTarget(path1);
  n.target2 = detail::realTarget(path2);
  // A short name of fixed length from the two targets' names: the same for
  // every save and read of this pair, whatever the length of the names (on
  // Windows whatever their case, as the names themselves).
  std::uint64_t h = 14695981039346656037ull;
  for (char c : fileNameOf(n.target1) + '\n' + fileNameOf(n.target2)) {
#ifdef _WIN32
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
#endif
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  char stem[40];
  std::snprintf(stem, sizeof stem, ".~landpair_%016llx", static_cast<unsigned long long>(h));
  n.journal = joinPath(detail::folderPart(n.target1), std::string(stem) + ".jnl");
  n.aside1 = joinPath(detail::folderPart(n.target1), std::string(stem) + ".1");
  n.aside2 = joinPath(detail::folderPart(n.target2), std::string(stem) + ".2");
  return n;
}

void syncFolders(const PairNames &n) {
  detail::syncFolder(detail::folderPart(n.target1), nullptr);
  if (detail::folderPart(n.target2) != detail::folderPart(n.target1))
    detail::syncFolder(detail::folderPart(n.target2), nullptr);
}

// Puts the pair back as it was before the save the journal belongs to.
void rollBack(const PairNames &n) {
  std::string flags;
  // A journal that cannot be read says nothing: no target is removed.
  if (!readFile(n.journal, flags, nullptr, 64) || flags.size() < 2) flags = "11";
  const std::string *targets[2] = {&n.target1, &n.target2};
  const std::string *asides[2] = {&n.aside1, &n.aside2};
  for (int i = 0; i < 2; ++i) {
    if (kindOf(*asides[i]) == FileKind::Regular) {
      // A hard link of the target itself renames to nothing: removed after.
      detail::renameOver(*asides[i], *targets[i], nullptr);
      removeFile(*asides[i]);
    } else if (flags[static_cast<std::size_t>(i)] == '0' && kindOf(*targets[i]) == FileKind::Regular) {
      removeFile(*targets[i]);
    }
  }
  syncFolders(n);
  removeFile(n.journal);
  detail::syncFolder(detail::folderPart(n.target1), nullptr);
}

// Whether the journal's save is going on in another process of this machine.
bool saveGoingOn(const PairNames &n) {
  std::string text;
  if (!readFile(n.journal, text, nullptr, 64) || text.size() < 4) return false;
  unsigned long pid = std::strtoul(text.c_str() + 3, nullptr, 10);
  return pid != 0 && pid != detail::processId() && detail::otherProcessRuns(pid);
}

void settle(const PairNames &n) {
  if (kindOf(n.journal) == FileKind::Regular) {
    if (!saveGoingOn(n)) rollBack(n);
    return;
  }
  if (kindOf(n.aside1) == FileKind::Regular) removeFile(n.aside1);
  if (kindOf(n.aside2) == FileKind::Regular) removeFile(n.aside2);
}

}  // namespace

void settleFilePair(const std::string &path1, const std::string &path2) {
  if (!path1.empty() && !path2.empty()) settle(namesOf(path1, path2));
}

bool replaceFilePair(const std::string &tmp1, const std::string &path1, const std::string &tmp2,
                     const std::string &path2, std::string *error, std::string *failed) {
  auto failOn = [&](const std::string &path) {
    removeFile(tmp1);
    removeFile(tmp2);
    if (failed) *failed = path;
    return false;
  };
  const PairNames n = namesOf(path1, path2);
  settle(n);
  const FileKind before1 = kindOf(n.target1), before2 = kindOf(n.target2);
  // A device or pipe is written into, not renamed over: nothing to keep aside.
  if (before1 == FileKind::Other || before2 == FileKind::Other) {
    if (!replaceFile(tmp1, path1, error)) return failOn(path1);
    if (!replaceFile(tmp2, path2, error)) return failOn(path2);
    return true;
  }
  if (before1 == FileKind::Regular && !detail::replaceable(n.target1, error)) return failOn(path1);
  const bool had1 = before1 == FileKind::Regular, had2 = before2 == FileKind::Regular;
  // Which targets existed, and the saving process.
  const std::string journal =
      std::string(had1 ? "1" : "0") + (had2 ? "1" : "0") + " " + std::to_string(detail::processId()) + "\n";
  if (!writeFileAtomic(n.journal, journal, error)) return failOn(path1);
  if (had1 && !detail::keepAside(n.target1, n.aside1, error)) {
    rollBack(n);
    return failOn(path1);
  }
  if (had2 && !detail::keepAside(n.target2, n.aside2, error)) {
    rollBack(n);
    return failOn(path2);
  }
  syncFolders(n);
  if (!detail::renameOver(tmp1, n.target1, error)) {
    rollBack(n);
    return failOn(path1);
  }
  if (!detail::renameOver(tmp2, n.target2, error)) {
    rollBack(n);
    return failOn(path2);
  }
  // The save is done when the journal is gone.
  if (!removeFile(n.journal, error) || !detail::syncFolder(detail::folderPart(n.target1), error)) {
    rollBack(n);
    if (failed) *failed = path1;
    return false;
  }
  if (had1) removeFile(n.aside1);
  if (had2) removeFile(n.aside2);
  return true;
}

}  // namespace land::port
