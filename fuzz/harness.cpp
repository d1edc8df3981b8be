/*
 * Plays small text scripts against the exports of a loaded library, with a scratch folder for
 * files and scripted answers for dialogs. Runner::run walks the lines; call() finds the export,
 * adds the create calls its family needs and, when no form was shown, looks for tables left in an
 * edit. Dialogs come back through handle() into onDialog(), which reads on from the same line
 * cursor, so line order decides which dialog gets which answer. The members that numbered form
 * actions choose from are read out of the source tree's headers. A finding ends the process
 * through fail().
 */
#include "harness.h"
#include "invoke.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

namespace fs = std::filesystem;

namespace landfuzz {
namespace {

// The fuzz targets abort on any exception that an export's guard would turn
// into a quiet empty result.
const bool g_abortOnEscape = [] {
  ::setenv("LAND_ABORT_ON_ESCAPE", "1", 1);
  ::setenv("LC_ALL", "C", 1);
  return true;
}();

// LAND_FUZZ_TRACE=1 prints every call, action and answer (for writing seeds
// and reading findings).
const bool g_trace = std::getenv("LAND_FUZZ_TRACE") != nullptr;

bool same(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}

// "QlThua_length" gives "QlThua"; a name without "_" is its own prefix, which is how call()
// recognises FreeFormBd1.
std::string prefixOf(std::string_view name) {
  size_t u = name.find('_');
  return std::string(name.substr(0, u == std::string_view::npos ? name.size() : u));
}

// Texts handed to the libraries carry no '/': a name made of them stays
// inside the scratch folder, whichever export or box takes it as a file.
std::string confined(std::string s) {
  std::replace(s.begin(), s.end(), '/', '_');
  return s;
}

// FNV-1a, 32 bits: find() needs a value that is the same in every run, which std::hash does not
// promise.
uint32_t hashOf(std::string_view s) {
  uint32_t h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

}  // namespace

landtest::Landreg &landreg() {
  static landtest::Landreg lib(LANDREG_SO);
  return lib;
}

landtest::Landtool &landtool() {
  static landtest::Landtool lib(LANDTOOL_SO);
  return lib;
}

// abort() skips the atexit handlers, so the scratch folder of a failing run stays on disk.
[[noreturn]] void fail(const std::string &what) {
  std::fprintf(stderr, "FUZZ FINDING: %s\n", what.c_str());
  std::abort();
}

const std::string &workDir() {
  // Never destroyed: the exit handler below still needs it.
  static const std::string &dir = *[] {
    // The process id keeps fuzzers running side by side out of each other's folder.
    auto *d = new std::string((fs::temp_directory_path() / ("land_fuzz_" + std::to_string(::getpid()))).string());
    fs::create_directories(*d);
    // Files the libraries put in the temporary folder go there too.
    ::setenv("TMPDIR", d->c_str(), 1);
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(workDir(), ec);
    });
    return d;
  }();
  return dir;
}

void resetWorkDir() {
  std::error_code ec;
  // Empties the folder but keeps the folder itself: TMPDIR names it.
  for (const auto &e : fs::directory_iterator(workDir(), ec)) fs::remove_all(e.path(), ec);
}

std::string inWork(std::string_view name) {
  // Only a plain name inside the scratch folder: nothing outside it is ever touched.
  std::string n;
  for (char c : name)
    if (c != '/' && c != '\0') n += c;
  // With the slashes dropped, "a/b" becomes "ab"; an empty name, "." and ".." would name a folder
  // instead of a file in it, so they become "f".
  if (n.empty() || n == "." || n == "..") n = "f";
  return workDir() + "/" + n;
}

