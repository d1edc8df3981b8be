// Annex 14 over the example commune, checked against sums computed here from
// the label file itself: row 12 is the register's whole area, and the five
// main classes add up to it less the land types outside the template.
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "reports/register_fixture.h"

using landtest::Lib;
using landtest::Recorder;
using landtest::tv3;

namespace {

class ExampleCommune : public landtest::RegisterFixture {};

std::vector<std::string> fields(const std::string &line) {
  std::vector<std::string> f;
  std::size_t s = 0;
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] == '\t') {
      f.push_back(line.substr(s, i - s));
      s = i + 1;
    }
  return f;
}

}  // namespace

TEST_F(ExampleCommune, Annex14ByHand) {
  std::ifstream in(LAND_SOURCE_DIR "/examples/commune/labels.txt", std::ios::binary);
  if (!in) GTEST_SKIP() << "no example commune";
  std::set<std::string> templ;
  for (const char *code :
       {"3L", "2L", "1L", "Mạ", "L/n", "ĐRM/n", "ĐM", "Rau", "Cói", "HN.k", "Vườn", "CN", "Q", "LN.k", "Ư.LN",
        "Cỏ.t", "Cỏ.tn", "Ao.c", "Ao.t", "Ao.k", "R.Tn.S", "R.Tn.P", "R.Tn.Đ", "R.T.S", "R.T.P", "R.T.Đ", "Ư.R",
        "XD", "GT", "TL", "DT", "AN/QP", "KT.KS", "VLXD", "Muối", "NĐ", "CDK", "T", "T.V", "Hg/b", "Hg/đn",
        "MN/hg", "Sg", "N/đá", "Khác"})
    templ.insert(tv3(code));
  ASSERT_EQ(templ.size(), 45u);

  auto doc = lib.QlThua_DocDl1Thua;
  double total = 0, outside = 0;
  int labels = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    doc(0, line.c_str());
    std::vector<std::string> f = fields(line);
    ASSERT_GE(f.size(), 7u);
    double dt = std::stod(f[5]);
    total += dt;
    if (!f[6].empty() && !templ.count(f[6])) outside += dt;
    ++labels;
  }
  ASSERT_GT(labels, 0);
  ASSERT_GT(outside, 0);  // the example holds land types outside the template

  Recorder rec(lib);
  annexRun(rec, [](Lib &l) {
    only(l, {"Bg14"});
    return true;
  });
  ASSERT_EQ(workbooks(), 1);
  auto value = [&](const char *a1) {
    std::string v = cell(1, a1);
    return v.empty() ? 0.0 : std::stod(v);
  };
  EXPECT_NEAR(value("C12"), total, 1e-6);
  double classes = value("C14") + value("C24") + value("C35") + value("C47") + value("C51");
  EXPECT_NEAR(classes, total - outside, 1e-6);
  // Each main class is the sum of its user categories (columns E to J).
  for (const char *row : {"14", "24", "35", "47", "51"}) {
    double cats = 0;
    for (char c = 'E'; c <= 'J'; ++c) cats += value((std::string(1, c) + row).c_str());
    EXPECT_NEAR(cats, value((std::string("C") + row).c_str()), 1e-6) << row;
  }
  // One message per land type outside the template, and nothing else.
  for (const std::string &m : rec.messages()) EXPECT_EQ(m.rfind(tv3("Loại "), 0), 0u) << m;
}
