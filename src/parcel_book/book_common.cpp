/*
 * Moves records between tab-separated lines and the tables, and carries out the numbering,
 * rounding and walking commands that several forms share. The functions take field positions as
 * arguments, so one routine serves tables with different layouts. A push goes through beginPush,
 * which leaves a record open and the split line ready for the caller to finish; the way back is
 * recordLineOf. Most helpers work on the view, so the current filter and index decide which
 * records they reach and in what order, and several of them change that filter or index.
 */
#include "parcel_book/book_common.h"

#include "base/file_io.h"
#include "base/numtext.h"
#include "base/split.h"
#include "base/strings.h"

namespace land::parcel_book {

// For example, a'b becomes 'a''b', and an empty text becomes two quotes.
std::string quoted(std::string_view text) {
  std::string q = "'";
  for (char c : text) {
    q += c;
    if (c == '\'') q += '\'';
  }
  q += '\'';
  return q;
}

void appendField(std::string &out, const table::Table &t, int f) {
  switch (t.fieldDef(f).type) {
    case table::FieldType::String:
      out += t.text(f);
      break;
    case table::FieldType::Double:
      base::appendGeneral(out, t.asDouble(f));
      break;
    default:
      base::appendInt(out, t.asInt(f));
      break;
  }
}

// The last field has its tab too, so three fields give three tabs.
std::string recordLineOf(const table::Table &t, int fieldCount, int zeroField) {
  if (t.isEmpty()) return {};
  std::string line;
  line.reserve(96);
  for (int f = 0; f < fieldCount; ++f) {
    if (f == zeroField)
      line += '0';
    else
      appendField(line, t, f);
    line += '\t';
  }
  return line;
}

void clearTable(table::Table &t) {
  // An open edit is given up before the records are removed.
  if (t.state() != table::State::Browse) t.cancel();
  t.emptyTable();
  t.setFiltered(false);
}

bool beginPush(table::Table &t, std::string_view line, int acad, int soql, int &counter) {
  if (base::splitLine(line, base::SepTab) == 0) return false;
  // The filter goes off and the handle index on before the search: a record hidden by a filter
  // would otherwise not be found, and a second one with the same handle would be appended.
  t.setFiltered(false);
  t.setIndexName("IDacad");
  std::string_view hand = base::field(0);
  if (t.findKey({table::Value(hand)})) {
    t.edit();
  } else {
    t.append();
    t.setString(acad, hand);
  }
  int n = lineInt(1);
  // With counter 7, a line numbered 12 keeps 12 and lifts the counter to 12; a following line with
  // 0 gets 13, and one numbered 5 keeps 5 without lowering the counter.
  if (n != 0) {
    if (n > counter) counter = n;
  } else {
    n = ++counter;
  }
  t.setInt(soql, n);
  return true;
}

int lineInt(int field) { return base::fieldInt(field); }


// Mode 0 returns the current handle without moving. In other modes the sign of direction picks the
// step, and stepping past either end gives an empty text, which tells the caller to stop.
std::string handAndNext(table::Table &t, int acad, int mode, int direction, bool stepZeroFirst) {
  if (t.isEmpty()) return {};
  if (mode == 0) return std::string(t.text(acad));
  if (direction == 0) {
    if (stepZeroFirst) {
      t.first();
    } else if (t.eof()) {
      return {};
    }
  } else if (direction < 0) {
    t.prior();
    if (t.bof()) return {};
  } else {
    t.next();
    if (t.eof()) return {};
  }
  return std::string(t.text(acad));
}

// The result is the highest value only if index sorts the matching records by sopc, since it is
// simply read from the last one. A filter text that is refused gives 0.
int highestSplit(table::Table &t, const std::string &filterText, std::string_view index, int sopc) {
  if (t.totalCount() == 0) return 0;
  if (!t.setFilter(filterText)) return 0;
  t.setFiltered(true);
  if (t.isEmpty()) return 0;
  t.setIndexName(index);
  t.last();
  int v = t.asInt(sopc);
  t.setFiltered(false);
  return v;
}

ChangedWalk::ChangedWalk(table::Table &t, int kt, int fieldCount) : t_(t), kt_(kt), fieldCount_(fieldCount) {
  // An event raised by anyone else drops the kept place, so the next pop goes back to the first
  // record. The listener holds this, so the object must stay at its address while the table can
  // raise events.
  t_.addListener([this](table::Event) {
    if (!popping_) atFirst_ = false;
  });
}

// With three changed records, a call with first 0 sets count to 3 and returns the first line; two
// calls with another value return the rest, and the fourth finds the view empty, clears pending
// and switches the filter off. The filter has to stay in force between calls.
std::string ChangedWalk::next(bool &pending, int first, int *count) {
  if (count) *count = 0;
  if (!pending) {
    t_.setFiltered(false);
    return {};
  }
  if (first == 0) {
    t_.setFilter("kt>0");
    t_.setFiltered(true);
    if (count) *count = t_.recordCount();
  }
  if (t_.isEmpty()) {
    if (count) *count = 0;
    pending = false;
    t_.setFiltered(false);
    return {};
  }
  // Marks the walk's own moves and edits, so the listener does not take them for outside changes;
  // the destructor clears the mark on leaving.
  struct Popping {
    bool &flag;
    explicit Popping(bool &f) : flag(f) { flag = true; }
    ~Popping() { flag = false; }
  } popping(popping_);
  if (!atFirst_) t_.first();
  atFirst_ = false;
  std::string line = recordLineOf(t_, fieldCount_, kt_);
  t_.edit();
  t_.setInt(kt_, 0);
  // The record leaves the view and the cursor goes to the one that took its
  // place: the new first record in view.
  if (!t_.post()) atFirst_ = true;
  return line;
}

bool askFirstNumber(std::string_view title, std::string_view prompt, int maxStart, int &n) {
  for (;;) {
    std::string answer;
    if (!ui::inputBox(title, prompt, answer)) return false;
    // The range is checked only after the text was read as an integer, so n is not used from a
    // failed reading.
    if (base::readInteger(base::trimView(answer), n) && n >= 1 && n <= maxStart) return true;
  }
}

// Start 5 with three records gives 5, 6, 7 and returns 7; an empty view returns start - 1.
// editView restores the old cursor, so the move to the first record comes after it.
int numberView(table::Table &t, int field, int kt, int start) {
  table::ControlsDetached detach(t);
  int n = start - 1;
  editView(t, [&](table::Table &r) {
    r.setInt(field, ++n);
    if (kt >= 0) r.setInt(kt, 1);
    return true;
  });
  t.first();
  return n;
}

void roundNewAreasOf(table::Table &t, int dtmoi, int kt) {
  table::ControlsDetached detach(t);
  editView(t, [&](table::Table &r) {
    double v = r.asDouble(dtmoi);
    // Returning false cancels the edit, so records without a new area are not marked.
    if (v == 0) return false;
    r.setDouble(dtmoi, base::roundTo(v, 0));
    r.setInt(kt, 1);
    return true;
  });
}

ui::MenuItem &MenuItems::add(std::string_view name, std::string_view caption, ui::MenuItem *parent,
                             ui::Notify onClick) {
  // The items are held by pointer, so references returned earlier stay valid when the vector
  // grows.
  items_.push_back(std::make_unique<ui::MenuItem>(form_, name, caption, parent));
  items_.back()->onClick = std::move(onClick);
  return *items_.back();
}

// The old content of lines is kept when reading fails. Blank lines are kept as empty strings, and
// a line end at the very end adds no further line.
bool readLines(const std::string &path, std::vector<std::string> &lines, std::string *error) {
  std::string data;
  if (!base::readFile(path, data, error)) return false;
  lines.clear();
  size_t i = 0;
  while (i < data.size()) {
    size_t end = data.find_first_of("\r\n", i);
    if (end == std::string::npos) end = data.size();
    lines.emplace_back(data, i, end - i);
    // Takes CR LF as one line end; without this step the LF would produce an extra blank line.
    if (end < data.size() && data[end] == '\r' && end + 1 < data.size() && data[end + 1] == '\n') ++end;
    i = end + 1;
  }
  return true;
}

}  // namespace land::parcel_book
