// Names that are not regular files where the catalogs expect one: a folder
// and (on Linux) a pipe without a writer, as the site files of the current
// folder and as the file chosen in the land type and note dialogs. The site
// files fall back as when they are missing; a chosen file that cannot be read
// is reported with the system's reason and changes nothing.
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "base/vntext.h"
#include "catalogs_fixture.h"
#include "port/port.h"

namespace {

using landtest::Lib;

class NotAFile : public cattest::CatalogTest {
 protected:
  // The kinds of name that are not files, made under name; the last one
  // missing altogether.
  std::vector<std::string> kinds() { return {"folder", "pipe", "missing"}; }
  bool make(const std::string &kind, const std::string &name) {
    std::error_code ec;
    std::filesystem::remove_all(name, ec);
    if (kind == "folder") return std::filesystem::create_directory(name);
#ifndef _WIN32
    if (kind == "pipe") return ::mkfifo(name.c_str(), 0600) == 0;
#endif
    return kind == "missing";
  }
  // The read failure as the user reads it: the file and the system's reason.
  static std::string readFailure(const std::string &file) {
    std::string data, reason;
    EXPECT_FALSE(land::port::readFile(file, data, &reason)) << file;
    EXPECT_FALSE(reason.empty());
    return std::string(TV3("Không đọc được file ")) + file + "\r" + reason;
  }
};

TEST_F(NotAFile, SiteFilesFallBackAsWhenMissing) {
  for (const std::string &kind : kinds()) {
    SCOPED_TRACE(kind);
    if (!make(kind, "vietchu.txt") || !make(kind, "qd38_site.txt")) continue;  // no pipes here
    lib.FreeFormBd1();
    std::string types, surveyors = "?", contracts = "?";
    rec.onForm["TFloaird"] = [&](Lib &l) { types = l.get("TFloaird.CBLoaird.Count"); };
    rec.onForm["TFnoidung38"] = [&](Lib &l) {
      surveyors = l.get("TFnoidung38.dove.Count");
      contracts = l.get("TFnoidung38.Sohd.Count");
    };
    int mode = 0, rotation = 0, flags = 0, district = 2;
    double height = 2.5;
    lib.ShowFormLrd(&mode, &rotation, &height, "Standard");
    lib.ShowFormM38("", &flags, &district);
    EXPECT_EQ(shown("TFloaird"), 1);
    EXPECT_EQ(types, "48");  // the built-in catalog
    EXPECT_EQ(shown("TFnoidung38"), 1);
    EXPECT_EQ(surveyors, "0");
    EXPECT_EQ(contracts, "0");
    EXPECT_TRUE(rec.messages().empty());
    rec.asked.clear();
  }
}

TEST_F(NotAFile, ChosenFilesAreReportedWithTheSystemsReason) {
  writeFile(path("types.txt"), "Alpha\r\nBeta\r\n");
  for (const std::string &kind : kinds()) {
    SCOPED_TRACE(kind);
    const std::string bad = path("chosen.txt");
    if (!make(kind, bad)) continue;
    const std::string failure = readFailure(bad);
    rec.asked.clear();

    // The land type dialog's Open keeps the catalog it shows.
    rec.files = {path("types.txt"), bad};
    std::string before, after;
    rec.onForm["TFloaird"] = [&](Lib &l) {
      l.act("TFloaird.Open", "click");
      before = l.get("TFloaird.CBLoaird.Items");
      l.act("TFloaird.Open", "click");
      after = l.get("TFloaird.CBLoaird.Items");
    };
    int mode = 0, rotation = 0;
    double height = 2.5;
    lib.ShowFormLrd(&mode, &rotation, &height, "Standard");
    EXPECT_EQ(before, "Alpha\nBeta");
    EXPECT_EQ(after, before);

    // The note dialog adds nothing of it.
    lib.Addfiletext_Xoa();
    lib.Addfiletext_Vao("mot");
    rec.files = {bad};
    std::string files;
    rec.onForm["TFAddfiletext"] = [&](Lib &l) {
      l.act("TFAddfiletext.TBThemfile", "click");
      files = l.get("TFAddfiletext.lb1.Count");
    };
    lib.Addfiletext_Xem();
    EXPECT_EQ(files, "0");
    int n = 0;
    EXPECT_EQ(lib.Addfiletext_Ra(&n), std::string("mot"));
    lib.Addfiletext_Ra(&n);
    EXPECT_EQ(n, -1);  // no other line

    EXPECT_EQ(rec.messages(), (std::vector<std::string>{failure, failure}));
  }
}

}  // namespace
