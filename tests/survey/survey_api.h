// The survey exports of the built landreg, looked up by name once, plus small
// helpers for the tests of this folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/recorder.h"

namespace surveytest {

using landtest::Lib;

inline std::string str(const char *s) { return s ? s : "<null>"; }

struct Api {
  Lib &lib = landtest::landreg();
  template <class Sig>
  Sig *f(const char *name) { return lib.fn<Sig>(name); }

  void (*FreeFormBd1)() = f<void()>("FreeFormBd1");

  // Point store
  void (*QlPoint_Khoidong)() = f<void()>("QlPoint_Khoidong");
  int (*QlPoint_AddPoint)(const char *, const char *, double, double) =
      f<int(const char *, const char *, double, double)>("QlPoint_AddPoint");
  void (*QlPoint_TaoIndex)() = f<void()>("QlPoint_TaoIndex");
  int (*QlPoint_KhuPointtrung)() = f<int()>("QlPoint_KhuPointtrung");
  int (*QlPoint_ShowForm)() = f<int()>("QlPoint_ShowForm");
  const char *(*QlPoint_Next)(int, double *, double *) = f<const char *(int, double *, double *)>("QlPoint_Next");
  int (*QlPoint_ShToTd)(const char *, double *, double *) = f<int(const char *, double *, double *)>("QlPoint_ShToTd");
  int (*QlPoint_TimTd)(double, double) = f<int(double, double)>("QlPoint_TimTd");
  int (*QlPoint_TimSh)(const char *) = f<int(const char *)>("QlPoint_TimSh");
  const char *(*QlPoint_SohieuvaHand)(int) = f<const char *(int)>("QlPoint_SohieuvaHand");
  int (*QlPoint_XoaTheoShVaHand)(int, const char *) = f<int(int, const char *)>("QlPoint_XoaTheoShVaHand");
  void (*QlPoint_XoaDiem)() = f<void()>("QlPoint_XoaDiem");
  int (*QlPoint_KiemtraXoa)() = f<int()>("QlPoint_KiemtraXoa");
  void (*QlPoint_XoahetPoint)() = f<void()>("QlPoint_XoahetPoint");
  void (*QlPoint_Qltdbatky_Khoidong)() = f<void()>("QlPoint_Qltdbatky_Khoidong");
  int (*QlPoint_Qltdbatky_Tim)(int, int, int) = f<int(int, int, int)>("QlPoint_Qltdbatky_Tim");
  int (*QlPoint_Qltdbatky_Them)(int, int, int) = f<int(int, int, int)>("QlPoint_Qltdbatky_Them");

  // Line store
  void (*QlLine_Khoidong)() = f<void()>("QlLine_Khoidong");
  void (*QlLine_Xoahet)() = f<void()>("QlLine_Xoahet");
  int (*QlLine_ShowForm)() = f<int()>("QlLine_ShowForm");
  void (*QlLine_AddLine2p)(double, double, double, double, const char *) =
      f<void(double, double, double, double, const char *)>("QlLine_AddLine2p");
  int (*QlLine_KtCnLine)(double, double, double, double, const char *) =
      f<int(double, double, double, double, const char *)>("QlLine_KtCnLine");
  int (*QlLine_Xoa1Line)(const char *) = f<int(const char *)>("QlLine_Xoa1Line");
  int (*QlLine_GetSize)() = f<int()>("QlLine_GetSize");
  int (*QlLine_TdToVitri)(double, double) = f<int(double, double)>("QlLine_TdToVitri");
  const char *(*QlLine_VitriToNHand)(int) = f<const char *(int)>("QlLine_VitriToNHand");
  const char *(*QlLine_TdToNHand)(double, double) = f<const char *(double, double)>("QlLine_TdToNHand");
  const char *(*QlLine_CodeHandToNHand)(const char *, int) = f<const char *(const char *, int)>("QlLine_CodeHandToNHand");
  int (*QlLine_VtCoMayHand)(int) = f<int(int)>("QlLine_VtCoMayHand");
  int (*QlLine_TdCoMayHand)(double, double) = f<int(double, double)>("QlLine_TdCoMayHand");
  const char *(*QlLine_XYvaHandNext)(int, double *, double *) =
      f<const char *(int, double *, double *)>("QlLine_XYvaHandNext");
  int (*QlLine_TimTdCo1Hand)(int, double *, double *) = f<int(int, double *, double *)>("QlLine_TimTdCo1Hand");
  int (*QlLine_SoTdCo1Hand)() = f<int()>("QlLine_SoTdCo1Hand");
  const char *(*QlLine_Khukhoangho)(int, int, double, double *, double *) =
      f<const char *(int, int, double, double *, double *)>("QlLine_Khukhoangho");
  void (*QlLine_SaveFile)(const char *, const char *) = f<void(const char *, const char *)>("QlLine_SaveFile");
  void (*QlLine_LoadFile)(const char *, const char *) = f<void(const char *, const char *)>("QlLine_LoadFile");

