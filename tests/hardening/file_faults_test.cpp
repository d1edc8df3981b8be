// Every command of landreg that writes a file, against the faults of the file
// system: a name that is a folder, and on Linux a folder that may not be
// written into and a full disk (each with an earlier file of that name) and
// a full device; on Windows an earlier file with the read-only attribute and
// one that another program holds open without sharing. The user is told (a
// message naming the file), the earlier file stays as it was, no temporary
// file is left, and the tables are unchanged.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/vntext.h"
#include "hardening/faults.h"
#include "hardening/register_commands.h"
#include "support/lib.h"
#include "support/recorder.h"

namespace fs = std::filesystem;
using landtest::Lib;
using landtest::Recorder;
using landtest::click;
using landtest::fillRegister;
using landtest::inEditor;
using landtest::snapshot;

namespace {

landtest::Landreg &lib() { return landtest::landreg(); }

void fillBook() {
  lib().QlThuaB_CreateForm();
  auto push = lib().QlThuaB_AcadToDp;
  push("B1\t0\t1\t5\t12\t1\t\t100\t0\t1\tONT\t0\tP1\tQ1\tT1\t0\t");
  push("B2\t0\t1\t5\t12\t2\t\t50\t0\t4\tONT\t0\tP1\tQ1\tT1\t0\t");
}

struct Writer {
  const char *name;
  std::vector<std::string> suffixes;  // the files written for the chosen name
  std::vector<std::string> tables;    // tables that must keep their records
  std::function<void()> fill;         // the data, before each fault
  // The command writing to base (answering its dialogs through rec).
  std::function<void(Recorder &rec, const std::string &base)> write;
  // Makes the earlier file of that name (default: text bytes).
  std::function<void(const std::string &path)> earlier = {};
  const char *stem = "out";  // the name before the suffixes, for writers whose name is fixed
};

std::vector<Writer> writers() {
  return {
      {"register text pair", {".tx1", ".tx2"}, {"TFqlThua.cds1", "TFqlThua.cds_dtto"}, fillRegister,
       [](Recorder &rec, const std::string &base) {
         rec.files = {base};
         inEditor(rec, [](Lib &l) { click(l, "TFqlThua.Saveftext"); });
       }},
      {"register table files", {".cd1", ".cd2"}, {"TFqlThua.cds1", "TFqlThua.cds_dtto"}, fillRegister,
       [](Recorder &rec, const std::string &base) {
         rec.files = {base};
         inEditor(rec, [](Lib &l) { click(l, "TFqlThua.Savefnhiphan"); });
       }},
      {"area summary text", {".cds"}, {"TFqlThua.cds1"}, fillRegister,
       [](Recorder &rec, const std::string &base) {
         rec.files = {base};
         rec.answers = {6};  // replace the earlier file
         inEditor(rec, [](Lib &l) { click(l, "TFqlThua.tonghopdt"); });
       }},
      {"annex workbooks", {"_pl12b.xlsx"}, {"TFqlThua.cds1"}, fillRegister,
       [](Recorder &rec, const std::string &base) { landtest::saveAnnex12b(rec, base + ".xlw"); }},
      {"parcel book table text", {".txt"}, {"TFQlThuaB1.cds_qlthuaB"}, fillBook,
       [](Recorder &rec, const std::string &base) {
         rec.files = {base};
         rec.onForm["TFQlThuaB1"] = [](Lib &l) { click(l, "TFQlThuaB1.mnGhiText"); };
         lib().QlThuaB_ShowForm();
       }},
      {"parcel book area book", {".txt"}, {"TFQlThuaB1.cds_qlthuaB"}, fillBook,
       [](Recorder &rec, const std::string &base) {
         rec.files = {base};
         rec.answers = {7};  // no zero padding
         rec.onForm["TFQlThuaB1"] = [](Lib &l) { click(l, "TFQlThuaB1.mnLapSo"); };
         lib().QlThuaB_ShowForm();
       }},
      {"planning text", {".txt"}, {"TFqhsdd.cds_Qhsdd1"},
       [] {
         lib().Qhsdd_CreateForm();
         lib().Qhsdd_AcadToDp("P1\t1\t100.5\tLUC\tONT\t2020\t");
       },
       [](Recorder &rec, const std::string &base) {
         rec.files = {base};
         rec.onForm["TFqhsdd"] = [](Lib &l) { click(l, "TFqhsdd.mnInText"); };
         lib().Qhsdd_ShowForm();
       }},
      {"line store files", {".lne", ".dnh"}, {"TFQlLine.CDS_QlLine", "TFQlLine.CDS_QlDinh"},
       [] {
         lib().QlLine_Khoidong();
         lib().QlLine_AddLine2p(0, 0, 10, 10, "L1");
       },
       [](Recorder &, const std::string &base) {
         lib().QlLine_SaveFile((base + ".lne").c_str(), (base + ".dnh").c_str());
       }},
      {"reload point table", {".cds"}, {"TFQlDiem.CDS_Diem"},
       [] {
         lib().QlDiem_CreateForm(0);
         lib().QlDiem_Vao1Diem(1, 2, "1", "P1",
                                                                                                0, 0);
       },
       [](Recorder &rec, const std::string &base) {
         rec.files = {base + ".cds"};
         rec.onForm["TFQlDiem"] = [](Lib &l) { click(l, "TFQlDiem.Savebangtoado1"); };
         lib().QlDiem_ShowForm(0);
       }},
      {"reload point text", {".TXT"}, {"TFQlDiem.CDS_Diem"},
       [] {
         lib().QlDiem_CreateForm(0);
         lib().QlDiem_Vao1Diem(1, 2, "1", "P1",
                                                                                                0, 0);
       },
       [](Recorder &rec, const std::string &base) {
         rec.files = {base + ".TXT"};
         rec.onForm["TFQlDiem"] = [](Lib &l) { click(l, "TFQlDiem.Saverafiletext1"); };
         lib().QlDiem_ShowForm(0);
       }},
      {"measurement file", {".DTA"}, {"TFsolieu.cds_sl"},
       [] { lib().Qlsldo_Docsldo("H1", "B\tA\t1\t45.3020\t120.45"); },
       [](Recorder &rec, const std::string &base) {
         rec.files = {base + ".DTA"};
         rec.onForm["TFsolieu"] = [](Lib &l) { click(l, "TFsolieu.Savedulieudo1"); };
         lib().Qlsldo_Showform(1);
       }},
      // The window added stays in the table; only its file fails.
      {"limit window file", {""}, {},
       [] {},
       [](Recorder &, const std::string &base) {
         lib().Ftdgh_show(0, base.c_str());
         lib().Ftdgh_add(0, 0, 10, 10, "w");
       },
       [](const std::string &path) {
         lib().Ftdgh_show(0, path.c_str());
         lib().Ftdgh_add(5, 5, 6, 6, "earlier");
       }},
      {"land type catalog", {".txt"}, {},
       [] {},
       [](Recorder &rec, const std::string &base) {
         rec.files = {base + ".txt"};
         rec.answers = {6};
         rec.onForm["TFloaird"] = [](Lib &l) { click(l, "TFloaird.Save"); };
         int mode = 0, zero = 0;
         double height = 1;
         lib().ShowFormLrd(&mode, &zero, &height, "");
       }},
      {"map frame template", {".mau"}, {"TFKhungbd.cds1"},
       [] { lib().Khungbd_Add("M1\tH1\t1\t1\t1\t2\t3\t4\t5\t6\t7\t8\t9\tnote\t0\t1\t"); },
       [](Recorder &rec, const std::string &base) {
         rec.files = {base + ".mau"};
         rec.answers = {6};
         rec.onForm["TFKhungbd"] = [](Lib &l) { click(l, "TFKhungbd.Tsave1"); };
         int i[10] = {};
         double d[9] = {};
         unsigned char style[150] = {};
         lib().Khungbd_ShowForm(&i[0], &i[1], &i[2], &i[3], &i[4], &i[5], &i[6], &i[7], &i[8],
                                                   &i[9], &d[0], &d[1], &d[2], &d[3], &d[4], &d[5], &d[6], &d[7],
                                                   &d[8], style, "Standard", "CONTINUOUS");
       }},
#ifndef _WIN32
      // Written under its fixed name into the current folder (on Windows into
      // c:\, outside the scratch folder; tests/catalogs gives that name to a
      // folder).
      {"conversion file", {".txt"}, {},
       [] {
         lib().AcadToMF_CreateForm(0);
         lib().AcadToMF_DocLayerAcad(3, "L", "ON");
       },
       [](Recorder &rec, const std::string &base) {
         rec.onForm["TFAcadToMF"] = [](Lib &l) { click(l, "TFAcadToMF.Button3"); };
         const fs::path here = fs::current_path();
         fs::current_path(fs::path(base).parent_path());
         int a = 0, b = 0, c = 0;
         lib().AcadToMF_ShowForm(&a, &b, &c);
         fs::current_path(here);
       },
       {}, "chuyen_acad_Famis"},
#endif
      {"note text", {".txt"}, {},
       [] {
         lib().Addfiletext_Xoa();
         lib().Addfiletext_Vao("mot");
       },
       [](Recorder &rec, const std::string &base) {
         rec.files = {base};
         rec.answers = {6};
         rec.onForm["TFAddfiletext"] = [](Lib &l) { click(l, "TFAddfiletext.TBSave"); };
         lib().Addfiletext_Xem();
       }},
  };
}

enum class Fault { LockedFolder, FullDisk, FullDevice, FolderName, ReadOnlyFile, HeldOpen };

const char *faultName(Fault f) {
  switch (f) {
    case Fault::LockedFolder: return "LockedFolder";
    case Fault::FullDisk: return "FullDisk";
    case Fault::FullDevice: return "FullDevice";
    case Fault::FolderName: return "FolderName";
    case Fault::ReadOnlyFile: return "ReadOnlyFile";
    case Fault::HeldOpen: return "HeldOpen";
  }
  return "";
}

// Faults that keep an earlier file of the name, in a folder of its own.
bool keepsEarlierFile(Fault f) { return f != Fault::FullDevice && f != Fault::FolderName; }

// What holds the earlier files in their fault while the command writes.
struct Holders {
#ifdef _WIN32
  std::vector<std::unique_ptr<landtest::ReadOnlyFile>> readOnly;
  std::vector<std::unique_ptr<landtest::HeldOpen>> held;

