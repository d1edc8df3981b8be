// Shared by the fuzz targets: the built libraries loaded once, a scratch
// folder for the files the libraries read and write, and a small script
// language that drives the exports and answers the libraries' dialogs.
//
// A script is a list of lines (LF between); fields are separated by '|' and
// take the escapes \t \r \n \\ \| \xHH. Lines:
//   Name|arg|arg...    call the export Name (an unknown name picks an export
//                      by its hash); integers and doubles as decimal text,
//                      strings as they are ("\0" alone: a null pointer),
//                      output pointers start with the argument's value
//   >name|content      write a file of the scratch folder (content escaped)
//   +name              make a folder in the scratch folder
//   @member|set|value  while a form is shown: LandUi_Set("<Form>.member", value)
//   @member|do|action  while a form is shown: LandUi_Do("<Form>.member", action)
//   @*|n|text          while a form is shown: act on its n-th control (as the
//                      form headers declare them) as suits its kind
//   !answer            the next message box (1, 2, 6, 7), input box (the
//                      text; "~cancel"), or file dialog (a name in the
//                      scratch folder; "~cancel", "~dir" the folder itself,
//                      "~full" the full device /dev/full)
// No text handed to the libraries holds a '/' (each becomes '_'), so that
// whatever takes a text as a file name stays in the scratch folder.
// '@' and '!' lines are taken only when a dialog asks; the ones a dialog
// does not take are skipped. A first line "#raw" calls no create export
// that the script did not call itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "support/lib.h"

namespace landfuzz {

landtest::Landreg &landreg();
landtest::Landtool &landtool();

// The scratch folder of this process, emptied by reset().
const std::string &workDir();
void resetWorkDir();
std::string inWork(std::string_view name);
void writeWorkFile(std::string_view name, std::string_view content);

// Runs the libraries' exports with the scratch folder as the current folder
// (for the catalog files they read from there), and back.
class InWorkDir {
 public:
  InWorkDir();
  ~InWorkDir();
  InWorkDir(const InWorkDir &) = delete;
  InWorkDir &operator=(const InWorkDir &) = delete;

 private:
  std::string back_;
};

std::string unescape(std::string_view text);
std::string escape(std::string_view text);  // any bytes as one script field
std::vector<std::string> splitFields(std::string_view line);  // on unescaped '|', then unescaped
std::vector<std::string_view> splitLines(std::string_view text);

// One export call: its name and how to call it with script arguments.
struct Export {
  const char *name;
  void (*call)(void *fn, const std::vector<std::string> &args);
};

// Runs scripts against one library.
class Runner {
 public:
  Runner(landtest::Lib &lib, std::vector<Export> exports);
  // Runs the script; every export of a family with a create export is
  // preceded by that export (with empty arguments) unless the script called
  // it first, as the host does.
  // fresh: the scratch folder is emptied first.
  void run(std::string_view script, bool fresh = true);
  // The messages the library showed during the last run.
  const std::vector<std::string> &messages() const { return messages_; }
  landtest::Lib &lib() { return lib_; }

  // Families whose first export must be their create export: the prefix
  // before '_' (compared without regard to case) and the create export (or
  // several script lines, LF between, when the family's order asks for more).
  void addCreate(std::string prefix, std::string create);
  // Tables that must be back in browse state after every export that
  // showed no dialog ("TFqlThua.cds1"); checked while the form exists.
  void addTable(std::string path);

 private:
  static int LANDCALL handle(void *user, int kind, const char *subject, const char *text, int buttons);
  int onDialog(int kind, const char *subject);
  void actOnForm(const std::string &form, const std::vector<std::string> &f);
  void call(const std::vector<std::string> &f);
  std::vector<std::string> tableStates();
  void checkTables(const std::vector<std::string> &before, const std::string &after);
  const Export *find(std::string_view name, void **fn);

  landtest::Lib &lib_;
  std::vector<Export> exports_;
  std::vector<void *> fns_;
  std::vector<std::pair<std::string, std::string>> creates_;
  std::vector<std::string> created_;
  std::vector<std::string> tables_;
  std::vector<std::string_view> lines_;
  size_t pos_ = 0;
  int depth_ = 0;
  bool shown_ = false;  // a form was shown during the current export
  bool raw_ = false;    // "#raw" first line: no create export is added
  std::vector<std::string> messages_;
};

// The exports of each library, from its public headers.
std::vector<Export> landregExports();
std::vector<Export> landtoolExports();

// A runner for each library, with its families' create exports and tables.
Runner &landregRunner();
Runner &landtoolRunner();

// Controls and tables ("Table") of a form as its header declares them.
struct Member {
  std::string kind, name;
};
const std::vector<Member> &membersOf(const std::string &form);
// Every form class the headers declare.
std::vector<std::string> formNames();

// Aborts with a message (a finding).
[[noreturn]] void fail(const std::string &what);

}  // namespace landfuzz
