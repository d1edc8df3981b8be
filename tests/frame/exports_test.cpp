// Each built library exports exactly what its public headers declare (on
// Windows under the undecorated names, stdcall ones included).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#ifdef _WIN32
#include "support/module_image.h"
#endif

namespace {

// Collects the names from the header's raw text and, recursively, from the headers it includes in
// quotes. No preprocessor runs, so declarations under any #if count, and a header that cannot be
// opened adds no names.
std::set<std::string> declaredIn(const std::filesystem::path &header, std::set<std::string> &seen) {
  std::set<std::string> names;
  // The normalized path is the key, so a header reached twice, or through an include cycle, yields
  // an empty set the second time and the recursion ends.
  if (!seen.insert(header.lexically_normal().string()).second) return names;
  std::ifstream in(header);
  std::stringstream ss;
  ss << in.rdbuf();
  std::string text = ss.str();
  // The name must directly follow LANDCALL, with at most one * between: "LANDCALL *Foo(" gives
  // Foo.
  static const std::regex decl(R"(LANDCALL\s*\*?\s*([A-Za-z_][A-Za-z0-9_]*)\s*\()");
  for (std::sregex_iterator it(text.begin(), text.end(), decl), end; it != end; ++it) names.insert((*it)[1]);
  static const std::regex inc(R"re(#include\s+"([^"]+)")re");
  for (std::sregex_iterator it(text.begin(), text.end(), inc), end; it != end; ++it) {
    auto sub = declaredIn(header.parent_path() / std::string((*it)[1]), seen);
    names.insert(sub.begin(), sub.end());
  }
  return names;
}

#ifdef _WIN32
std::set<std::string> exportedBy(const std::string &dll) { return landtest::ModuleImage(dll.c_str()).exportedNames(); }
#else
std::set<std::string> exportedBy(const std::string &so) {
  std::set<std::string> names;
  std::string cmd = "nm -D --defined-only '" + so + "'";
  FILE *p = popen(cmd.c_str(), "r");
  EXPECT_NE(p, nullptr);
  if (!p) return names;
  char line[1024];
  while (fgets(line, sizeof line, p)) {
    std::istringstream ls(line);
    std::string addr, type, name;
    if (!(ls >> addr >> type >> name)) continue;
    // T is a global function and W a weak one; exported data symbols have other letters and are
    // not compared.
    if (type == "T" || type == "W") names.insert(name);
  }
  pclose(p);
  // Symbols the toolchain adds on its own.
  for (const char *own : {"_init", "_fini"}) names.erase(own);
  return names;
}
#endif

// Compares in both directions, so a missing export and an undeclared one each fail under their own
// name.
void expectSame(const char *header, const char *so) {
  std::set<std::string> seen;
  auto declared = declaredIn(std::filesystem::path(LAND_SOURCE_DIR) / "include" / header, seen);
  auto exported = exportedBy(so);
  for (auto &n : declared) EXPECT_TRUE(exported.count(n)) << header << " declares " << n << ", not exported";
  for (auto &n : exported) EXPECT_TRUE(declared.count(n)) << so << " exports " << n << ", not declared";
  // Two empty sets would pass both loops; this name proves that the headers were really read.
  EXPECT_TRUE(declared.count("LandUi_SetHandler"));
}

TEST(Exports, LandregMatchesItsHeader) { expectSame("landreg.h", LANDREG_SO); }
TEST(Exports, LandtoolMatchesItsHeader) { expectSame("landtool.h", LANDTOOL_SO); }

}  // namespace
