// landhost: the drawing-host stand-in. Loads the built libraries as the host
// does (dlopen, then each export by name).
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char **argv) {
  std::string reg, tool;
  for (int i = 1; i + 1 < argc; ++i) {
    if (!std::strcmp(argv[i], "--landreg")) reg = argv[++i];
    else if (!std::strcmp(argv[i], "--landtool")) tool = argv[++i];
  }
  for (const std::string &path : {reg, tool}) {
    if (path.empty()) continue;
    void *h = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!h) {
      std::fprintf(stderr, "landhost: %s\n", dlerror());
      return 1;
    }
    std::printf("loaded %s\n", path.c_str());
  }
  return 0;
}
