// The drawing notes and the output options dialog through the built landreg.
#include <string>
#include <vector>

#include "base/vntext.h"
#include "catalogs_fixture.h"
#include "port/port.h"

namespace {

using landtest::Lib;

// Exercises drawing notes that the library keeps as a list of text lines, in which a line in
// square brackets names a file. Helpers push lines in, read them back with a cursor, and show the
// dialog with a handler that presses its buttons. The tests compare two views of the same state,
// the lines walked out and the dialog's file list, because adding, removing and clearing must
// change both together. They call clear before pushing; a read before that gives an empty text and
// -1.
class Notes : public cattest::CatalogTest {
 protected:
  void clear() { lib.Addfiletext_Xoa(); }
  void push(const std::string &line) { lib.Addfiletext_Vao(line.c_str()); }
  int view() { return lib.Addfiletext_Xem(); }
  std::string line(int &n) { return lib.Addfiletext_Ra(&n); }
  // Every line, walked as the host does.
  std::vector<std::string> lines() {
    // Only n ends the walk. An empty text cannot, because empty lines are valid notes, such as
    // those around an added file's marker.
    std::vector<std::string> v;
    int n = 0;
    while (true) {
      std::string l = line(n);
      if (n == -1) break;
      v.push_back(l);
    }
    return v;
  }
  std::string files() { return lib.get("TFAddfiletext.lb1.Items"); }
  // Shows the dialog and acts in it.
  int inDialog(std::function<void(Lib &)> act) {
    // The handler stays registered after the call, so a later plain view() would run it again.
    rec.onForm["TFAddfiletext"] = std::move(act);
    return view();
  }
};

TEST_F(Notes, WalkingTheLines) {
  int n = 0;
  EXPECT_EQ(line(n), "");  // before the dialog exists
  EXPECT_EQ(n, -1);
  clear();
  push("mot");
  push("[c:\\a.txt]");
  push("[x");
  // Without its closing bracket "[x" stays an ordinary line and is not listed as a file.
  EXPECT_EQ(files(), "[c:\\a.txt]");
  // On entry n is the index to read, on return the next one: with three lines, 2 gives "[x" and 3,
  // while 3 or a negative index gives an empty text and -1.
  struct Case {
    int in;
    std::string text;
    int out;
  } cases[] = {{0, "mot", 1}, {1, "[c:\\a.txt]", 2}, {2, "[x", 3}, {3, "", -1}, {-5, "", -1}, {-1, "", -1}};
  for (const Case &c : cases) {
    n = c.in;
    EXPECT_EQ(line(n), c.text) << c.in;
    EXPECT_EQ(n, c.out);
  }
  EXPECT_EQ(lib.Addfiletext_Ra(nullptr), std::string());
  clear();
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(files(), "");
}

TEST_F(Notes, SaveDecision) {
  clear();
  EXPECT_EQ(view(), 0);
  EXPECT_EQ(inDialog([](Lib &l) { ASSERT_EQ(l.act("TFAddfiletext.TBLuu", "click"), 1); }), 1);
  EXPECT_EQ(inDialog([](Lib &) {}), 1);  // closed by its frame: the last decision
  EXPECT_EQ(inDialog([](Lib &l) { ASSERT_EQ(l.act("TFAddfiletext.TBClose", "click"), 1); }), 0);
}

TEST_F(Notes, AddingFiles) {
  writeFile(path("a.txt"), "dong 1\r\ndong 2\r\n");
  writeFile(path("b.txt"), "b1\nb2");
  clear();
  push("[" + path("a.txt") + "]");  // loaded from the drawing, first line
  push("noi dung");
  // One answer for each click: a.txt is refused because its pushed marker already lists it, b.txt
  // is added, its repeat is refused, and the last cannot be read.
  rec.files = {path("a.txt"), path("b.txt"), path("b.txt"), path("missing.txt")};
  inDialog([](Lib &l) {
    for (int k = 0; k < 4; ++k) l.act("TFAddfiletext.TBThemfile", "click");
  });
  // Pushing a marker does not load the file, so the text of a.txt is absent. Adding b.txt brings
  // an empty line, its marker, another empty line and then its text.
  std::vector<std::string> expected = {"[" + path("a.txt") + "]", "noi dung", "", "[" + path("b.txt") + "]", "",
                                       "b1", "b2"};
  EXPECT_EQ(lines(), expected);
  EXPECT_EQ(files(), "[" + path("a.txt") + "]\n[" + path("b.txt") + "]");
  auto m = rec.messages();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0], "File [" + path("a.txt") + "] da co");
  EXPECT_EQ(m[1], "File [" + path("b.txt") + "] da co");
  // a file that cannot be read: the read failure with the system's reason
  std::string data, reason;
  ASSERT_FALSE(land::port::readFile(path("missing.txt"), data, &reason));
  EXPECT_EQ(m[2], std::string(TV3("Không đọc được file ")) + path("missing.txt") + "\r" + reason);
}