  // Region sides, limit windows
  void (*Taovung1_set)() = f<void()>("Taovung1_set");
  void (*Taovung1_Add)(const char *, int) = f<void(const char *, int)>("Taovung1_Add");
  int (*Taovung1_HandToDem)(const char *) = f<int(const char *)>("Taovung1_HandToDem");
  const char *(*Taovung1_ResultDem0)(int *) = f<const char *(int *)>("Taovung1_ResultDem0");
  void (*Ftdgh_show)(int, const char *) = f<void(int, const char *)>("Ftdgh_show");
  void (*Ftdgh_add)(double, double, double, double, const char *) =
      f<void(double, double, double, double, const char *)>("Ftdgh_add");
  int (*Ftdgh_kt)(double, double) = f<int(double, double)>("Ftdgh_kt");

  // Point reload
  int (*QlDiem_CreateForm)(int) = f<int(int)>("QlDiem_CreateForm");
  int (*QlDiem_ShowForm)(int) = f<int(int)>("QlDiem_ShowForm");
  void (*QlDiem_Baoloi)(const char *) = f<void(const char *)>("QlDiem_Baoloi");
  int (*QlDiem_Vao1Line)(double, double, const char *) = f<int(double, double, const char *)>("QlDiem_Vao1Line");
  const char *(*QlDiem_Vao1Diem)(double, double, const char *, const char *, int, int) =
      f<const char *(double, double, const char *, const char *, int, int)>("QlDiem_Vao1Diem");
  void (*QlDiem_VaoCanh1)(double, const char *) = f<void(double, const char *)>("QlDiem_VaoCanh1");
  int (*QlDiem_VaoCanh2)(double, const char *) = f<int(double, const char *)>("QlDiem_VaoCanh2");
  const char *(*QlDiem_VaoCanh2new)(double, int, int) = f<const char *(double, int, int)>("QlDiem_VaoCanh2new");
  void (*QlDiem_Vaodiemdh)(const char *, int) = f<void(const char *, int)>("QlDiem_Vaodiemdh");
  int (*QlDiem_ShToXY)(double *, double *, const char *, int) =
      f<int(double *, double *, const char *, int)>("QlDiem_ShToXY");
  const char *(*QlDiem_ShToHand)(const char *) = f<const char *(const char *)>("QlDiem_ShToHand");
  const char *(*QlDiem_ToadoToHand)(double, double, int) = f<const char *(double, double, int)>("QlDiem_ToadoToHand");
  int (*QlDiem_TuX1Y1TimX2Y2)(double, double, double *, double *) =
      f<int(double, double, double *, double *)>("QlDiem_TuX1Y1TimX2Y2");
  int (*QlDiem_DinhCoDiem)(double *, double *, int) = f<int(double *, double *, int)>("QlDiem_DinhCoDiem");
  const char *(*QlDiem_TimLineChungDiem)(double, double) = f<const char *(double, double)>("QlDiem_TimLineChungDiem");
  const char *(*QlDiem_Lay2Diem)(double *, double *, double *, double *, int, int) =
      f<const char *(double *, double *, double *, double *, int, int)>("QlDiem_Lay2Diem");
  double (*QlDiem_SaisoCanhMax)() = f<double()>("QlDiem_SaisoCanhMax");
  int (*QlDiem_KTralinetrung)(int, double, double, double, double) =
      f<int(int, double, double, double, double)>("QlDiem_KTralinetrung");
  const char *(*QlDiem_LayHandDiemdh)(int) = f<const char *(int)>("QlDiem_LayHandDiemdh");
  const char *(*QlDiem_HandDiemdhNext)(int) = f<const char *(int)>("QlDiem_HandDiemdhNext");

  // Height points
  void (*Qlcaodo1_CreateForm)(int) = f<void(int)>("Qlcaodo1_CreateForm");
  int (*Qlcaodo1_Vao1diem)(double, double, double, const char *) =
      f<int(double, double, double, const char *)>("Qlcaodo1_Vao1diem");
  int (*Qlcaodo1_ShowForm)() = f<int()>("Qlcaodo1_ShowForm");
  const char *(*Qlcaodo1_TraveHand)() = f<const char *()>("Qlcaodo1_TraveHand");

  // Survey measurement data
  int (*Qlsldo_Showform)(int) = f<int(int)>("Qlsldo_Showform");
  void (*Qlsldo_Docsldo)(const char *, const char *) = f<void(const char *, const char *)>("Qlsldo_Docsldo");
  void (*Qlsldo_Docgoccanhphan)(const char *, double, double) =
      f<void(const char *, double, double)>("Qlsldo_Docgoccanhphan");
  const char *(*Qlsldo_travehand)(int) = f<const char *(int)>("Qlsldo_travehand");
};

inline Api &api() {
  static Api a;
  return a;
}

// Every test starts from a library without forms.
class SurveyTest : public ::testing::Test {
 protected:
  void SetUp() override { api().FreeFormBd1(); }
  void TearDown() override { api().FreeFormBd1(); }
  Api &a = api();
  Lib &lib = api().lib;
};

// A fresh folder for the files of one test.
inline std::filesystem::path tempDir(const std::string &name) {
  auto dir = std::filesystem::temp_directory_path() / ("land_survey_" + name + "_" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline std::string readAll(const std::filesystem::path &p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

inline void writeAll(const std::filesystem::path &p, const std::string &data) {
  std::ofstream out(p, std::ios::binary);
  out << data;
}

}  // namespace surveytest
