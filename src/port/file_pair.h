// What the pair save (file_pair.cpp) needs from each system's side of the
// port layer. Internal to src/port.
#pragma once

#include <string>

namespace land::port::detail {

// The file a name stands for (symbolic links followed on POSIX).
std::string realTarget(const std::string &path);

// The folder of path ("." for a bare name).
std::string folderPart(const std::string &path);

// Whether target can be replaced; false with the reason when it never will
// (a read-only file on Windows, or one another program holds).
bool replaceable(const std::string &target, std::string *error);

// Keeps the file target reachable under the name aside too: a hard link,
// or where the file system has none, the file itself moved there.
bool keepAside(const std::string &target, const std::string &aside, std::string *error);

// Renames from over to and makes the change durable (the folder synced, or
// the move written through); from is left where it was on failure.
bool renameOver(const std::string &from, const std::string &to, std::string *error);

// Makes the entries of the folder durable (renames, creations, removals).
bool syncFolder(const std::string &dir, std::string *error);

// This process's number, and whether another process of that number runs on
// this machine.
unsigned long processId();
bool otherProcessRuns(unsigned long pid);

}  // namespace land::port::detail
