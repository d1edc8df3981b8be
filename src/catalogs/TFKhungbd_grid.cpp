// TFKhungbd: the master link between templates and objects, the object grid's
// type-dependent column titles and pick lists, new-row defaults and the note
// and text editors.
#include <array>

#include "base/vntext.h"
#include "catalogs/TFKhungbd.h"

namespace land::catalogs {
namespace {

// Column titles of s1..s9 per object type; "-" for a parameter it does not use.
struct TypeTitles {
  // Up to two type names that share one set of titles; nullptr fills the unused second place.
  std::array<const char *, 2> types;
  std::array<const char *, 9> titles;
};
const TypeTitles kTitles[] = {
    {{"__MAU", nullptr}, {"-", "-", "-", "-", "-", "-", "-", "-", "Text"}},
    {{"LAYER", "_LAYER"}, {"Name", "Linetype", "-", "-", "-", "-", "-", "-", "-"}},
    {{"STYLE", "_STYLE"}, {"Stylename", "Filename", "-", "-", "-", "-", "-", "-", "-"}},
    {{"POINT", nullptr}, {"Layer", "DX1", "DY1", "-", "-", "-", "-", "-", "-"}},
    {{"LINE", nullptr}, {"Layer", "DX1", "DY1", "DX2", "DY2", "Ltscale", "Lweight", "Ltype", "-"}},
    {{"RECTANG", "PLINE"}, {"Layer", "DX1", "DY1", "DX2", "DY2", "Ltscale", "Lweight", "Width", "Ltype"}},
    {{"CIRCLE", nullptr}, {"Layer", "DX", "DY", "Radius", "Ltscale", "Lweight", "Ltype", "-", "-"}},
    {{"INSERT", nullptr}, {"Layer", "DX", "DY", "ScaleX", "ScaleY", "Rotation", "Name", "-", "-"}},
    {{"TEXT", nullptr}, {"Layer", "DX", "DY", "Heigth", "Rotation", "Width", "Font", "Justyfi", "Text"}},
};

// Exact, case-sensitive lookup. The null test comes first because a string_view must not be
// compared with a null pointer.
const TypeTitles *titlesOf(std::string_view loai) {
  for (const TypeTitles &t : kTitles)
    for (const char *name : t.types)
      if (name && loai == name) return &t;
  return nullptr;
}

// Position i here matches titles[i] in kTitles, so index 0 is s1 and index 8 is s9.
const char *const kParams[] = {"s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8", "s9"};

bool isNoteRow(std::string_view loai) { return loai == "TEXT" || loai == "__MAU"; }

}  // namespace

void TFKhungbd::buildGrids() {
  DBGrid2.setDataSource(&DSMau);
  DBNavigator2.setDataSource(&DSMau);
  DBGrid2.addColumn("mau", TV3("Mẫu"));
  DBGrid2.addColumn("chuthich", TV3("Chú thích"));

  DBGrid1.setDataSource(&DS1);
  DBNavigator1.setDataSource(&DS1);
  DBGrid1.addColumn("mau", TV3("Mẫu"));
  // Hidden from the user, but still a column of the grid.
  DBGrid1.addColumn("Hand", "Hand").visible = false;
  ui::GridColumn &loai = DBGrid1.addColumn("loai", TV3("Loại"));
  loai.pickList.assign({"LAYER", "STYLE", "CIRCLE", "DONUT", "INSERT", "LINE", "POINT", "PLINE", "RECTANG", "TEXT"});
  DBGrid1.addColumn("tc", TV3("Động"));
  // stt is an auto-increment field, so its number comes from the table and not from typing.
  DBGrid1.addColumn("stt", "STT").readOnly = true;
  for (const char *p : kParams) DBGrid1.addColumn(p, p);
  DBGrid1.addColumn("Ghichu", TV3("Ghi chú"));
  DBGrid1.addColumn("In", "In");
  // Comes after buildControls, since the fonts depend on the state of cbfont.
  applyFont();
  syncEditors();
}

// Restricts cds1 to the objects of the template under the cursor. While a file is being loaded
// linked_ is false and the range stays off, so that all rows can be walked.
void TFKhungbd::applyMasterLink() {
  if (!linked_) return;
  std::string key;
  // A template being typed in supplies its name from the edit buffer even if the table has no
  // rows; with no record at all the key is empty.
  if (cdsMau.state() != table::State::Browse || !cdsMau.isEmpty()) key = std::string(cdsMau.text("mau"));
  cds1.setRange({table::Value(key)});
}

void TFKhungbd::setObjectIndex(std::string_view name) {
  cds1.setIndexName(name);  // cancels the range
  applyMasterLink();
}

// Recognises a finished post from the order of events: a change from Edit or Insert to Browse sets
// postPending_, and a DataChanged directly after it counts as the post. Any other event in between
// clears the mark.
void TFKhungbd::objectsChanged(table::Event e) {
  table::State st = cds1.state();
  if (e == table::Event::StateChanged) {
    postPending_ = st == table::State::Browse && lastState_ != table::State::Browse;
    lastState_ = st;
  } else if (e == table::Event::DataChanged && postPending_) {
    // Cleared before the call, because afterObjectPost can change tables and raise further events.
    postPending_ = false;
    afterObjectPost();
  } else {
    postPending_ = false;
  }
  if (st != table::State::Browse) {
    // The template name is kept during the edit, since after the post the cursor may stand on
    // another row.
    editMau_ = std::string(cds1.text("mau"));
    if (e == table::Event::RecordChanged && tracking_) dirty_ = true;
  }
  // Events raised by the default values themselves stop here, which prevents recursion; the
  // unsaved mark and editMau_ above are still updated.
  if (inDefaults_) return;
  // Defaults come first so that the editors show the note just filled in.
  applyNewRowDefaults();
  retitleColumns();
  syncEditors();
}

void TFKhungbd::retitleColumns() {
  if (cds1.state() == table::State::Browse && cds1.isEmpty()) return;
  const TypeTitles *t = titlesOf(cds1.text("loai"));
  if (!t) return;  // an unknown type keeps the titles as they were
  std::string_view loai = cds1.text("loai");
  for (ui::GridColumn &c : DBGrid1.columns) {
    for (int i = 0; i < 9; ++i) {
      if (c.field != kParams[i]) continue;
      c.title = t->titles[static_cast<std::size_t>(i)];
      // Emptied for each type, so that a list offered for the previous row's type does not remain.
      c.pickList.clear();
      // The line type sits in a different parameter per object: s8 for LINE (i = 7), s9 for
      // RECTANG and PLINE, s7 for CIRCLE. These positions must agree with "Ltype" in kTitles.
      bool lineType = (loai == "LINE" && i == 7) || ((loai == "RECTANG" || loai == "PLINE") && i == 8) ||
                      (loai == "CIRCLE" && i == 6);
      if (lineType) c.pickList.assign(lineTypes.all());
      if (loai == "TEXT" && i == 6) c.pickList.assign(LBTstyle.items().all());
      if (loai == "TEXT" && i == 7)
        c.pickList.assign({"L", "C", "R", "A", "M", "F", "TL", "TC", "TR", "ML", "MC", "MR", "BL", "BC", "BR"});
    }
  }
}

// Acts only on rows the user inserts; rows written while adding_ is set keep the values they were
// given.
void TFKhungbd::applyNewRowDefaults() {
  if (adding_ || cds1.state() != table::State::Insert) return;
  inDefaults_ = true;
  // An empty template name marks a row that has not had its defaults yet. Clearing defaultsType_
  // makes the type defaults wait until a type is entered.
  if (cds1.text("mau").empty()) {
    // The row belongs to the template on view, else to the current name.
    std::string mau = currentMau_;
    if (linked_ && !cdsMau.isEmpty()) mau = std::string(cdsMau.text("mau"));
    if (mau.empty()) mau = currentMau_;
    cds1.setString("mau", mau);
    cds1.setBool("tc", false);
    defaultsType_.clear();
  }
  // Type defaults while the row is new: a TEXT row is dynamic with a note, a
  // template header row gets its note.
  std::string loai(cds1.text("loai"));
  // Runs once per change of type. Choosing TEXT sets tc and the note "[ghi chu]"; switching to
  // LINE clears both, but a note the user wrote is kept. A tc set by hand lasts until the type
  // changes again.
  if (loai != defaultsType_) {
    std::string note(cds1.text("Ghichu"));
    bool defaultNote = note.empty() || note == "[ghi chu]" || note == "[ghi chu ve mau]";
    cds1.setBool("tc", loai == "TEXT");
    if (defaultNote) {
      if (loai == "TEXT") cds1.setString("Ghichu", "[ghi chu]");
      else if (loai == "__MAU") cds1.setString("Ghichu", "[ghi chu ve mau]");
      else cds1.setString("Ghichu", "");
    }
    defaultsType_ = loai;
  }
  inDefaults_ = false;
}

// The template name just posted becomes the current one, which new rows fall back to when no
// template is on view.
void TFKhungbd::afterObjectPost() {
  if (editMau_.empty()) return;
  if (editMau_ != currentMau_) currentMau_ = editMau_;
  // A row posted under a template name that has no template row gets one, so
  // that it stays reachable from the template list.
  if (adding_ || !linked_) return;
  if (!cdsMau.lookup("mau", {table::Value(editMau_)}, "mau").isNull()) return;
  // Appending moves the template cursor, and with it the object filter, so the earlier position is
  // restored when there was one.
  table::Bookmark here = cdsMau.bookmark();
  cdsMau.appendRecord({table::Value(editMau_), table::Value("")});
  if (here.valid()) cdsMau.gotoBookmark(here);
}

// Copies the current row into the two editors, or empties them when there is no row, and shows
// them only for TEXT and __MAU rows.
void TFKhungbd::syncEditors() {
  bool row = cds1.state() != table::State::Browse || !cds1.isEmpty();
  bool show = row && isNoteRow(cds1.text("loai"));
  DBEGhichu.setVisible(show);
  DBEs9.setVisible(show);
  // Setting the text can raise onChange; the flag keeps that from being written back as a user's
  // edit.
  syncing_ = true;
  DBEGhichu.setText(row ? std::string(cds1.text("Ghichu")) : std::string());
  DBEs9.setText(row ? std::string(cds1.text("s9")) : std::string());
  syncing_ = false;
}

// In Browse each change opens, writes and posts the row by itself. If the row is already being
// edited, only its buffer changes and the post is left to that edit.
void TFKhungbd::editorChanged(std::string_view field, const std::string &text) {
  if (syncing_) return;
  if (cds1.state() == table::State::Browse) {
    if (cds1.isEmpty()) return;
    cds1.edit();
    cds1.setString(field, text);
    cds1.post();
  } else {
    cds1.setString(field, text);
  }
}

}  // namespace land::catalogs
