/*
 * Runs a scenario: a text file of statements that call a library's exports, work its forms and
 * check what came of it. runScenario has a Runner parse the file into statements and then run them
 * in order. When an export shows a form or dialog, the library calls back into Runner::handle,
 * which runs the form's block or takes a queued answer, so statements can run inside a call that
 * is still going on. Blocks and answers must therefore come before the call that needs them. The
 * latest result is kept in last_ and each showing in events_, where expect finds them.
 */
#include "scenario.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <cstdio>
#include <deque>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "calls.h"
#include "landui.h"
#include "text.h"

namespace landhost {

// Null also when the library has no handle, so a caller need test just the result.
void *Library::sym(const std::string &export_name) const { return handle ? handle->sym(export_name.c_str()) : nullptr; }

namespace {

struct Stmt {
  int line = 0;
  std::string raw;
  std::vector<std::string> tok;
  size_t blockEnd = 0;  // for "on": index of its "end"
};

// Registered when exec comes to the "on" statement, then picked by handle when the form is shown.
// A plain block serves one showing and must be used by the end; one with every serves any number,
// none included.
struct Block {
  std::string cls;
  bool every = false;
  size_t begin = 0, end = 0;  // statements [begin, end)
  bool used = false;
  int line = 0;
};

// One call of the handler. expect sets checked on the event it looks at, so an event answers one
// expect at most.
struct Event {
  int kind;
  std::string subject, text;
  int buttons;
  bool checked = false;
};

// Null is a null pointer from a string export or from get, kept apart from an empty String; None
// holds until something has given a result.
enum class RType { None, Void, Int, Double, String, Null };
struct Result {
  RType type = RType::None;
  long long i = 0;
  double d = 0;
  std::string s;
};

// isDouble tells which of the two fields counts; an export writes through a pointer to that field.
struct Var {
  bool isDouble = false;
  int i = 0;
  double d = 0;
};

// Thrown by parse it stops the file; thrown by a statement it is caught in exec, counted as one
// failure, and the next statement runs.
class ScenarioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

const char *kindName(int kind) {
  switch (kind) {
    case LANDUI_FORM: return "form";
    case LANDUI_MESSAGE: return "message";
    case LANDUI_INPUT: return "input";
    case LANDUI_OPEN: return "open";
    case LANDUI_SAVE: return "save";
  }
  return "?";
}

class Runner;

struct HandlerContext {
  Runner *runner;
  Library *lib;
};

class Runner {
 public:
  Runner(std::string file, std::vector<Library> &libs) : file_(std::move(file)), libs_(libs) {}

  void parse(std::istream &in);
  int run();

 private:
  // Statements
  void exec(size_t from, size_t to, Library *lib);
  // lib: the library of the form block being run, null outside blocks.
  void execOne(const Stmt &st, Library *&lib);
  void doCall(const Stmt &st, Library *lib);
  void doExpect(const Stmt &st);
  void doAnswer(const Stmt &st);
  void fail(const Stmt &st, const std::string &seen);
  // Counts a check, passed or not. Errors that exec catches go straight to fail, so the failures
  // can outnumber the checks.
  void check(const Stmt &st, bool ok, const std::string &seen) {
    ++checks_;
    if (!ok) fail(st, seen);
  }

  // Automation of a library
  const char *uiGet(Library *lib, const std::string &path);
  int uiSet(Library *lib, const std::string &path, const std::string &value);
  int uiDo(Library *lib, const std::string &path, const std::string &action);
  void installHandlers(bool on);
  static int LANDCALL handler(void *user, int kind, const char *subject, const char *text, int buttons);
  int handle(Library *lib, int kind, const std::string &subject, const std::string &text, int buttons);

  Library *findLib(const std::string &name);
  std::string seenText() const;
  bool matches(const Result &r, const std::vector<std::string> &tok, size_t at, std::string &why) const;
  Event *nextEvent(int kind);

