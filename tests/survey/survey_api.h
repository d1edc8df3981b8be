// The survey exports of the built landreg, looked up by name once, plus small
// helpers for the tests of this folder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/recorder.h"
#include "support/scratch.h"

namespace surveytest {

using landtest::Lib;

inline std::string str(const char *s) { return s ? s : "<null>"; }

// The exports of landreg as its headers declare them.
struct Api : landexports::Landreg {
  Lib &lib = landtest::landreg();
  Api() : landexports::Landreg(landtest::landreg()) {}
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
inline std::filesystem::path tempDir(const std::string &name) { return landtest::makeTempDir("land_survey_" + name); }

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
