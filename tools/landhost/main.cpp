// landhost: the drawing-host stand-in. Loads the built libraries as the host
// does (dlopen or LoadLibrary, then each export by name) and runs scenario files against them.
//
//   landhost [--landreg <path>] [--landtool <path>] [--landreg-only|--landtool-only] <scenario>...
//   landhost [--landreg <path>] [--landtool <path>] --describe <file>|-
//
// Without options it loads the libraries of the build it belongs to. Exit
// status: 0 when every expectation held, 1 when one failed, 2 on a scenario
// that cannot be read or parsed, or a library that cannot be loaded.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "describe.h"
#include "scenario.h"

#ifndef LANDHOST_DEFAULT_LANDREG
#define LANDHOST_DEFAULT_LANDREG ""
#endif
#ifndef LANDHOST_DEFAULT_LANDTOOL
#define LANDHOST_DEFAULT_LANDTOOL ""
#endif
#ifndef LANDHOST_INSTALLED_LANDREG
#define LANDHOST_INSTALLED_LANDREG ""
#define LANDHOST_INSTALLED_LANDTOOL ""
#endif

// An installed landhost loads the libraries of its own prefix (the path
// relative to its folder that the install gives); in the build tree, those of
// its build.
static std::string defaultLibrary(const char *installed, const char *built) {
  if (*installed) {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && std::filesystem::exists(exe.parent_path() / installed, ec))
      return (exe.parent_path() / installed).lexically_normal().string();
  }
  return built;
}

int main(int argc, char **argv) {
  std::string reg = defaultLibrary(LANDHOST_INSTALLED_LANDREG, LANDHOST_DEFAULT_LANDREG);
  std::string tool = defaultLibrary(LANDHOST_INSTALLED_LANDTOOL, LANDHOST_DEFAULT_LANDTOOL);
  std::vector<std::string> files;
  std::string describeTo;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--landreg") && i + 1 < argc) reg = argv[++i];
    else if (!std::strcmp(argv[i], "--landtool") && i + 1 < argc) tool = argv[++i];
    else if (!std::strcmp(argv[i], "--landreg-only")) tool.clear();
    else if (!std::strcmp(argv[i], "--landtool-only")) reg.clear();
    else if (!std::strcmp(argv[i], "--describe") && i + 1 < argc) describeTo = argv[++i];
    else if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
      std::printf("usage: landhost [--landreg <path>] [--landtool <path>] [--landreg-only|--landtool-only] <scenario>...\n"
                  "       landhost [--landreg <path>] [--landtool <path>] --describe <file>|-\n");
      return 0;
    } else files.push_back(argv[i]);
  }
  std::vector<landhost::Library> libs;
  for (auto [name, path] : {std::pair<const char *, std::string>{"landreg", reg}, {"landtool", tool}}) {
    if (path.empty()) continue;
    auto h = std::make_shared<landexports::SharedLibrary>();
    if (!h->open(path)) {
      std::fprintf(stderr, "landhost: %s: %s\n", path.c_str(), h->error().c_str());
      return 2;
    }
    std::printf("loaded %s\n", path.c_str());
    auto ui = landexports::load<landexports::Ui>([&h](const char *n) { return h->sym(n); });
    libs.push_back({name, path, h, ui});
  }
  if (!describeTo.empty()) {
    int r = landhost::describe(libs, describeTo);
    for (auto &l : libs) l.handle.reset();
    return r;
  }
  int status = 0;
  for (const std::string &f : files) {
    int failures = landhost::runScenario(f, libs);
    if (failures < 0) return 2;
    if (failures > 0) status = 1;
  }
  for (auto &l : libs) l.handle.reset();
  return status;
}