  std::string file_;
  std::vector<Library> &libs_;
  std::vector<Stmt> stmts_;
  std::vector<Block> blocks_;
  // A deque, because the libraries hold pointers to its elements and adding at the end leaves
  // those in place.
  std::deque<HandlerContext> contexts_;
  std::deque<int> messageAnswers_;
  // An empty optional in a queue is a cancel that was asked for; an empty queue means no answer
  // was given.
  std::deque<std::optional<std::string>> inputs_, opens_, saves_;
  std::vector<Event> events_;
  // A map's values stay where they are when others are added, so doCall can hand out pointers into
  // them.
  std::map<std::string, Var> vars_;
  Result last_;
  int failures_ = 0, checks_ = 0;
  Library *current_ = nullptr;
  int depth_ = 0;  // nesting of form blocks, for indentation
};

std::string indent(int depth) { return std::string(static_cast<size_t>(depth) * 2, ' '); }

void Runner::parse(std::istream &in) {
  std::string line;
  int n = 0;
  // Holds the index of the open "on", one at most, because blocks do not nest.
  std::vector<size_t> open;
  while (std::getline(in, line)) {
    ++n;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> tok;
    try {
      tok = tokenize(line);
    } catch (const std::exception &e) {
      throw ScenarioError(file_ + ":" + std::to_string(n) + ": " + e.what());
    }
    if (tok.empty()) continue;
    Stmt st{n, line, tok, 0};
    if (tok[0] == "on") {
      if (!open.empty()) throw ScenarioError(file_ + ":" + std::to_string(n) + ": form blocks do not nest");
      if (tok.size() < 2 || (tok[1] == "every" && tok.size() < 3))
        throw ScenarioError(file_ + ":" + std::to_string(n) + ": on <FormClass> expected");
      open.push_back(stmts_.size());
    } else if (tok[0] == "end") {
      if (open.empty()) throw ScenarioError(file_ + ":" + std::to_string(n) + ": end without on");
      // Points at the "end" itself, which exec leaves out of the block.
      stmts_[open.back()].blockEnd = stmts_.size();
      open.pop_back();
    }
    stmts_.push_back(std::move(st));
  }
  if (!open.empty()) throw ScenarioError(file_ + ":" + std::to_string(stmts_[open.back()].line) + ": on without end");
}

Library *Runner::findLib(const std::string &name) {
  for (auto &l : libs_)
    if (l.name == name && l.handle) return &l;
  return nullptr;
}

int Runner::run() {
  // landreg is the first choice until a "use" outside a block names another.
  current_ = findLib("landreg");
  if (!current_) current_ = findLib("landtool");
  installHandlers(true);
  // Outside blocks, statements go to the library chosen with "use".
  exec(0, stmts_.size(), nullptr);
  // Everything queued for the user must have been asked for.
  Stmt endSt{static_cast<int>(stmts_.empty() ? 0 : stmts_.back().line), "(end of scenario)", {}, 0};
  // Unused answers and plain blocks are failures, since they show that the libraries did not ask
  // for what the scenario expected.
  if (!messageAnswers_.empty()) fail(endSt, std::to_string(messageAnswers_.size()) + " message answer(s) never used");
  if (!inputs_.empty()) fail(endSt, std::to_string(inputs_.size()) + " input answer(s) never used");
  if (!opens_.empty()) fail(endSt, std::to_string(opens_.size()) + " open dialog answer(s) never used");
  if (!saves_.empty()) fail(endSt, std::to_string(saves_.size()) + " save dialog answer(s) never used");
  for (auto &b : blocks_)
    if (!b.every && !b.used) {
      Stmt st{b.line, "on " + b.cls, {}, 0};
      fail(st, "form " + b.cls + " was never shown");
    }
  // The contexts go with this Runner, so no library may keep a pointer to one.
  installHandlers(false);
  std::printf("%s: %d check(s), %d failed\n", file_.c_str(), checks_, failures_);
  return failures_;
}

// lib is a copy of the caller's, and execOne changes it through a reference, so a "use" in a block
// lasts to the block's end and no further.
void Runner::exec(size_t from, size_t to, Library *lib) {
  for (size_t i = from; i < to; ++i) {
    const Stmt &st = stmts_[i];
    if (st.tok[0] == "on") {
      Block b;
      b.every = st.tok[1] == "every";
      b.cls = st.tok[b.every ? 2 : 1];
      b.begin = i + 1;
      b.end = st.blockEnd;
      b.line = st.line;
      blocks_.push_back(b);
      // With "on" at 3 and "end" at 6 the block is [4, 6); i becomes 6 and the loop goes on at 7.
      i = st.blockEnd;
      continue;
    }
    try {
      execOne(st, lib);
    } catch (const ScenarioError &e) {
      fail(st, e.what());
    }
  }
}

void Runner::fail(const Stmt &st, const std::string &seen) {
  ++failures_;
  std::printf("%sFAIL %s:%d: %s\n%s  seen: %s\n", indent(depth_).c_str(), file_.c_str(), st.line, st.raw.c_str(),
              indent(depth_).c_str(), seen.c_str());
}

std::string Runner::seenText() const {
  switch (last_.type) {
    case RType::None: return "(nothing yet)";
    case RType::Void: return "(no result)";
    case RType::Int: return std::to_string(last_.i);
    case RType::Double: return doubleText(last_.d);
    case RType::String: return quote(last_.s);
    case RType::Null: return "null";
  }
  return "?";
}

// Compares r with the literal at tok[at] (and an optional "+- tol").
bool Runner::matches(const Result &r, const std::vector<std::string> &tok, size_t at, std::string &why) const {
  if (at >= tok.size()) throw ScenarioError("expected value missing");
  const std::string &lit = tok[at];
  // The tolerance is read only when both +- and a token after it are there: 10.2 +- 0.05 accepts
  // 10.24 and refuses 10.3.
  double tol = 0;
  if (tok.size() > at + 2 && tok[at + 1] == "+-") {
    auto t = toDouble(tok[at + 2]);
    if (!t) throw ScenarioError("bad tolerance " + tok[at + 2]);
    tol = *t;
  }
  // The order counts: a bare null means the null pointer, while the quoted word is compared as
  // text.
  if (lit == "null") return r.type == RType::Null;
  if (isQuoted(lit)) return r.type == RType::String && r.s == unquote(lit);
  // An unquoted literal is compared with a string result as text, so a value "5" from get matches
  // 5 but not 5.0.
  if (r.type == RType::String) return r.s == lit;
  auto num = toDouble(lit);
  if (!num) throw ScenarioError("bad expected value " + lit);
  double v;
  if (r.type == RType::Int) v = static_cast<double>(r.i);
  else if (r.type == RType::Double) v = r.d;
  else return false;
  if (tol > 0) {
    why = "difference " + doubleText(std::fabs(v - *num));
    return std::fabs(v - *num) <= tol;
  }
  // With no tolerance a double must be exactly equal, so a computed value usually needs +-.
  return v == *num;
}

// Gives the oldest unchecked event of the kind, so expects of one kind go in the order shown,
// whatever other kinds came between.
Event *Runner::nextEvent(int kind) {
  for (auto &e : events_)
    if (e.kind == kind && !e.checked) return &e;
  return nullptr;
}

void Runner::execOne(const Stmt &st, Library *&lib) {
  const auto &t = st.tok;
  const std::string &cmd = t[0];
  std::string pad = indent(depth_);
  if (cmd == "use") {
    if (t.size() != 2) throw ScenarioError("use landreg|landtool");
    Library *l = findLib(t[1]);
    if (!l) throw ScenarioError("library " + t[1] + " is not loaded");
    // Inside a form block it holds for the rest of the block; outside, for
    // the rest of the file.
    if (lib) lib = l;
    else current_ = l;
    return;
  }
  if (cmd == "call") return doCall(st, lib ? lib : current_);
  if (cmd == "expect") return doExpect(st);
  if (cmd == "answer") return doAnswer(st);
  if (cmd == "print") {
    // Printed from the raw line, so quotes and spaces stay as written; the one character after the
    // word is dropped.
    std::string rest = st.raw.substr(st.raw.find("print") + 5);
    std::printf("%s%s\n", pad.c_str(), rest.c_str() + (rest.empty() ? 0 : 1));
    return;
  }
  if (cmd == "sleep") {
    auto ms = t.size() == 2 ? toInt(t[1]) : std::nullopt;
    if (!ms || *ms < 0) throw ScenarioError("sleep <milliseconds>");
    std::this_thread::sleep_for(std::chrono::milliseconds(*ms));
    std::printf("%ssleep %lld\n", pad.c_str(), *ms);
    return;
  }
  if (cmd == "remove") {
    // Makes a scenario independent of earlier runs: the file is gone afterwards.
    if (t.size() != 2) throw ScenarioError("remove <path>");
    std::string path = isQuoted(t[1]) ? unquote(t[1]) : t[1];
    std::error_code ec;
    std::filesystem::remove(path, ec);
    if (ec) throw ScenarioError("cannot remove " + path + ": " + ec.message());
    std::printf("%sremove %s\n", pad.c_str(), quote(path).c_str());
    return;
  }
  if (cmd == "mkdir") {
    // A folder for the files a scenario has the libraries write (they
    // write into folders, never make them).
    if (t.size() != 2) throw ScenarioError("mkdir <path>");
    std::string path = isQuoted(t[1]) ? unquote(t[1]) : t[1];
    std::error_code ec;
    // Makes missing parents too, and a folder already there is no error.
    std::filesystem::create_directories(path, ec);
    if (ec) throw ScenarioError("cannot make the folder " + path + ": " + ec.message());
    std::printf("%smkdir %s\n", pad.c_str(), quote(path).c_str());
    return;
  }
  if (cmd == "handler") {
    if (t.size() != 2 || (t[1] != "on" && t[1] != "off")) throw ScenarioError("handler on|off");
    installHandlers(t[1] == "on");
    return;
  }
  auto arg = [&](size_t k) { return isQuoted(t[k]) ? unquote(t[k]) : t[k]; };
  Library *ui = lib ? lib : current_;
  if (!ui) throw ScenarioError("no library loaded");
  if (cmd == "get") {
    if (t.size() != 2) throw ScenarioError("get <path>");
    const char *v = uiGet(ui, arg(1));
    last_ = {};
    if (v) {
      last_.type = RType::String;
      // Copied at once, since the text belongs to the library.
      last_.s = v;
    } else {
      last_.type = RType::Null;
    }
    std::printf("%sget %s -> %s\n", pad.c_str(), arg(1).c_str(), seenText().c_str());
    return;
  }
  if (cmd == "set") {
    if (t.size() != 3) throw ScenarioError("set <path> <value>");
    int r = uiSet(ui, arg(1), arg(2));
    // Kept as the last result, so expect 1 or expect 0 can follow a set.
    last_ = {RType::Int, r, 0, {}};
    std::printf("%sset %s %s -> %d\n", pad.c_str(), arg(1).c_str(), quote(arg(2)).c_str(), r);
    return;
  }
  if (cmd == "do") {
    if (t.size() < 3) throw ScenarioError("do <path> <action> [argument]");
    std::string action;
    // The words after the path are joined by single spaces into one action: the tokens cell, 2 and
    // 3 become "cell 2 3".
    for (size_t k = 2; k < t.size(); ++k) action += (k > 2 ? " " : "") + arg(k);
    int r = uiDo(ui, arg(1), action);
    last_ = {RType::Int, r, 0, {}};
    std::printf("%sdo %s %s -> %d\n", pad.c_str(), arg(1).c_str(), action.c_str(), r);
    return;
  }
  throw ScenarioError("unknown statement " + cmd);
}

// Reads the arguments, checks them against the export's declaration, then calls. An error found on
// the way means the export is not called.
void Runner::doCall(const Stmt &st, Library *lib) {
  const auto &t = st.tok;
  if (t.size() < 3) throw ScenarioError("call <v|i|d|s> <Export> [arguments]");
  Kind ret;
  if (t[1] == "v") ret = Kind::Void;
  else if (t[1] == "i") ret = Kind::Int;
  else if (t[1] == "d") ret = Kind::Double;
  else if (t[1] == "s") ret = Kind::String;
  else throw ScenarioError("result type must be v, i, d or s");
  if (!lib) throw ScenarioError("no library loaded");
  const Export *e = findExport(lib->name, t[2]);
  if (!e) throw ScenarioError(lib->name + " declares no export " + t[2]);
  void *fn = lib->sym(t[2]);
  if (!fn) throw ScenarioError(lib->name + " has no export " + t[2]);

  // A vector would move its strings as it grew, and the pointers taken with c_str() would go bad.
  std::deque<std::string> strings;  // stable storage for the call
  std::vector<Arg> args;
  std::vector<std::string> outs;
  // Both callers have seen a leading $, so v is not empty and substr(1) is in range.
  auto varValue = [&](const std::string &v) -> Var & {
    auto it = vars_.find(v.substr(1));
    if (v.size() < 2 || v[0] != '$' || it == vars_.end()) throw ScenarioError("unknown variable " + v);
    return it->second;
  };
  for (size_t k = 3; k < t.size(); ++k) {
    const std::string &a = t[k];
    Arg x;
    x.token = a;
    if (a.rfind("i:", 0) == 0) {
      std::string v = a.substr(2);
      x.kind = Kind::Int;
      if (!v.empty() && v[0] == '$') {
        Var &var = varValue(v);
        // A double variable loses its fraction here: 2.9 is passed as 2.
        x.i = var.isDouble ? static_cast<int>(var.d) : var.i;
      } else {
        auto n = toInt(v);
        if (!n || *n < INT32_MIN || *n > INT32_MAX) throw ScenarioError("bad integer " + a);
        x.i = static_cast<int>(*n);
      }
    } else if (a.rfind("d:", 0) == 0) {
      std::string v = a.substr(2);
      x.kind = Kind::Double;
      if (!v.empty() && v[0] == '$') {
        Var &var = varValue(v);
        x.d = var.isDouble ? var.d : var.i;
      } else {
        auto n = toDouble(v);
        if (!n) throw ScenarioError("bad double " + a);
        x.d = *n;
      }
    } else if (a.rfind("s:", 0) == 0) {
      std::string v = a.substr(2);
      x.kind = Kind::String;
      // A bare s:null passes no text, while the word in quotes passes its four letters.
      if (v != "null") {
        strings.push_back(unquote(v));
        x.s = strings.back().c_str();
      }
    } else if (a.rfind("o:i:", 0) == 0 || a.rfind("o:d:", 0) == 0) {
      bool isD = a[2] == 'd';
      // o:i:n=5 gives the name n and the first value 5.
      std::string outArg = a.substr(4), init;
      if (auto eq = outArg.find('='); eq != std::string::npos) {
        init = outArg.substr(eq + 1);
        outArg = outArg.substr(0, eq);
      }
      if (outArg.empty()) throw ScenarioError("output variable needs a name: " + a);
      Var &var = vars_[outArg];
      // Starts the variable afresh with the type of this call, so an i:$n must stand before the
      // o:i:n to pass the old value.
      var = Var{isD, 0, 0};
      if (!init.empty()) {
        auto n = toDouble(init);
        if (!n) throw ScenarioError("bad initial value " + a);
        if (isD) var.d = *n;
        else var.i = static_cast<int>(*n);
      }
      x.kind = isD ? Kind::DoubleOut : Kind::IntOut;
      x.ip = &var.i;
      x.dp = &var.d;
      outs.push_back(outArg);
    } else {
      throw ScenarioError("argument must be i:, d:, s: or o:i:/o:d: - " + a);
    }
    args.push_back(std::move(x));
  }
  // Nothing reaches the export unless the call fits its declaration.
  if (std::string why = mismatch(*e, ret, args); !why.empty()) throw ScenarioError(why);
  std::printf("%s%s\n", indent(depth_).c_str(), st.raw.substr(st.raw.find_first_not_of(" \t")).c_str());
  // The export may show forms whose blocks run inside the call; the deeper level indents their
  // output.
  ++depth_;
  CallResult r = e->call(fn, args);
  --depth_;
  // Set after the call, because statements in such blocks change last_ too.
  last_ = {};
  switch (ret) {
    case Kind::Void: last_.type = RType::Void; break;
    case Kind::Int: last_.type = RType::Int; last_.i = r.i; break;
    case Kind::Double: last_.type = RType::Double; last_.d = r.d; break;
    default:
      if (r.s) {
        last_.type = RType::String;
        last_.s = r.s;
      } else {
        last_.type = RType::Null;
      }
      break;
  }
  std::string outText;
  for (auto &o : outs) {
    Var &v = vars_[o];
    outText += "  $" + o + " = " + (v.isDouble ? doubleText(v.d) : std::to_string(v.i));
  }
  std::printf("%s  -> %s%s\n", indent(depth_).c_str(), seenText().c_str(), outText.c_str());
}

void Runner::doExpect(const Stmt &st) {
  const auto &t = st.tok;
  if (t.size() < 2) throw ScenarioError("expect <value>");
  std::string why;
  auto withWhy = [&](std::string s) { return why.empty() ? s : s + " (" + why + ")"; };
  if (t[1][0] == '$') {
    auto it = vars_.find(t[1].substr(1));
    if (it == vars_.end()) throw ScenarioError("unknown variable " + t[1]);
    Result r;
    if (it->second.isDouble) r = {RType::Double, 0, it->second.d, {}};
    else r = {RType::Int, it->second.i, 0, {}};
    bool ok = matches(r, t, 2, why);
    check(st, ok, withWhy(it->second.isDouble ? doubleText(r.d) : std::to_string(r.i)));
    return;
  }
  auto kindOf = [](const std::string &w) -> int {
    if (w == "message") return LANDUI_MESSAGE;
    if (w == "input") return LANDUI_INPUT;
    if (w == "open") return LANDUI_OPEN;
    if (w == "save") return LANDUI_SAVE;
    return 0;
  };
  if (int kind = kindOf(t[1])) {
    // expect message "text" ["caption"]; input "prompt" ["title"]; open/save "title" ["filter"]
    if (t.size() < 3 || t.size() > 4) throw ScenarioError("expect " + t[1] + " \"...\" [\"...\"]");
    Event *e = nextEvent(kind);
    if (!e) {
      check(st, false, std::string("no ") + kindName(kind) + " was shown (or all were checked)");
      return;
    }
    // Marked even if the text turns out wrong, so the next expect looks at the next event and one
    // miss does not shift the rest.
    e->checked = true;
    // A message or input box has its main text in text and its caption in subject; a file dialog
    // has its title in subject and its filter in text.
    const std::string &first = (kind == LANDUI_MESSAGE || kind == LANDUI_INPUT) ? e->text : e->subject;
    const std::string &second = (kind == LANDUI_MESSAGE || kind == LANDUI_INPUT) ? e->subject : e->text;
    bool ok = first == unquote(t[2]) && (t.size() < 4 || second == unquote(t[3]));
    check(st, ok, std::string(kindName(kind)) + " " + quote(first) + " " + quote(second));
    return;
  }
  if (t[1] == "messages") {
    auto n = t.size() == 3 ? toInt(t[2]) : std::nullopt;
    if (!n) throw ScenarioError("expect messages <count>");
    std::string seen;
    long long count = 0;
    // Takes all unchecked messages at once: expect messages 0 confirms that none is left, and
    // afterwards they all count as checked.
    for (auto &e : events_)
      if (e.kind == LANDUI_MESSAGE && !e.checked) {
        ++count;
        e.checked = true;
        seen += " " + quote(e.text);
      }
    check(st, count == *n, std::to_string(count) + " unchecked message(s)" + seen);
    return;
  }
  if (t[1] == "file" || t[1] == "no-file") {
    if (t.size() != 3) throw ScenarioError("expect file|no-file <path>");
    std::string path = isQuoted(t[2]) ? unquote(t[2]) : t[2];
    std::error_code ec;
    bool there = std::filesystem::exists(path, ec);
    check(st, there == (t[1] == "file"), there ? path + " exists" : path + " does not exist");
    return;
  }
  if (t[1] == "shown") {
    if (t.size() != 3) throw ScenarioError("expect shown <FormClass>");
    Event *e = nextEvent(LANDUI_FORM);
    // Events of shown forms are taken in order, even those that no block served.
    if (e) e->checked = true;
    check(st, e && e->subject == t[2], e ? "form " + e->subject : std::string("no form shown"));
    return;
  }
  bool ok = matches(last_, t, 1, why);
  check(st, ok, withWhy(seenText()));
}

void Runner::doAnswer(const Stmt &st) {
  const auto &t = st.tok;
  if (t.size() != 3) throw ScenarioError("answer <message|input|open|save> <answer>");
  if (t[1] == "message") {
    // The values are the Windows results of message boxes. Other numbers are passed through, and 0
    // leaves the choice to the default button.
    static const std::map<std::string, int> names = {{"ok", 1}, {"cancel", 2}, {"yes", 6}, {"no", 7}};
    int a;
    if (auto it = names.find(t[2]); it != names.end()) a = it->second;
    else if (auto n = toInt(t[2])) a = static_cast<int>(*n);
    else throw ScenarioError("message answer: ok, cancel, yes, no or a number");
    messageAnswers_.push_back(a);
    return;
  }
  std::optional<std::string> v;
  // A bare cancel cancels; the quoted word "cancel" is entered as text.
  if (t[2] != "cancel") v = unquote(t[2]);
  if (t[1] == "input") inputs_.push_back(v);
  else if (t[1] == "open") opens_.push_back(v);
  else if (t[1] == "save") saves_.push_back(v);
  else throw ScenarioError("answer message|input|open|save");
}

// Gives the library's own pointer, so the caller must copy the text before the next call into the
// library.
const char *Runner::uiGet(Library *lib, const std::string &path) {
  auto f = lib->ui.LandUi_Get;
  if (!f) throw ScenarioError(lib->name + " has no LandUi_Get");
  return f(path.c_str());
}

int Runner::uiSet(Library *lib, const std::string &path, const std::string &value) {
  auto f = lib->ui.LandUi_Set;
  if (!f) throw ScenarioError(lib->name + " has no LandUi_Set");
  return f(path.c_str(), value.c_str());
}

int Runner::uiDo(Library *lib, const std::string &path, const std::string &action) {
  auto f = lib->ui.LandUi_Do;
  if (!f) throw ScenarioError(lib->name + " has no LandUi_Do");
  return f(path.c_str(), action.c_str());
}

void Runner::installHandlers(bool on) {
  for (auto &l : libs_) {
    if (!l.handle) continue;
    auto f = l.ui.LandUi_SetHandler;
    if (!f) continue;
    if (on) {
      contexts_.push_back({this, &l});
      f(&Runner::handler, &contexts_.back());
    } else {
      f(nullptr, nullptr);
    }
  }
}

int LANDCALL Runner::handler(void *user, int kind, const char *subject, const char *text, int buttons) {
  auto *ctx = static_cast<HandlerContext *>(user);
  return ctx->runner->handle(ctx->lib, kind, subject ? subject : "", text ? text : "", buttons);
}

int Runner::handle(Library *lib, int kind, const std::string &subject, const std::string &text, int buttons) {
  // Noted before the block runs, so an expect shown inside the block can find its own form.
  events_.push_back({kind, subject, text, buttons, false});
  std::string pad = indent(depth_);
  switch (kind) {
    case LANDUI_MESSAGE: {
      int a = 0;
      // With nothing queued a stays 0, which leaves the message to its default button.
      if (!messageAnswers_.empty()) {
        a = messageAnswers_.front();
        messageAnswers_.pop_front();
      }
      std::printf("%smessage %s caption %s buttons %d -> %s\n", pad.c_str(), quote(text).c_str(), quote(subject).c_str(),
                  buttons, a ? std::to_string(a).c_str() : "default");
      return a;
    }
    case LANDUI_INPUT:
    case LANDUI_OPEN:
    case LANDUI_SAVE: {
      auto &q = kind == LANDUI_INPUT ? inputs_ : kind == LANDUI_OPEN ? opens_ : saves_;
      const char *path = kind == LANDUI_INPUT ? "InputBox.Text" : "FileDialog.FileName";
      std::optional<std::string> v;
      bool queued = !q.empty();
      if (queued) {
        v = q.front();
        q.pop_front();
      }
      std::printf("%s%s %s %s -> %s\n", pad.c_str(), kindName(kind), quote(subject).c_str(), quote(text).c_str(),
                  v ? quote(*v).c_str() : queued ? "cancel" : "cancel (nothing queued)");
      if (!v) return 2;
      // The text goes in before 1, the OK, is returned, so the dialog already holds it when the
      // library goes on.
      uiSet(lib, path, *v);
      return 1;
    }
    case LANDUI_FORM: {
      // Plain blocks come first, in file order, and one marked every steps in when they are used
      // up. With two "on F" and one "on every F", the first two showings of F take the plain ones
      // and the third the other.
      Block *found = nullptr;
      for (auto &b : blocks_)
        if (!b.every && !b.used && b.cls == subject) {
          found = &b;
          break;
        }
      if (!found)
        for (auto &b : blocks_)
          if (b.every && b.cls == subject) {
            found = &b;
            break;
          }
      std::printf("%sform %s shown%s\n", pad.c_str(), subject.c_str(), found ? "" : " (no block: closed)");
      if (found) {
        // Marked before the block runs, so the same form shown again from inside it takes the next
        // block.
        found->used = true;
        size_t begin = found->begin, end = found->end;
        ++depth_;
        // lib is the library that showed the form, so get, set and do in the block reach it
        // without a use.
        exec(begin, end, lib);
        --depth_;
        std::printf("%sform %s: block done\n", pad.c_str(), subject.c_str());
      }
      return 0;
    }
  }
  return 0;
}

}  // namespace

// Returns the number of failures, or -1 when the file cannot be read or parsed; main turns that
// into its exit status 2.
int runScenario(const std::string &file, std::vector<Library> &libs) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "landhost: cannot read %s\n", file.c_str());
    return -1;
  }
  Runner r(file, libs);
  try {
    r.parse(in);
  } catch (const std::exception &e) {
    std::fprintf(stderr, "landhost: %s\n", e.what());
    return -1;
  }
  std::printf("landhost: running %s\n", file.c_str());
  // Puts the line out before any library code of this scenario runs.
  std::fflush(stdout);
  int failures = r.run();
  std::fflush(stdout);
  return failures;
}

}  // namespace landhost
