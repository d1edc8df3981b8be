// landhost --describe: the walk over every dialog (describe_walk.cpp) and the
// Markdown page made of what it found.
#include "describe.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "base/vntext.h"
#include "exports/listing.h"
#include "describe_walk.h"
#include "text.h"

namespace landhost {

namespace {

using Rec = std::vector<std::string>;

std::vector<Rec> records(const std::string &listing) { return landexports::readListing(listing); }

std::string at(const Rec &r, size_t i) { return i < r.size() ? r[i] : std::string(); }

bool isVniFont(const std::string &font) {
  return font.size() >= 3 && (font[0] == 'V' || font[0] == 'v') && (font[1] == 'N' || font[1] == 'n') &&
         (font[2] == 'I' || font[2] == 'i');
}

// Markdown text of a cell: the characters Markdown would read escaped.
std::string md(const std::string &s) {
  std::string r;
  for (char c : s) {
    if (c == '\n' || c == '\r') {
      r += ' ';
      continue;
    }
    if (std::string_view("\\|*_`[]<>#").find(c) != std::string_view::npos) r += '\\';
    r += c;
  }
  return r;
}

// Cuts a UTF-8 text to n characters, marking the cut.
std::string cut(const std::string &s, size_t n) {
  size_t chars = 0, i = 0;
  for (; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && chars++ == n) break;
  return i < s.size() ? s.substr(0, i) + "\u2026" : s;
}

// A text's Unicode, in quotes, as the form's encoding reads its bytes (cut
// to at most n characters).
std::string shown(const std::string &bytes, bool vni, size_t n = std::string::npos) {
  std::string text = vni ? land::base::vniToUtf8(bytes) : land::base::tcvn3ToUtf8(bytes);
  return "\u201C" + md(cut(text, n)) + "\u201D";
}

// A text as a code span (only the table's bar escaped).
std::string code(const std::string &s) {
  std::string r;
  for (char c : s) r += c == '|' ? std::string("\\|") : std::string(1, c);
  return "`" + r + "`";
}

bool plainAscii(const std::string &s) {
  for (unsigned char c : s)
    if (c < 0x20 || c >= 0x7F) return false;
  return true;
}

// The bytes as a scenario writes them, as a code span.
std::string bytesCode(const std::string &bytes) {
  std::string q = quote(bytes), r;
  for (char c : q) r += c == '`' ? std::string("\\x60") : c == '|' ? std::string("\\|") : std::string(1, c);
  return "`" + r + "`";
}

std::string anchor(const std::string &cls) {
  std::string r;
  for (char c : cls) r += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

std::string formLink(const std::string &cls) { return "[" + cls + "](#" + anchor(cls) + ")"; }

std::string exportCall(const Opening &o) { return "`" + o.call + "`"; }

class Page {
 public:
  explicit Page(const std::vector<FormInfo> &forms) : forms_(forms) {}
  std::string render() {
    head();
    for (const char *lib : {"landreg", "landtool"}) {
      out_ << "\n## " << lib << "\n";
      for (const FormInfo &f : forms_)
        if (f.library == lib) form(f);
    }
    return out_.str();
  }

 private:
  const FormInfo *find(const std::string &cls) const {
    for (const FormInfo &f : forms_)
      if (f.className == cls) return &f;
    return nullptr;
  }
  // The caption of a member of a form (its Unicode), or "".
  std::string memberCaption(const std::string &cls, const std::string &member) const {
    const FormInfo *f = find(cls);
    if (!f) return {};
    for (const Rec &m : records(f->members))
      if (at(m, 0) == member && !at(m, 3).empty()) return " " + shown(at(m, 3), vniOf(*f, m));
    return {};
  }
  // Whether a member's texts are VNI: its font, or the font of what it lies
  // on (a tool bar's buttons show in the bar's font), is a VNI font.
  static bool vniOf(const FormInfo &f, const Rec &member) {
    if (member.empty()) return isVniFont(f.formFont);
    const auto all = records(f.members);
    const Rec *m = &member;
    for (int depth = 0; m && depth < 16; ++depth) {
      if (isVniFont(at(*m, 6).empty() ? f.formFont : at(*m, 6))) return true;
      const Rec *up = nullptr;
      for (const Rec &r : all)
        if (!at(*m, 2).empty() && at(r, 0) == at(*m, 2)) up = &r;
      m = up;
    }
    return false;
  }

  void head() {
    out_ << "# Dialogs of landreg and landtool\n\n"
            "Made by `landhost --describe` from the live forms of the built libraries: do not edit it by\n"
            "hand. The test `dialogs.drift` makes it again and fails when it differs; after changing a form,\n"
            "write it anew with\n\n"
            "```sh\nbuild/release/tools/landhost/landhost --describe docs/dialogs.md\n```\n\n"
            "Every form is listed under its class name, which the automation paths (`docs/automation.md`)\n"
            "and a scenario's `on` blocks (`docs/landhost.md`) start with.\n\n"
            "- **Picture**: the form on the window front end of the Windows build (Unicode text mode,\n"
            "  the example commune's data), taken with `scripts/dialog-pictures.sh`.\n"
            "- **Opened by**: the export the host calls (after the calls named), or the command of another\n"
            "  form that shows it.\n"
            "- **Members**: every member in the form's order, as `Form.Members` lists them, with what it\n"
            "  lies on. Captions are shown in Unicode and, where they are not plain ASCII, as the 8-bit bytes\n"
            "  the form holds, written as a scenario writes them (`\\xHH`). Texts are TCVN3, except those of a\n"
            "  control in a VNI font (\"VNI-Times\", ...) or on a tool bar in one, which are VNI. A caption\n"
            "  is as the form showed it first in the walk: a few show the walk's records (\"Số dòng : 3\").\n"
            "- **Grids** and **Choices**: the columns of each grid (field, title, display format) and the\n"
            "  items of each radio group and page control, by index.\n"
            "- **Commands**: every menu item, tool button and button, each clicked once in a walk that opens\n"
            "  the form as shown, with the records the openings below push first. Message boxes take their\n"
            "  default button, input and file dialogs are cancelled, a form opened by the click is closed by\n"
            "  its close box. \"Ends\" gives the export's result, the action code the host acts on; what a\n"
            "  command does with other data or other answers is for the scenario to find out.\n\n"
            "## Contents\n\n";
    for (const char *lib : {"landreg", "landtool"}) {
      out_ << "- " << lib << ":";
      bool first = true;
      for (const FormInfo &f : forms_)
        if (f.library == lib) {
          out_ << (first ? " " : ", ") << formLink(f.className);
          first = false;
        }
      out_ << "\n";
    }
  }

  void form(const FormInfo &f) {
    bool vni = isVniFont(f.formFont);
    out_ << "\n### " << f.className << "\n\n";
    out_ << "Caption " << shown(f.caption, vni);
    if (!plainAscii(f.caption)) out_ << " " << bytesCode(f.caption);
    out_ << (f.modal ? "; shown modally." : "; shown without a modal loop.") << "\n\n";
    // Its picture on the window front end (scripts/dialog-pictures.sh).
    out_ << "Picture: [dialogs/" << f.className << ".png](dialogs/" << f.className
         << ".png)\n\n";
    out_ << "Opened by:\n\n";
    for (const Opener &o : f.openedBy) {
      if (o.opening) {
        out_ << "- " << exportCall(*o.opening);
        if (!o.opening->before.empty()) out_ << " after " << md(o.opening->before);
        out_ << "\n";
      } else if (!o.form.empty()) {
        out_ << "- `" << o.command << "`" << memberCaption(o.form, o.command) << " of " << formLink(o.form) << "\n";
      } else {
        out_ << "- no export and no visible command shows it: it is made with a form of its family\n";
      }
    }
    members(f);
    grids(f);
    choices(f);
    for (const CommandSet &s : f.commandSets) commands(f, s);
  }

  void members(const FormInfo &f) {
    out_ << "\nMembers:\n\n| Member | Kind | On | Caption | Bytes | |\n|---|---|---|---|---|---|\n";
    for (const Rec &m : records(f.members)) {
      std::string caption = at(m, 3), flags;
      if (at(m, 4) == "0") flags = "hidden";
      if (at(m, 5) == "0") flags += std::string(flags.empty() ? "" : ", ") + "disabled";
      out_ << "| `" << at(m, 0) << "` | " << at(m, 1) << " | " << (at(m, 2).empty() ? "" : "`" + at(m, 2) + "`")
           << " | " << (caption.empty() ? "" : shown(caption, vniOf(f, m))) << " | "
           << (plainAscii(caption) ? "" : bytesCode(caption)) << " | " << flags << " |\n";
    }
  }

  void grids(const FormInfo &f) {
    if (f.columns.empty()) return;
    out_ << "\nGrids:\n\n| Grid | Field | Title | Format | |\n|---|---|---|---|---|\n";
    const auto members = records(f.members);
    for (const auto &[grid, listing] : f.columns) {
      Rec gm;
      for (const Rec &m : members)
        if (at(m, 0) == grid) gm = m;
      for (const Rec &c : records(listing)) {
        std::string flags = at(c, 4) == "0" ? "hidden" : "";
        if (at(c, 5) == "1") flags += std::string(flags.empty() ? "" : ", ") + "read-only";
        out_ << "| `" << grid << "` | `" << at(c, 0) << "` | " << shown(at(c, 1), vniOf(f, gm)) << " | "
             << (at(c, 3).empty() ? "" : "`" + at(c, 3) + "`") << " | " << flags << " |\n";
      }
    }
  }

  void choices(const FormInfo &f) {
    if (f.items.empty()) return;
    out_ << "\nChoices:\n\n";
    const auto members = records(f.members);
    for (const auto &[member, listing] : f.items) {
      Rec mm;
      for (const Rec &m : members)
        if (at(m, 0) == member) mm = m;
      out_ << "- `" << member << "`:";
      std::istringstream in(listing);
      int i = 0;
      for (std::string item; std::getline(in, item); ++i) out_ << (i ? ", " : " ") << i << " " << shown(item, vniOf(f, mm));
      if (i == 0) out_ << " (none)";
      out_ << "\n";
    }
  }

  std::string outcome(const FormInfo &f, const CommandSet &s, const Outcome &o) {
    if (!o.reached) return "not reached";
    std::string page = o.page.empty() ? "" : "(its page `" + o.page + "` chosen first) ";
    if (o.refused) return page + "refused (hidden or disabled)";
    return page + effects(f, s, o);
  }

  std::string effects(const FormInfo &f, const CommandSet &s, const Outcome &o) {
    std::vector<std::string> parts;
    for (const std::string &g : o.forms) parts.push_back("opens " + formLink(g));
    bool vni = isVniFont(f.formFont);
    if (!o.messages.empty()) {
      std::string m = "message " + shown(o.messages.front(), vni, 90);
      if (o.messages.size() > 1) m += " (and " + std::to_string(o.messages.size() - 1) + " more)";
      parts.push_back(m);
    }
    for (const std::string &d : o.dialogs) {
      size_t tab = d.find('\t'), tab2 = d.find('\t', tab + 1);
      const std::string encoding = d.substr(tab + 1, tab2 - tab - 1), title = d.substr(tab2 + 1);
      // A file dialog's title in the encoding the dialog gives; an input box's in the form's.
      const bool titleVni = encoding.empty() ? vni : encoding == "vni";
      parts.push_back(d.substr(0, tab) + " dialog " + shown(title, titleVni) +
                      (plainAscii(title) ? "" : " " + bytesCode(title)));
    }
    if (o.ended) {
      if (o.code) parts.push_back("**ends**: " + code(s.reachedBy.substr(0, s.reachedBy.find('('))) + " returns **" +
                                  std::to_string(*o.code) + "**");
      else if (!o.modalResult.empty()) parts.push_back("**ends** the dialog (modal result " + o.modalResult + ")");
      else parts.push_back("**ends** the dialog");
    }
    if (parts.empty()) parts.push_back("\u2014");
    std::string r;
    for (const std::string &p : parts) r += (r.empty() ? "" : "; ") + p;
    return r;
  }

  void commands(const FormInfo &f, const CommandSet &s) {
    out_ << "\nCommands, opened by " << code(s.reachedBy) << ":\n\n";
    if (s.commands.empty()) {
      out_ << "(none)\n";
      return;
    }
    out_ << "| Command | Kind | Caption | When clicked |\n|---|---|---|---|\n";
    const auto members = records(f.members);
    for (const Command &c : s.commands) {
      Rec mm;
      for (const Rec &m : members)
        if (at(m, 0) == c.name) mm = m;
      out_ << "| `" << c.name << "` | " << c.kind << " | " << (c.caption.empty() ? "" : shown(landexports::unescapeField(c.caption), vniOf(f, mm)))
           << " | " << outcome(f, s, c.outcome) << " |\n";
    }
  }

  const std::vector<FormInfo> &forms_;
  std::ostringstream out_;
};

// Sets an environment variable for the libraries (their temporary folder).
void setEnv(const char *name, const std::string &value) {
#ifdef _WIN32
  _putenv_s(name, value.c_str());
#else
  setenv(name, value.c_str(), 1);
#endif
}

}  // namespace

int describe(std::vector<Library> &libs, const std::string &out) {
  namespace fs = std::filesystem;
  Exports exports;
  for (Library &l : libs) {
    auto lookup = [&l](const char *n) { return l.sym(n); };
    if (l.name == "landreg") exports.reg = landexports::load<landexports::Landreg>(lookup);
    if (l.name == "landtool") exports.tool = landexports::load<landexports::Landtool>(lookup);
  }
  if (libs.size() < 2) {
    std::fprintf(stderr, "landhost --describe: both libraries are needed\n");
    return 2;
  }
  // The walk runs in a folder of its own, which is also the libraries'
  // temporary folder: whatever the commands write goes there.
  std::error_code ec;
  fs::path target = out == "-" ? fs::path() : fs::absolute(out, ec);
  fs::path home = fs::current_path(ec);
  fs::path scratch = fs::temp_directory_path(ec) / ("landhost-describe-" + std::to_string(std::random_device{}()));
  fs::create_directories(scratch, ec);
  fs::current_path(scratch, ec);
  std::string scratchName = scratch.string();
  setEnv("TMPDIR", scratchName);
  setEnv("TMP", scratchName);
  setEnv("TEMP", scratchName);

  std::vector<Opening> plan = openings(scratchName);
  Walker walker(libs, exports, scratchName);
  walker.run(plan);
  std::string page = Page(walker.forms()).render();

  fs::current_path(home, ec);
  fs::remove_all(scratch, ec);
  if (out == "-") {
    std::fwrite(page.data(), 1, page.size(), stdout);
    return 0;
  }
  fs::path temp = target;
  temp += ".new";
  {
    std::ofstream f(temp, std::ios::binary);
    f << page;
    if (!f.flush()) {
      std::fprintf(stderr, "landhost --describe: cannot write %s\n", temp.string().c_str());
      return 2;
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    std::fprintf(stderr, "landhost --describe: cannot write %s: %s\n", target.string().c_str(), ec.message().c_str());
    return 2;
  }
  std::printf("wrote %s (%zu forms)\n", target.string().c_str(), walker.forms().size());
  return 0;
}

}  // namespace landhost
