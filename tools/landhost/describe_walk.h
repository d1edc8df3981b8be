// What landhost --describe gathers: the forms it met, how each opens, what
// the automation interface lists for it, and what each of its commands did.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "describe.h"

namespace landhost {

// What one click of a command did.
struct Outcome {
  bool reached = false;                // the walk came to the click
  bool refused = false;                // Do returned 0
  std::string page;                    // the page chosen first, for a command on a page not shown
  bool ended = false;                  // the form was no longer shown after it
  std::optional<int> code;             // the opening export's result, when the click ended its form
  std::string modalResult;             // a nested form's modal result, when the click ended it
  std::vector<std::string> forms;      // forms shown modally by the click
  std::vector<std::string> messages;   // message boxes (their text)
  std::vector<std::string> dialogs;    // input and file dialogs ("open\t<encoding>\t<title>")
};

struct Command {
  std::string name, kind, caption;
  Outcome outcome;
};

// The commands of a form as one opening reached it.
struct CommandSet {
  std::string reachedBy;  // "QlThuaB_ShowForm()" or a path of clicks
  std::vector<Command> commands;
};

// One way a form opens: an export the host calls, or a command of another form.
struct Opener {
  const Opening *opening = nullptr;  // the export, when the host opens it
  std::string form, command;         // else the form and its member clicked
  bool operator==(const Opener &) const = default;
};

struct FormInfo {
  std::string library, className, caption;
  std::string formFont;        // the form's font name (texts of members without a font)
  std::string members, menus;  // the listings as the library gave them
  std::map<std::string, std::string> columns;  // grid name -> its ColumnDefs listing
  std::map<std::string, std::string> items;    // radio group or page control -> its Items / Pages
  std::vector<Opener> openedBy;
  std::vector<CommandSet> commandSets;
  bool modal = true;
};

// A click on a command of a form, on the way to a form further in.
struct Step {
  std::string form, command;
};

class Walker {
 public:
  Walker(std::vector<Library> &libs, const Exports &exports, std::string scratch);
  // Opens every form of every opening, and clicks every command of each.
  void run(const std::vector<Opening> &openings);
  const std::vector<FormInfo> &forms() const { return forms_; }

 private:
  struct Run;
  static int LANDCALL handler(void *user, int kind, const char *subject, const char *text, int buttons);
  int handle(Library &lib, int kind, const std::string &subject, const std::string &text);

  // Runs an opening with the steps clicked on the way; the outcome of each step.
  std::vector<Outcome> play(const Opening &o, const std::vector<Step> &steps, std::optional<int> *code);
  void formShown(Library &lib, const std::string &cls);
  void clickStep(Library &lib);
  void see(Library &lib, const std::string &cls, const Opener &by, bool modal);
  void explore(const Opening &o, const std::vector<Step> &prefix, const std::string &library, const std::string &cls);
  Library *libraryNamed(const std::string &name);
  FormInfo *find(const std::string &library, const std::string &cls);
  std::vector<Command> commandsOf(const FormInfo &f) const;
  std::string get(Library &lib, const std::string &path) const;
  std::string clean(std::string text) const;  // the scratch folder's name replaced

  std::vector<Library> &libs_;
  const Exports &exports_;
  std::string scratch_;
  std::vector<FormInfo> forms_;
  std::vector<std::string> explored_;  // "library class" of the forms whose commands were clicked
  // The run in progress.
  const Opening *opening_ = nullptr;
  const std::vector<Step> *steps_ = nullptr;
  size_t pos_ = 0;  // steps clicked so far
  std::vector<Outcome> outcomes_;
  std::vector<std::string> shownTop_;  // forms the opening itself showed
  struct Context {
    Walker *walker;
    Library *lib;
  };
  std::vector<Context> contexts_;
};

}  // namespace landhost