void writeWorkFile(std::string_view name, std::string_view content) {
  std::ofstream(inWork(name), std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
}

InWorkDir::InWorkDir() {
  char buf[4096];
  // When the current folder cannot be read, back_ stays empty and the destructor leaves the
  // process where it is.
  if (::getcwd(buf, sizeof buf)) back_ = buf;
  if (::chdir(workDir().c_str()) != 0) fail("cannot enter the scratch folder");
}

InWorkDir::~InWorkDir() {
  if (!back_.empty() && ::chdir(back_.c_str()) != 0) std::abort();
}

std::string unescape(std::string_view t) {
  std::string out;
  for (size_t i = 0; i < t.size(); ++i) {
    char c = t[i];
    // A backslash that ends the text has nothing to escape and is kept as it is.
    if (c != '\\' || i + 1 >= t.size()) {
      out += c;
      continue;
    }
    char e = t[++i];
    switch (e) {
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'n': out += '\n'; break;
      case '0': out += '\0'; break;
      case 'x': {
        int v = 0, k = 0;
        // Takes at most two hex digits: "\x41b" gives 4 * 16 + 1 = 65, "A", and then a plain "b".
        // With no digit after the x the result is a NUL byte.
        while (k < 2 && i + 1 < t.size() && std::isxdigit(static_cast<unsigned char>(t[i + 1]))) {
          char h = t[++i];
          v = v * 16 + (std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : std::tolower(h) - 'a' + 10);
          ++k;
        }
        out += static_cast<char>(v);
        break;
      }
      // Covers the escaped bar and backslash: the character stands for itself.
      default: out += e; break;
    }
  }
  return out;
}

// Makes a text fit for one field of a script line; unescape() gives it back. Bars would split the
// field and a line feed would end the line, so the first gets a backslash and the second becomes
// \x0a.
std::string escape(std::string_view t) {
  static const char hex[] = "0123456789abcdef";
  std::string out;
  for (char c : t) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '\\' || c == '|') {
      out += '\\';
      out += c;
    } else if (u == '\n' || u == '\r' || u == 0) {
      out += "\\x";
      out += hex[u >> 4];
      out += hex[u & 15];
    } else {
      out += c;
    }
  }
  return out;
}

// Splits first and unescapes each piece afterwards, so an escaped bar stays inside its field:
// "a\|b|c" gives "a|b" and "c". An empty line gives one empty field.
std::vector<std::string> splitFields(std::string_view line) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t i = 0; i <= line.size(); ++i) {
    if (i < line.size() && line[i] == '\\') {
      ++i;
      continue;
    }
    if (i == line.size() || line[i] == '|') {
      out.push_back(unescape(line.substr(start, i - start)));
      start = i + 1;
    }
  }
  return out;
}

// The pieces are views into the text, which must outlive them. There is at least one piece, even
// for an empty text, so callers may take element 0; a final line feed adds an empty last piece.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (start <= text.size()) {
    size_t e = text.find('\n', start);
    if (e == std::string_view::npos) e = text.size();
    out.push_back(text.substr(start, e - start));
    start = e + 1;
  }
  return out;
}

// ------------------------------------------------------------ form headers

namespace {

// Collects each form's members in the order its header declares them. A numbered action picks by
// that order, so adding or moving a member changes what existing scripts with "*" act on.
std::map<std::string, std::vector<Member>> scanForms() {
  std::map<std::string, std::vector<Member>> forms;
  const std::regex cls(R"re(class\s+(TF\w+)\s*:\s*public\s+(ui::)?Form\b)re");
  const std::regex member(R"re(ui::(\w+)\s+(\w+)\s*\{\s*\*this\s*,\s*"(\w+)")re");
  const std::regex table(R"re(^\s*table::Table\s+(\w+)\s*[;{])re");
  const std::regex declared(R"re(^\s*ui::(\w+)\s+(\w+)\s*;)re");  // constructed by the form
  std::error_code ec;
  for (const auto &e : fs::recursive_directory_iterator(fs::path(LAND_SOURCE_DIR) / "src", ec)) {
    if (e.path().extension() != ".h") continue;
    std::ifstream in(e.path());
    std::string line, form;
    while (std::getline(in, line)) {
      std::smatch m;
      // Members belong to the form class seen last in the same header. Those built with a quoted
      // name are stored under that name, not under the C++ identifier.
      if (std::regex_search(line, m, cls)) form = m[1];
      else if (!form.empty() && std::regex_search(line, m, member)) forms[form].push_back({m[1], m[3]});
      else if (!form.empty() && std::regex_search(line, m, table)) forms[form].push_back({"Table", m[1]});
      else if (!form.empty() && std::regex_search(line, m, declared)) forms[form].push_back({m[1], m[2]});
    }
  }
  return forms;
}

}  // namespace