  void hold(Fault fault, const std::string &path) {
    if (fault == Fault::ReadOnlyFile) {
      readOnly.push_back(std::make_unique<landtest::ReadOnlyFile>(path));
      EXPECT_TRUE(readOnly.back()->set()) << path;
    } else if (fault == Fault::HeldOpen) {
      held.push_back(std::make_unique<landtest::HeldOpen>(path));
      EXPECT_TRUE(held.back()->held()) << path;
    }
  }
#else
  void hold(Fault, const std::string &) {}
#endif
};

// Runs one writer against one fault and checks what the user and the files see.
void check(const Writer &w, Fault fault) {
  SCOPED_TRACE(std::string(w.name) + ", " + faultName(fault));
  lib().FreeFormBd1();
  landtest::Scratch s("land_faults");
  std::string base;
  std::map<std::string, std::string> before;  // earlier files and their bytes
  Holders holders;
  if (keepsEarlierFile(fault)) {
    base = land::port::joinPath(s.lockedFolder(), w.stem);
    for (const std::string &x : w.suffixes) {
      if (w.earlier) w.earlier(base + x);
      else landtest::spit(base + x, "earlier " + x);
      before[base + x] = landtest::slurp(base + x);
    }
#ifndef _WIN32
    if (fault == Fault::LockedFolder) s.lock();
#endif
  } else {
    base = s.path(w.stem);
    for (const std::string &x : w.suffixes) {
      if (fault == Fault::FolderName) {
        fs::create_directories(base + x);
      } else {
#ifndef _WIN32
        std::string dev = s.fullDevice();
        if (dev == "/dev/full") GTEST_SKIP() << "no device node can be made here";
        fs::rename(dev, base + x);
#endif
      }
    }
  }
  w.fill();
  std::map<std::string, std::string> tables;
  for (const std::string &t : w.tables) tables[t] = snapshot(t);
  {
#ifndef _WIN32
    landtest::NoPermissionOverride asUser;
#endif
    for (const auto &[path, bytes] : before) holders.hold(fault, path);
    Recorder rec(lib());
#ifndef _WIN32
    if (fault == Fault::FullDisk) {
      landtest::NoRoomForFiles full;
      w.write(rec, base);
    } else {
      w.write(rec, base);
    }
#else
    w.write(rec, base);
#endif
    bool told = false;
    for (const std::string &m : rec.messages()) told |= m.find(base) != std::string::npos;
    EXPECT_TRUE(told) << "no message names the file; messages: " << rec.messages().size();
  }
  holders = Holders();
  for (const auto &[path, bytes] : before) EXPECT_EQ(landtest::slurp(path), bytes) << path;
  for (const std::string &x : w.suffixes) {
    if (fault == Fault::FolderName) {
      EXPECT_TRUE(fs::is_directory(base + x));
    }
#ifndef _WIN32
    if (fault == Fault::FullDevice) {
      EXPECT_TRUE(fs::is_character_file(base + x));
    }
#endif
  }
  if (keepsEarlierFile(fault)) {
    EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(base).parent_path()), {}),
              static_cast<long>(w.suffixes.size()));
  }
  for (const auto &[t, snap] : tables) EXPECT_EQ(snapshot(t), snap) << t;
}

class FileFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(FileFaults, EveryWriterTellsTheUserAndKeepsFilesAndTables) {
  for (const Writer &w : writers()) check(w, GetParam());
}

#ifdef _WIN32
INSTANTIATE_TEST_SUITE_P(Faults, FileFaults,
                         ::testing::Values(Fault::ReadOnlyFile, Fault::HeldOpen, Fault::FolderName),
#else
INSTANTIATE_TEST_SUITE_P(Faults, FileFaults,
                         ::testing::Values(Fault::LockedFolder, Fault::FullDisk, Fault::FullDevice,
                                           Fault::FolderName),
#endif
                         [](const auto &info) { return std::string(faultName(info.param)); });

}  // namespace

// On Linux only: Windows limits a whole path to 260 characters (a name that
// long leaves no room for its folder), and its symbolic links need a
// privilege.
#ifndef _WIN32
namespace {

// No temporary file of a writer is left in folder.
bool noTemporaryFiles(const fs::path &folder) {
  for (const auto &e : fs::directory_iterator(folder))
    if (e.path().filename().string().find("~land") != std::string::npos) return false;
  return true;
}

// Every writer under a name as long as a folder allows (249 bytes with its
// longest suffix, which leaves no room for a temporary name that adds to
// it), and through symbolic links (relative ones, into another folder):
// the file is written without a write failure, the link stays a link and its
// target gets the new content.
TEST(FileNames, EveryWriterWritesUnderALongNameAndThroughALink) {
  for (const Writer &w : writers()) {
    SCOPED_TRACE(w.name);
    for (bool link : {false, true}) {
      SCOPED_TRACE(link ? "link" : "long name");
      if (!link && std::string(w.stem) != "out") continue;  // a fixed name
      lib().FreeFormBd1();
      landtest::Scratch s("land_names");
      std::size_t longest = 0;
      for (const std::string &x : w.suffixes) longest = std::max(longest, x.size());
      const std::string stem = link ? std::string(w.stem) : std::string(249 - longest, 'n');
      fs::create_directories(s.dir() / "here");
      fs::create_directories(s.dir() / "real");
      const std::string base = land::port::joinPath((s.dir() / "here").string(), stem);
      std::map<std::string, std::string> earlier;  // target and its bytes
      if (link) {
        for (const std::string &x : w.suffixes) {
          const std::string target = land::port::joinPath((s.dir() / "real").string(), stem + x);
          if (w.earlier) w.earlier(target);
          else landtest::spit(target, "earlier " + x);
          earlier[target] = landtest::slurp(target);
          fs::create_symlink(fs::path("..") / "real" / (stem + x), base + x);
        }
      }
      w.fill();
      Recorder rec(lib());
      w.write(rec, base);
      for (const std::string &m : rec.messages()) EXPECT_EQ(m.find(TV3("Không ghi được file")), std::string::npos) << m;
      for (const std::string &x : w.suffixes) {
        EXPECT_TRUE(fs::is_regular_file(base + x)) << x;
        EXPECT_EQ(fs::is_symlink(base + x), link) << x;
      }
      for (const auto &[target, bytes] : earlier) {
        EXPECT_NE(landtest::slurp(target), bytes) << target;
        EXPECT_FALSE(landtest::slurp(target).empty()) << target;
      }
      EXPECT_TRUE(noTemporaryFiles(s.dir() / "here"));
      EXPECT_TRUE(noTemporaryFiles(s.dir() / "real"));
    }
  }
}

}  // namespace
#endif
