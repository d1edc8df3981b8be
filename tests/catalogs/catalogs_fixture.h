// Shared fixture of the catalog tests: the built landreg with its forms
// released before each test, a recorder for the dialogs, and a fresh working
// directory (the land type catalog reads "vietchu.txt" from there).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/recorder.h"
#include "support/scratch.h"

namespace cattest {

class CatalogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    dir_ = landtest::makeTempDir("catalogs_test");
    std::filesystem::current_path(dir_);
    lib.FreeFormBd1();
  }
  void TearDown() override {
    lib.FreeFormBd1();
    std::filesystem::current_path(old_);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // How many times the form of that class was shown to the handler.
  int shown(const std::string &form) const {
    int n = 0;
    for (const landtest::Asked &a : rec.asked)
      if (a.kind == LANDUI_FORM && a.subject == form) ++n;
    return n;
  }

  std::string path(const std::string &name) const { return (dir_ / name).string(); }
  static void writeFile(const std::string &p, const std::string &data) {
    std::ofstream(p, std::ios::binary) << data;
  }
  static std::string readFile(const std::string &p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  landtest::Landreg &lib = landtest::landreg();
  landtest::Recorder rec{lib};

 private:
  std::filesystem::path old_, dir_;
};

}  // namespace cattest