const std::map<std::string, std::vector<Member>> &forms() {
  static const auto f = scanForms();
  return f;
}

std::vector<std::string> formNames() {
  std::vector<std::string> out;
  for (const auto &[name, members] : forms()) out.push_back(name);
  return out;
}

// An unknown form gives an empty list, which the caller must rule out before taking a remainder by
// its size.
const std::vector<Member> &membersOf(const std::string &form) {
  static const std::vector<Member> none;
  auto it = forms().find(form);
  return it == forms().end() ? none : it->second;
}

// ------------------------------------------------------------ runner

Runner::Runner(landtest::Lib &lib, std::vector<Export> exports) : lib_(lib), exports_(std::move(exports)) {
  // fns_ runs parallel to exports_: find() uses one index for both.
  for (const Export &e : exports_) fns_.push_back(lib_.sym(e.name));
}

// The create text holds one call per line, in the order they must run; call() plays it before the
// family's first use.
void Runner::addCreate(std::string prefix, std::string create) { creates_.emplace_back(std::move(prefix), std::move(create)); }

void Runner::addTable(std::string path) { tables_.push_back(std::move(path)); }

const Export *Runner::find(std::string_view name, void **fn) {
  if (exports_.empty()) return nullptr;
  size_t k = exports_.size();
  for (size_t i = 0; i < exports_.size(); ++i)
    if (name == exports_[i].name) k = i;
  // An unknown name still leads to a call: its hash picks an export, so mutated scripts keep
  // exercising the library. The pick repeats as long as the table keeps its size and order.
  if (k == exports_.size()) k = hashOf(name) % exports_.size();
  *fn = fns_[k];
  return &exports_[k];
}

int LANDCALL Runner::handle(void *user, int kind, const char *subject, const char *, int) {
  return static_cast<Runner *>(user)->onDialog(kind, subject ? subject : "");
}

int Runner::onDialog(int kind, const char *subject) {
  if (kind == LANDUI_FORM) {
    // Tells call() to leave out the table check, since a form may be closed in the middle of an
    // edit.
    shown_ = true;
    if (g_trace) std::fprintf(stderr, "  form %s shown\n", subject);
    // An action may open a form whose actions open another. With depth_ counted from 0, nine
    // nested forms take actions and a tenth closes at once without using up lines.
    if (depth_ > 8) return 0;
    ++depth_;
    std::string form = subject;
    // An action can show a further dialog before it returns, and that dialog reads on from pos_.
    // The "@" lines after an opening click therefore go to the inner form, and the outer one
    // resumes where the inner stopped.
    while (pos_ < lines_.size() && !lines_[pos_].empty() && lines_[pos_][0] == '@') {
      std::vector<std::string> f = splitFields(lines_[pos_++].substr(1));
      actOnForm(form, f);
    }
    --depth_;
    return 0;
  }
  std::string answer;
  // Only a "!" line that comes next counts as the answer; otherwise the default is used and the
  // cursor stays put.
  bool given = pos_ < lines_.size() && !lines_[pos_].empty() && lines_[pos_][0] == '!';
  if (given) answer = unescape(lines_[pos_++].substr(1));
  if (g_trace) std::fprintf(stderr, "  dialog %d \"%s\" answered %s\n", kind, subject, given ? answer.c_str() : "(default)");
  switch (kind) {
    case LANDUI_MESSAGE:
      return given ? std::atoi(answer.c_str()) : 0;
    case LANDUI_INPUT:
      if (!given || answer == "~cancel") return 2;
      lib_.set("InputBox.Text", confined(answer).c_str());
      return 1;
    case LANDUI_OPEN:
    case LANDUI_SAVE: {
      if (!given || answer == "~cancel") return 2;
      // Two answers provoke file errors: "~dir" names a folder where a file is expected, and
      // "~full" names the Linux device on which writes fail for lack of space.
      std::string name = answer == "~dir" ? workDir() : answer == "~full" ? "/dev/full" : inWork(answer);
      lib_.set("FileDialog.FileName", name.c_str());
      return 1;
    }
  }
  return 0;
}

