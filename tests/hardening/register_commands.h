// The register's commands as the hardening tests drive them through the
// built landreg: a small register, the editor with the user's actions, and
// the annex run that saves annex 12b alone under a chosen name.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "support/lib.h"
#include "support/recorder.h"

namespace landtest {

inline Landreg &registerLib() { return landreg(); }

inline void click(Lib &l, const std::string &path) { EXPECT_EQ(l.act(path.c_str(), "click"), 1) << path; }

// The records of a table as the automation reads them, in view order.
inline std::string snapshot(const std::string &table) {
  Lib &l = registerLib();
  std::string s = l.get((table + ".TotalCount").c_str()) + "|";
  int n = std::atoi(l.get((table + ".RecordCount").c_str()).c_str());
  l.act(table.c_str(), "first");
  for (int i = 0; i < n; ++i, l.act(table.c_str(), "next")) s += l.get((table + ".Line").c_str()) + "\n";
  return s;
}

// A register of two parcels on sheet 3 with its sheet total.
inline void fillRegister() {
  Landreg &l = registerLib();
  l.QlThua_CreateForm("px", "qh", "tt");
  l.QlThua_DocDl1Thua(0, "A1\t0\t0\t3\t1\t250\tT\t\tNguyen\tAn\t\t\t\t\t\t\t0\t\t\t\t\t1\t0\t");
  l.QlThua_DocDl1Thua(0, "A2\t0\t0\t3\t2\t150.5\tLUC\t\tTran\tBinh\t\t\t\t\t\t\t0\t\t\t\t\t0\t0\t");
  l.QlThua_AddDtTo(0, 3, 1000, 400.5);
}

// Runs the editor of the register (table mode) with the user's actions.
inline void inEditor(Recorder &rec, std::function<void(Lib &)> user) {
  rec.onForm["TFqlThua"] = std::move(user);
  int count = 0;
  registerLib().QlThua_ShowForm("", 0, &count);
}

// The annex run from the editor, annex 12b alone, saved as workspace (the
// save dialog's answer); the workbooks are closed after it.
inline void saveAnnex12b(Recorder &rec, const std::string &workspace) {
  rec.files = {workspace};
  rec.onForm["TFbgbieu"] = [](Lib &l) {
    for (const char *b : {"Rb13a1", "Bg12b", "Bg13b", "Bg14", "bg15", "bg15b"})
      l.set((std::string("TFbgbieu.") + b + ".Checked").c_str(), "0");
    l.set("TFbgbieu.Bg12b.Checked", "1");
    click(l, "TFbgbieu.cb_save");
    click(l, "TFbgbieu.Button1");
  };
  inEditor(rec, [](Lib &l) { click(l, "TFqlThua.Lapbang"); });
  registerLib().act("Excel.Workbooks", "close");
}

}  // namespace landtest
