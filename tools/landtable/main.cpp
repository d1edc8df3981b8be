// landtable: looks into and converts table files (docs/files.md).
//   landtable info FILE
//   landtable dump FILE [--text tcvn3|vni]
//   landtable convert IN OUT [--to packet|sqlite]
// Exit status 0 when done, 1 when a file cannot be read or written (one line
// on stderr naming it), 2 for a command line it does not understand.
#include "landtable.h"

#include "port/port.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char kUsage[] =
    "usage: landtable info FILE\n"
    "       landtable dump FILE [--text tcvn3|vni]\n"
    "       landtable convert IN OUT [--to packet|sqlite]\n";

int usage(const std::string &why) {
  std::fprintf(stderr, "landtable: %s\n%s", why.c_str(), kUsage);
  return 2;
}

int failed(const std::string &message) {
  std::fprintf(stderr, "landtable: %s\n", message.c_str());
  return 1;
}

// Writes the whole output; a failure (a closed pipe, a full disk) is a failure of the command.
int print(const std::string &text) {
  land::port::binaryStandardOutput();
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0)
    return failed("cannot write the output");
  return 0;
}

// The command's operands and its one option (--name value), in any order.
struct Args {
  std::vector<std::string> operands;
  std::string option, value;
};

bool parse(const std::vector<std::string> &words, const char *optionName, Args &a, std::string &why) {
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string &w = words[i];
    if (w.size() > 2 && w.compare(0, 2, "--") == 0) {
      if (!optionName || w != optionName || !a.option.empty()) {
        why = "unknown option " + w;
        return false;
      }
      if (i + 1 == words.size()) {
        why = w + " needs a value";
        return false;
      }
      a.option = w;
      a.value = words[++i];
    } else {
      a.operands.push_back(w);
    }
  }
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  std::vector<std::string> words(argv + 1, argv + argc);
  if (words.empty()) return usage("no command");
  const std::string command = words.front();
  words.erase(words.begin());
  if (command == "--help" || command == "-h" || command == "help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  Args a;
  std::string why;
  if (command == "info" || command == "dump") {
    if (!parse(words, command == "dump" ? "--text" : nullptr, a, why)) return usage(why);
    if (a.operands.size() != 1) return usage(command + " takes one file");
    landtable::Text text = landtable::Text::Bytes;
    if (a.value == "tcvn3") text = landtable::Text::Tcvn3;
    else if (a.value == "vni") text = landtable::Text::Vni;
    else if (!a.option.empty()) return usage("--text takes tcvn3 or vni, not " + a.value);
    landtable::Opened t;
    if (!landtable::open(a.operands[0], t, why)) return failed(why);
    return print(command == "info" ? landtable::info(t) : landtable::dump(t, text));
  }
  if (command == "convert") {
    if (!parse(words, "--to", a, why)) return usage(why);
    if (a.operands.size() != 2) return usage("convert takes two files, IN and OUT");
    land::table::FileForm form = land::table::FileForm::Packet;
    if (a.value == "sqlite") form = land::table::FileForm::Sqlite;
    else if (!a.option.empty() && a.value != "packet") return usage("--to takes packet or sqlite, not " + a.value);
    if (!landtable::convert(a.operands[0], a.operands[1], form, why)) return failed(why);
    return 0;
  }
  return usage("unknown command " + command);
}
