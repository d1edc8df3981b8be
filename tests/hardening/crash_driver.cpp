// The writers of the libraries, one save a process, for scripts/crash-check.sh:
// it runs a save under strace, kills it before each of its file system calls
// in turn, and looks at what was left.
//
//   crash_driver list                    the writers, one a line: name, kind, earlier-by-driver (0/1)
//                                        (kind: "single" files each on its own, "pair" both or neither,
//                                        or the name of a run's workspace, present only once all is new)
//   crash_driver save <writer> <folder>  the save into the folder; exit 3 when the user was told it failed
//   crash_driver old <writer> <folder>   the earlier files of a writer that makes its own
//   crash_driver settle <writer> <folder> what the next open of a pair does first (a pair only)
//
// Each writer writes under the stem "out" (or its fixed name) in the folder.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "base/file_io.h"
#include "base/vntext.h"
#include "port/port.h"
#include "hardening/writers.h"

namespace fs = std::filesystem;
using landtest::Lib;
using landtest::Recorder;

namespace {

landtest::Landtool &tool() { return landtest::landtool(); }

// The command catalogue's save, with one command of the given name added.
void saveCatalogue(const std::string &file, const char *command) {
  Recorder rec(tool());
  rec.onForm["TFdslenh"] = [command](Lib &l) {
    l.act("TFdslenh.DBNavigator1", "insert");
    l.set("TFdslenh.DBGrid1.SelectedField", "cmd");
    l.set("TFdslenh.DBGrid1.Text", command);
    l.act("TFdslenh.DBNavigator1", "post");
    l.act("TFdslenh.TBsave", "click");
  };
  tool().DslenhShowform(file.c_str());
}

struct CrashWriter {
  landtest::Writer w;
  bool pair = false;
  std::string workspace;  // a run's list of the files it wrote
  // What the library does with the pair before it reads it (or, for a pair
  // it never reads back, the next save of it): empty for single files.
  std::function<void(const std::string &base)> settle = {};
};

CrashWriter single(landtest::Writer w) { return CrashWriter{std::move(w), false, {}, {}}; }

std::vector<CrashWriter> crashWriters() {
  std::vector<CrashWriter> all;
  for (landtest::Writer &w : landtest::writers()) {
    CrashWriter c = single(w);
    const std::string name = w.name;
    if (name == "register text pair") {
      // The libraries never read the text pair: its next save settles it.
      c.pair = true;
      c.settle = [](const std::string &base) { land::base::settleFilePair(base + ".tx1", base + ".tx2"); };
    } else if (name == "register table files") {
      c.pair = true;
      c.settle = [](const std::string &base) {
        landtest::fillRegister();
        Recorder rec(landtest::lib());
        rec.files = {base + ".cd1"};
        landtest::inEditor(rec, [](Lib &l) { l.act("TFqlThua.Openfnhiphan", "click"); });
      };
    } else if (name == "annex workbooks") {
      c.workspace = "out.xlw";
    } else if (name == "line store files") {
      c.pair = true;
      c.settle = [](const std::string &base) {
        Recorder rec(landtest::lib());
        landtest::lib().QlLine_LoadFile((base + ".lne").c_str(), (base + ".dnh").c_str());
      };
    }
    all.push_back(std::move(c));
  }
  // The whole annex run from the editor with its workspace.
  all.push_back(single({"annex run",
                  {},
                  {},
                  landtest::fillRegister,
                  [](Recorder &rec, const std::string &base) {
                    rec.files = {base + ".xlw"};
                    rec.onForm["TFbgbieu"] = [](Lib &l) {
                      landtest::click(l, "TFbgbieu.cb_save");
                      landtest::click(l, "TFbgbieu.Button1");
                    };
                    landtest::inEditor(rec, [](Lib &l) { landtest::click(l, "TFqlThua.Lapbang"); });
                    landtest::lib().act("Excel.Workbooks", "close");
                  }}));
  all.back().workspace = "out.xlw";
  all.push_back(single({"command catalogue",
                  {".cds"},
                  {},
                  [] {},
                  [](Recorder &, const std::string &base) { saveCatalogue(base + ".cds", "LINE"); },
                  [](const std::string &path) { saveCatalogue(path, "CIRCLE"); }}));
  return all;
}

std::string slug(const char *name) {
  std::string s = name;
  for (char &c : s)
    if (c == ' ') c = '-';
  return s;
}

const CrashWriter *find(const std::vector<CrashWriter> &all, const std::string &name) {
  for (const CrashWriter &c : all)
    if (slug(c.w.name) == name) return &c;
  return nullptr;
}

}  // namespace

int main(int argc, char **argv) {
  const std::vector<CrashWriter> all = crashWriters();
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "list") {
    for (const CrashWriter &c : all)
      std::printf("%s %s %d\n", slug(c.w.name).c_str(),
                  c.pair ? "pair" : c.workspace.empty() ? "single" : c.workspace.c_str(), c.w.earlier ? 1 : 0);
    return 0;
  }
  if (argc != 4) {
    std::fprintf(stderr, "usage: crash_driver list | save|old|settle <writer> <folder>\n");
    return 2;
  }
  const CrashWriter *c = find(all, argv[2]);
  if (!c) {
    std::fprintf(stderr, "crash_driver: no writer %s\n", argv[2]);
    return 2;
  }
  const std::string folder = fs::absolute(argv[3]).lexically_normal().string();
  const std::string base = land::port::joinPath(folder, c->w.stem);
  if (mode == "old") {
    for (const std::string &x : c->w.suffixes)
      if (c->w.earlier) c->w.earlier(base + x);
    return 0;
  }
  if (mode == "settle") {
    if (c->settle) c->settle(base);
    return 0;
  }
  if (mode != "save") return 2;
  c->w.fill();
  Recorder rec(landtest::lib());
  c->w.write(rec, base);
  // A failed save names the file after this wording (a catalogue's success
  // message names it too).
  const std::string failed = land::base::toTcvn3("Không ghi được file");
  for (const std::string &m : rec.messages())
    if (m.find(failed) != std::string::npos || m.rfind("Cannot", 0) == 0) {
      std::fprintf(stderr, "crash_driver: %s\n", m.c_str());
      return 3;
    }
  return 0;
}