void Runner::actOnForm(const std::string &form, const std::vector<std::string> &f) {
  const std::string &target = fieldAt(f, 0), &op = fieldAt(f, 1), value = confined(fieldAt(f, 2));
  if (target != "*") {
    std::string path = form + "." + target;
    // Any operation other than "set" is an action, with the value as its verb: "BOK|do|click"
    // clicks BOK on the form shown.
    int done = op == "set" ? lib_.set(path.c_str(), value.c_str()) : lib_.act(path.c_str(), value.c_str());
    if (g_trace) std::fprintf(stderr, "  %s %s %s -> %d\n", op.c_str(), path.c_str(), value.c_str(), done);
    return;
  }
  const std::vector<Member> &members = membersOf(form);
  if (members.empty()) return;
  // n >= 0 picks the member and the action; a negative number picks as its
  // complement does.
  int n = intOf(op);
  // Maps -1 to 0 and -2 to 1; adding 1 before negating keeps the smallest int from overflowing.
  if (n < 0) n = -(n + 1);
  // The same n also selects the variant of the action below: with 5 members, 2 and 7 both pick the
  // third, one as even and one as odd.
  const Member &m = members[static_cast<size_t>(n) % members.size()];
  std::string path = form + "." + m.name;
  const std::string &k = m.kind;
  if (g_trace) std::fprintf(stderr, "  act on %s (%s) with %s\n", path.c_str(), k.c_str(), value.c_str());
  auto is = [&](std::initializer_list<const char *> kinds) {
    for (const char *x : kinds)
      if (k == x) return true;
    return false;
  };
  if (is({"Edit", "MaskEdit", "Memo", "RichEdit", "SpinEdit"})) {
    lib_.set(path.c_str(), value.c_str());
    if (n % 2) lib_.act(path.c_str(), "enter");
  } else if (is({"ComboBox"})) {
    lib_.set((path + (n % 2 ? ".ItemIndex" : ".Text")).c_str(), value.c_str());
  } else if (is({"RadioGroup", "ListBox", "CheckListBox", "ListView", "PageControl", "FileListBox"})) {
    lib_.set((path + ".ItemIndex").c_str(), value.c_str());
    if (k == "CheckListBox") lib_.set((path + ".Checked[" + value + "]").c_str(), "1");
  } else if (is({"DBGrid"})) {
    static const char *acts[] = {"RecNo", "Text", "SelectedIndex"};
    // The remainder by 4 chooses: 0 to 2 set one of the three properties, 3 clicks a cell. So n =
    // 6 sets SelectedIndex.
    if (n % 4 == 3) lib_.act(path.c_str(), ("cellclick " + value).c_str());
    else lib_.set((path + "." + acts[n % 4 % 3]).c_str(), value.c_str());
  } else if (is({"DBNavigator"})) {
    static const char *acts[] = {"first", "prior", "next", "last", "insert", "delete", "edit", "post", "cancel"};
    // Negative values count as 0, "first"; 12 leaves 3, "last".
    lib_.act(path.c_str(), acts[static_cast<size_t>(intOf(value) < 0 ? 0 : intOf(value)) % 9]);
  } else if (is({"Timer"})) {
    lib_.act(path.c_str(), "fire");
  } else if (is({"Table"})) {
    lib_.act(path.c_str(), n % 2 ? "next" : "prior");
  } else {
    lib_.act(path.c_str(), "click");
  }
}

// One state per entry of tables_, in that order, because checkTables() compares two such lists
// index by index.
std::vector<std::string> Runner::tableStates() {
  std::vector<std::string> states;
  for (const std::string &t : tables_) states.push_back(lib_.get((t + ".State").c_str()));
  return states;
}

void Runner::checkTables(const std::vector<std::string> &before, const std::string &after) {
  // Only a table this call took out of browsing counts: one that a closed
  // dialog left in an edit stays so until the user or a later call ends it.
  // (a table whose form is gone has no state and counts as browsing)
  auto editing = [](const std::string &s) { return s != "Browse" && s != "<null>"; };
  const std::vector<std::string> now = tableStates();
  for (size_t i = 0; i < tables_.size(); ++i)
    if (!editing(before[i]) && editing(now[i]))
      fail("table " + tables_[i] + " left in state " + now[i] + " after " + after);
}

