// The exports of the built landtool, looked up by name once, plus helpers to
// read the segment index's result lists.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/recorder.h"

namespace tooltest {

using landtest::Lib;

inline std::string str(const char *s) { return s ? s : "<null>"; }

struct Api {
  Lib &lib = landtest::landtool();
  template <class Sig>
  Sig *f(const char *name) { return lib.fn<Sig>(name); }

  // Segment coordinate index
  void (*Qltoado2_CreateForm)(int) = f<void(int)>("Qltoado2_CreateForm");
  void (*Qltoado2_add)(const char *, int, int, int, int, int, int) =
      f<void(const char *, int, int, int, int, int, int)>("Qltoado2_add");
  void (*Qltoado_add)(const char *, int, int, int) = f<void(const char *, int, int, int)>("Qltoado_add");
  void (*Qltoado2_AddIndex)(int) = f<void(int)>("Qltoado2_AddIndex");
  void (*Qltoado2_LocLayer)(int, int) = f<void(int, int)>("Qltoado2_LocLayer");
  int (*Qltoado2_timdtgannhat)(int, int, int *) = f<int(int, int, int *)>("Qltoado2_timdtgannhat");
  int (*Qltoado2_timDTtrungdiem)(int, int) = f<int(int, int)>("Qltoado2_timDTtrungdiem");
  const char *(*QlToado2_TraveHand)(int) = f<const char *(int)>("QlToado2_TraveHand");
  int (*QlToado2_TravePoint)(int, int *, int *) = f<int(int, int *, int *)>("QlToado2_TravePoint");
  const char *(*Qltoado2_kiemtradoanthang)(int, int, int, int) =
      f<const char *(int, int, int, int)>("Qltoado2_kiemtradoanthang");
  int (*Qltoado2_Timdiemconlai)(const char *, int, int, int *, int *) =
      f<int(const char *, int, int, int *, int *)>("Qltoado2_Timdiemconlai");
  int (*Qltoado2_Travedoanthang)(const char *, int *, int *, int *, int *) =
      f<int(const char *, int *, int *, int *, int *)>("Qltoado2_Travedoanthang");
  const char *(*Qltoado2_TraveHandvaTDtheothutu)(int, int *, int *, int *, int *) =
      f<const char *(int, int *, int *, int *, int *)>("Qltoado2_TraveHandvaTDtheothutu");
  int (*Qltoado2_Xoa1Line)(const char *) = f<int(const char *)>("Qltoado2_Xoa1Line");
  int (*Qltoado2_ShowForm)() = f<int()>("Qltoado2_ShowForm");

  // New-map parcel table
  int (*QlBMoi_CreateForm)() = f<int()>("QlBMoi_CreateForm");
  int (*QlBMoi_AcadToDp)(const char *) = f<int(const char *)>("QlBMoi_AcadToDp");
  const char *(*QlBMoi_DpToAcad)() = f<const char *()>("QlBMoi_DpToAcad");
  int (*QlBMoi_ShowForm)() = f<int()>("QlBMoi_ShowForm");

  // The handle result list after a search that returned high.
  std::vector<std::string> handles(int high) {
    std::vector<std::string> out;
    for (int i = 0; i <= high; ++i) out.push_back(str(QlToado2_TraveHand(i)));
    return out;
  }
  // The whole point result list.
  std::vector<std::pair<int, int>> points() {
    std::vector<std::pair<int, int>> out;
    int x = 0, y = 0;
    for (int i = 0; QlToado2_TravePoint(i, &x, &y) != -1; ++i) out.emplace_back(x, y);
    return out;
  }
};

inline Api &api() {
  static Api a;
  return a;
}

}  // namespace tooltest