TEST_F(Notes, RemovingFiles) {
  for (const char *n : {"a.txt", "b.txt", "c.txt"}) writeFile(path(n), std::string(n) + " line\r\n");
  auto block = [&](const char *n) {
    return std::vector<std::string>{"", "[" + path(n) + "]", "", std::string(n) + " line"};
  };
  auto setUp = [&] {
    clear();
    rec.files = {path("a.txt"), path("b.txt"), path("c.txt")};
    inDialog([](Lib &l) {
      for (int k = 0; k < 3; ++k) l.act("TFAddfiletext.TBThemfile", "click");
    });
  };
  setUp();
  // The last file: from its marker to the end.
  inDialog([](Lib &l) {
    EXPECT_EQ(l.act("TFAddfiletext.TBXoatheofile", "click"), 1);  // nothing selected: nothing changes
    EXPECT_EQ(l.get("TFAddfiletext.lb1.Count"), "3");
    ASSERT_EQ(l.set("TFAddfiletext.lb1.ItemIndex", "2"), 1);
    l.act("TFAddfiletext.TBXoatheofile", "click");
  });
  // Three files make 12 lines, with markers at 1, 5 and 9. Removing c.txt cuts 9 to 11 and leaves
  // its leading empty line, 8, at the end.
  std::vector<std::string> expected = block("a.txt");
  for (auto &s : block("b.txt")) expected.push_back(s);
  expected.push_back("");
  EXPECT_EQ(lines(), expected);
  EXPECT_EQ(files(), "[" + path("a.txt") + "]\n[" + path("b.txt") + "]");

  // The first file: up to the next file's marker, its leading empty line included.
  setUp();
  inDialog([](Lib &l) {
    ASSERT_EQ(l.set("TFAddfiletext.lb1.ItemIndex", "0"), 1);
    l.act("TFAddfiletext.TBXoatheofile", "click");
  });
  expected = {""};
  std::vector<std::string> b = block("b.txt"), c = block("c.txt");
  expected.insert(expected.end(), b.begin() + 1, b.end());
  expected.insert(expected.end(), c.begin(), c.end());
  EXPECT_EQ(lines(), expected);
  EXPECT_EQ(files(), "[" + path("b.txt") + "]\n[" + path("c.txt") + "]");

  // Remove all.
  inDialog([](Lib &l) {
    l.act("TFAddfiletext.TBXoatatca", "click");
    EXPECT_EQ(l.get("TFAddfiletext.lb1.Count"), "0");
    EXPECT_EQ(l.get("TFAddfiletext.Memo1.Text"), "");
  });
  EXPECT_TRUE(lines().empty());
}

TEST_F(Notes, SavingTheNoteText) {
  clear();
  push("mot");
  push("");
  push("[hai]");
  rec.files = {path("notes")};
  inDialog([](Lib &l) { l.act("TFAddfiletext.TBSave", "click"); });
  // The chosen name has no extension and gets ".txt"; the last line ends in CR LF too.
  EXPECT_EQ(readFile(path("notes.txt")), "mot\r\n\r\n[hai]\r\n");
}

TEST_F(Notes, OptionsDialogReturnsItsModalResult) {
  EXPECT_EQ(lib.ShowFfile(), 2);
  rec.onForm["TFFile"] = [](Lib &l) {
    EXPECT_EQ(l.get("TFFile.PageControl1.Count"), "5");
    l.act("TFFile.OK", "click");
  };
  EXPECT_EQ(lib.ShowFfile(), 1);
}

}  // namespace