void Runner::call(const std::vector<std::string> &f) {
  void *fn = nullptr;
  const Export *e = find(fieldAt(f, 0), &fn);
  if (!e) return;
  // Taken from the export found, not from the script's text, which may have been an unknown name.
  std::string prefix = prefixOf(e->name);
  // Forgetting the families makes the next call of each one run its create steps again after the
  // release.
  if (same(prefix, "FreeFormBd1")) created_.clear();
  std::vector<std::string_view> after;  // create steps that follow the script's own create call
  for (const auto &family : creates_) {
    const std::string &p = family.first;
    if (!same(p, prefix)) continue;
    // Calling the create export again starts the family's order again.
    if (fieldAt(splitFields(splitLines(family.second)[0]), 0) == e->name)
      created_.erase(std::remove_if(created_.begin(), created_.end(), [&](const std::string &c) { return same(c, p); }),
                     created_.end());
    bool done = raw_ || std::any_of(created_.begin(), created_.end(), [&](const std::string &c) { return same(c, p); });
    if (done) continue;
    // Entered before the steps run: they go through call() with prefixes of their own, and a step
    // of this same family would otherwise start the create steps again without end.
    created_.push_back(p);
    // The create step may be several calls, one a line: the ones before
    // this call's own export run first, the ones after it follow it.
    std::vector<std::string_view> steps = splitLines(family.second);
    // Stays past the end when the call is no create step, so all steps run first. For
    // Qltoado2_AddIndex it becomes 1: Qltoado2_CreateForm runs before it, and the script's own
    // arguments replace the step's.
    size_t own = steps.size();
    for (size_t i = 0; i < steps.size(); ++i)
      if (fieldAt(splitFields(steps[i]), 0) == e->name) own = i;
    for (size_t i = 0; i < steps.size(); ++i) {
      if (i < own) call(splitFields(steps[i]));
      else if (i > own) after.push_back(steps[i]);
    }
  }
  std::vector<std::string> args;
  for (size_t i = 1; i < f.size(); ++i) args.push_back(confined(f[i]));
  shown_ = false;
  if (g_trace) std::fprintf(stderr, "call %s (%zu arguments)\n", e->name, args.size());
  // Taken after the create steps, so that a change they made is not blamed on this export.
  const std::vector<std::string> before = tableStates();
  e->call(fn, args);
  // A dialog may be closed in the middle of an edit, as the user left it;
  // an export that shows none leaves no record half stored.
  if (!shown_) checkTables(before, e->name);
  for (std::string_view step : after) call(splitFields(step));
}

void Runner::run(std::string_view script, bool fresh) {
  messages_.clear();
  created_.clear();
  if (fresh) resetWorkDir();
  // Stays the current folder until run() returns, so relative file names used by the library land
  // in the scratch folder.
  InWorkDir here;
  lib_.setHandler(&Runner::handle, this);
  lines_ = splitLines(script);
  pos_ = 0;
  // A script whose first line is exactly "#raw" gets no added create calls, which lets it use
  // exports before their family is set up.
  raw_ = !lines_.empty() && lines_[0] == "#raw";
  while (pos_ < lines_.size()) {
    std::string_view line = lines_[pos_++];
    // "@" and "!" lines that reach this loop were claimed by no dialog and are skipped, so they
    // cannot be taken for calls.
    if (line.empty() || line[0] == '#' || line[0] == '@' || line[0] == '!') continue;
    if (line[0] == '>') {
      std::vector<std::string> f = splitFields(line.substr(1));
      writeWorkFile(fieldAt(f, 0), fieldAt(f, 1));
    } else if (line[0] == '+') {
      std::error_code ec;
      fs::create_directories(inWork(unescape(line.substr(1))), ec);
    } else {
      call(splitFields(line));
    }
  }
  lib_.setHandler(nullptr, nullptr);
  // The lines are views into the caller's script, which may be a temporary that ends with this
  // call.
  lines_.clear();
}

}  // namespace landfuzz
