// The walk of landhost --describe: every opening is run once to meet its
// forms, then once more for every command of each form met, clicking it
// through the automation interface and noting what it did. Messages take
// their default button, input and file dialogs are cancelled, and a form
// still open when its turn ends is closed by its close box.
#include "describe_walk.h"

#include <algorithm>
#include <sstream>

#include "landui.h"

namespace landhost {

namespace {

// Splits a listing into lines and each line at its tabs, leaving any escapes in the fields as they
// are. Empty fields keep their place, so "a\t\tb" gives three fields, and even an empty line gives
// a record with one empty field.
std::vector<std::vector<std::string>> records(const std::string &listing) {
  std::vector<std::vector<std::string>> out;
  std::istringstream in(listing);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> r;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      r.push_back(line.substr(start, tab - start));
    r.push_back(line.substr(start));
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace

Walker::Walker(std::vector<Library> &libs, const Exports &exports, std::string scratch)
    : libs_(libs), exports_(exports), scratch_(std::move(scratch)) {
  // The address of each context is handed to its library as the handler's user pointer, so the
  // vector must not reallocate while it is filled.
  contexts_.reserve(libs_.size());
}

// A missing function and a null answer both come back as an empty string, so callers cannot tell
// them from an empty value.
std::string Walker::get(Library &lib, const std::string &path) const {
  const char *r = lib.ui.LandUi_Get ? lib.ui.LandUi_Get(path.c_str()) : nullptr;
  return r ? clean(r) : std::string();
}

std::string Walker::clean(std::string text) const {
  // The scratch folder's name is random for each run; replacing it keeps the page the same from
  // run to run. An empty name would be found at 0 forever, hence the check.
  for (size_t at; !scratch_.empty() && (at = text.find(scratch_)) != std::string::npos;)
    text.replace(at, scratch_.size(), "<folder>");
  return text;
}

Library *Walker::libraryNamed(const std::string &name) {
  for (Library &l : libs_)
    if (l.name == name && l.handle) return &l;
  return nullptr;
}

// The pointer goes into forms_ and is valid only until see() adds another form.
FormInfo *Walker::find(const std::string &library, const std::string &cls) {
  for (FormInfo &f : forms_)
    if (f.library == library && f.className == cls) return &f;
  return nullptr;
}

// The listings are read only at the first meeting, so they show the form before the walk has
// clicked anything on it; later meetings add at most an opener.
void Walker::see(Library &lib, const std::string &cls, const Opener &by, bool modal) {
  FormInfo *f = find(lib.name, cls);
  if (!f) {
    FormInfo n;
    n.library = lib.name;
    n.className = cls;
    n.modal = modal;
    n.caption = get(lib, cls + ".Caption");
    n.formFont = get(lib, cls + ".Font.Name");
    n.members = get(lib, cls + ".Members");
    n.menus = get(lib, cls + ".Menus");
    for (const auto &m : records(n.members)) {
      if (m.size() < 2) continue;
      if (m[1] == "TDBGrid") n.columns[m[0]] = get(lib, cls + "." + m[0] + ".ColumnDefs");
      if (m[1] == "TRadioGroup") n.items[m[0]] = get(lib, cls + "." + m[0] + ".Items");
      if (m[1] == "TPageControl") n.items[m[0]] = get(lib, cls + "." + m[0] + ".Pages");
    }
    forms_.push_back(std::move(n));
    f = &forms_.back();
  }
  // An opening is replayed for every command, so the same opener comes by many times and is kept
  // once.
  if (std::find(f->openedBy.begin(), f->openedBy.end(), by) == f->openedBy.end()) f->openedBy.push_back(by);
}

int LANDCALL Walker::handler(void *user, int kind, const char *subject, const char *text, int) {
  auto *ctx = static_cast<Context *>(user);
  return ctx->walker->handle(*ctx->lib, kind, subject ? subject : "", text ? text : "");
}

int Walker::handle(Library &lib, int kind, const std::string &subject, const std::string &text) {
  // The step clicked last gets the credit. Before the first click there is none, and what the
  // opening itself shows in messages or dialogs is not recorded.
  Outcome *current = pos_ > 0 ? &outcomes_[pos_ - 1] : nullptr;
  switch (kind) {
    case LANDUI_FORM:
      formShown(lib, subject);
      return 0;
    case LANDUI_MESSAGE:
      if (current) current->messages.push_back(clean(text));
      return 0;
    case LANDUI_INPUT:
    case LANDUI_OPEN:
    case LANDUI_SAVE:
      // A file dialog says which encoding its title is in.
      if (current)
        current->dialogs.push_back(std::string(kind == LANDUI_INPUT ? "input" : kind == LANDUI_OPEN ? "open" : "save") +
                                   "\t" + (kind == LANDUI_INPUT ? "" : get(lib, "FileDialog.TextCode")) + "\t" +
                                   clean(subject));
      return 2;
  }
  return 0;
}

void Walker::formShown(Library &lib, const std::string &cls) {
  Opener by;
  if (pos_ == 0) {
    by.opening = opening_;
    shownTop_.push_back(cls);
  } else {
    const Step &s = (*steps_)[pos_ - 1];
    by.form = s.form;
    by.command = s.command;
    outcomes_[pos_ - 1].forms.push_back(cls);
  }
  see(lib, cls, by, true);
  // Clicking from inside the callback is what drives a path of steps: the click may show the next
  // form, which calls back here for the next step. see() has to come first, because clickStep
  // looks up the form's members.
  if (pos_ < steps_->size() && (*steps_)[pos_].form == cls) clickStep(lib);
}

void Walker::clickStep(Library &lib) {
  // Advanced before the click, so that whatever the click shows finds this step at pos_ - 1.
  size_t k = pos_++;
  const Step &s = (*steps_)[k];
  Outcome &o = outcomes_[k];
  o.reached = true;
  // A command on a page not shown: the user first picks its page (the
  // outermost first, when pages hold pages).
  if (const FormInfo *f = find(lib.name, s.form)) {
    auto members = records(f->members);
    std::vector<std::pair<std::string, std::string>> pages;  // page control, page
    std::string at = s.command;
    // Climbs from the command through what each member lies on. For a button on page B, itself
    // inside page A, B is inserted first and A then goes in front of it, so A is chosen first. The
    // depth limit ends a parent loop.
    for (int depth = 0; !at.empty() && depth < 16; ++depth) {
      std::string parent;
      for (const auto &m : members)
        if (m.size() > 2 && m[0] == at) {
          if (m[1] == "TTabSheet") pages.insert(pages.begin(), {m[2], m[0]});
          parent = m[2];
        }
      at = parent;
    }
    for (const auto &[control, page] : pages)
      if (get(lib, s.form + "." + control + ".ActivePage") != page) {
        lib.ui.LandUi_Set((s.form + "." + control + ".ActivePage").c_str(), page.c_str());
        o.page = page;
      }
  }
  outcomes_[k].refused = lib.ui.LandUi_Do((s.form + "." + s.command).c_str(), "click") == 0;
  // Read again: a nested form may have grown the outcomes' owner meanwhile.
  Outcome &after = outcomes_[k];
  // A form that no longer answers gives an empty string and so counts as ended too.
  after.ended = get(lib, s.form + ".Visible") != "1";
  if (after.ended && k > 0) after.modalResult = get(lib, s.form + ".ModalResult");
}

// Keeps pointers to o and steps for the callbacks, so both must outlive the call. Forms shown
// through the handler are clicked while o.open is still running; those left open without a modal
// loop are clicked after it returns.
std::vector<Outcome> Walker::play(const Opening &o, const std::vector<Step> &steps, std::optional<int> *code) {
  opening_ = &o;
  steps_ = &steps;
  pos_ = 0;
  outcomes_.assign(steps.size(), {});
  shownTop_.clear();
  std::optional<int> result = o.open(exports_);
  Library *lib = libraryNamed(o.library);
  // Forms the opening left shown without a modal loop.
  if (lib)
    for (const auto &r : records(get(*lib, "Forms")))
      if (r.size() >= 3 && r[1] == "1" && r[2] == "0") {
        if (steps.empty()) shownTop_.push_back(r[0]);
        see(*lib, r[0], Opener{&o, "", ""}, false);
        if (pos_ < steps.size() && steps[pos_].form == r[0]) clickStep(*lib);
      }
  if (o.after) o.after(exports_);
  // The first step's form is the one the export opened, so only that step can be given the
  // export's result.
  if (!outcomes_.empty() && outcomes_[0].ended) outcomes_[0].code = result;
  if (code) *code = result;
  opening_ = nullptr;
  steps_ = nullptr;
  return outcomes_;
}

std::vector<Command> Walker::commandsOf(const FormInfo &f) const {
  auto members = records(f.members);
  std::vector<Command> r;
  for (const auto &m : members) {
    if (m.size() < 4) continue;
    bool command = m[1] == "TButton" || m[1] == "TToolButton";
    // A menu item that another item lies on is just a submenu's heading, so only the leaves count
    // as commands.
    if (m[1] == "TMenuItem")
      command = std::none_of(members.begin(), members.end(),
                             [&](const auto &c) { return c.size() > 2 && c[1] == "TMenuItem" && c[2] == m[0]; });
    if (command) r.push_back({m[0], m[1], m[3], {}});
  }
  return r;
}

void Walker::explore(const Opening &o, const std::vector<Step> &prefix, const std::string &library,
                     const std::string &cls) {
  // Not used once the loop below starts playing, since that can grow forms_ and move the form; it
  // is looked up again to store the set.
  const FormInfo *f = find(library, cls);
  if (!f) return;
  CommandSet set;
  if (prefix.empty()) {
    set.reachedBy = o.call;
  } else {
    set.reachedBy = o.call;
    for (const Step &s : prefix) set.reachedBy += ", " + s.form + "." + s.command;
  }
  std::vector<std::pair<std::vector<Step>, std::string>> further;
  for (Command c : commandsOf(*f)) {
    std::vector<Step> steps = prefix;
    steps.push_back({cls, c.name});
    // Each command gets a fresh run of the opening with the whole prefix clicked again, and the
    // last outcome is its own.
    c.outcome = play(o, steps, nullptr).back();
    for (const std::string &g : c.outcome.forms) {
      std::string key = library + " " + g;
      if (g == cls || std::find(explored_.begin(), explored_.end(), key) != explored_.end()) continue;
      explored_.push_back(key);
      // Forms reached by one or two clicks are explored in turn; those a third click opens are
      // only recorded.
      if (prefix.size() < 2) further.push_back({steps, g});
    }
    set.commands.push_back(std::move(c));
  }
  if (FormInfo *again = find(library, cls)) again->commandSets.push_back(std::move(set));
  for (auto &[steps, g] : further) explore(o, steps, library, g);
}

void Walker::run(const std::vector<Opening> &openings) {
  for (Library &l : libs_) {
    if (!l.handle || !l.ui.LandUi_SetHandler) continue;
    contexts_.push_back({this, &l});
    l.ui.LandUi_SetHandler(&Walker::handler, &contexts_.back());
  }
  for (const Opening &o : openings) {
    if (!libraryNamed(o.library)) continue;
    play(o, {}, nullptr);
    // A copy, because every play() inside explore clears shownTop_.
    std::vector<std::string> tops = shownTop_;
    for (const std::string &cls : tops) {
      std::string key = o.library + " " + cls;
      if (std::find(explored_.begin(), explored_.end(), key) == explored_.end()) explored_.push_back(key);
      explore(o, {}, o.library, cls);
    }
  }
  // Forms that live but were never shown (made by an export, opened by none).
  for (Library &l : libs_) {
    if (!l.handle) continue;
    // An opener with neither export nor form marks these for the page.
    for (const auto &r : records(get(l, "Forms")))
      if (!r.empty() && !find(l.name, r[0])) see(l, r[0], Opener{}, r.size() > 2 && r[2] == "1");
    // The contexts belong to this walker, so the libraries must not keep pointers to them.
    if (l.ui.LandUi_SetHandler) l.ui.LandUi_SetHandler(nullptr, nullptr);
  }
}

}  // namespace landhost
