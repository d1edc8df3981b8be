// The editor's buttons and choices: OK, Cancel and Update, the radio groups
// with their direct writes, the display-font switch, and the refill of the
// boxes from the current record.
#include "base/numtext.h"
#include "base/vntext.h"
#include "parcel_register/TFqlThua.h"
#include "parcel_register/editor.h"

namespace land::parcel_register {

namespace {

// An index outside the group's items becomes 0, so a stored choice of -1 or one past the last item
// still selects something.
int clampItem(int v, const ui::RadioGroup &g) { return (v >= 0 && v < g.items().count()) ? v : 0; }
int itemOf(const ui::RadioGroup &g) { return g.itemIndex() < 0 ? 0 : g.itemIndex(); }

// The platform's conversion errors, for Update's numeric boxes.
std::string notInteger(std::string_view text) { return notAnInteger(text); }
std::string notReal(std::string_view text) {
  return "'" + std::string(text) + "' is not a valid floating point value";
}

}  // namespace

// The note splits at its first '='. "a=b" gives "b" when abbreviated and "a" otherwise, "a=b=c"
// gives "b=c" when abbreviated, and a note without '=' comes back unchanged.
std::string noteAbbreviation(std::string_view note, bool abbreviated) {
  size_t eq = note.find('=');
  if (eq == std::string_view::npos) return std::string(note);
  return std::string(abbreviated ? note.substr(eq + 1) : note.substr(0, eq));
}

// xdtl is one number spread over two groups: values below RG_DXD's item count select there, and
// higher ones select in RG_DTL after that count is subtracted. With 8 items in RG_DXD, 10 selects
// item 2 of RG_DTL. The filling flag keeps the groups' click handlers from writing to the table,
// and its old value is restored so that a call from refillBoxes does not end that method's own
// guard early.
void TFqlThua::setChoices(int dtsd, int xdtl) {
  bool was = filling;
  filling = true;
  RG_dtsd.setItemIndex(clampItem(dtsd, RG_dtsd));
  if (xdtl < RG_DXD.items().count()) {
    RG_DXD.setItemIndex(clampItem(xdtl, RG_DXD));
    RG_DTL.setItemIndex(0);
  } else {
    RG_DTL.setItemIndex(clampItem(xdtl - RG_DXD.items().count(), RG_DTL));
  }
  filling = was;
}

// The text in Elrd decides which group counts, and any other text stores 0. "TL" with item 2 gives
// 10, the number setChoices splits again.
int TFqlThua::xdtlChoice() const {
  if (Elrd.text() == "XD") return itemOf(RG_DXD);
  if (Elrd.text() == "TL") return 8 + itemOf(RG_DTL);
  return 0;
}

void TFqlThua::refillBoxes() {
  // An empty table leaves the boxes and labelHandle as they were.
  if (cds1.isEmpty()) return;
  bool was = filling;
  filling = true;
  box(bSotam).setText(cds1.asString(fSotam));
  box(bTs).setText(cds1.asString(fTs));
  box(bSoct).setText(cds1.asString(fSoct));
  box(bDt).setText(cds1.asString(fDt));
  // Works only while the boxes from bLrd to bGhichu stand in the same order as the fields from
  // fLrd on; both write loops below rely on this too.
  for (int k = bLrd; k <= bGhichu; ++k) box(k).setText(cds1.text(fLrd + (k - bLrd)));
  labelHandle = cds1.text(fAcad);
  setChoices(cds1.asInt(fDtsd), cds1.asInt(fXdtl));
  filling = was;
}

void TFqlThua::wireButtons() {
  // The boxes follow the current record of the table while the editor shows
  // the whole table.
  DS1.onDataChange = [this] {
    // Handlers that move the cursor or write a record raise refillSuspended; otherwise a data
    // change in between could replace what the user typed.
    if (!singleLabel && refillSuspended == 0 && !filling && visible()) refillBoxes();
  };

  BOK.onClick = [this] {
    // Cleared first, so the line stays empty unless a record is really posted.
    resultLine.clear();
    bool anyText = false;
    for (int i = 0; i < kBoxCount; ++i) anyText = anyText || !box(i).text().empty();
    // In table mode, or with all boxes empty, OK writes nothing and just closes with code 1.
    if (singleLabel && anyText) {
      int ts = base::integerOf(Ets.text()), soct = base::integerOf(ESoct.text());
      int64_t number = nextSoql(ts, soct);
      // The number is tested in 64 bits before it is narrowed to int; a refusal returns with the
      // editor still open and no record touched.
      if (!soqlFits(number)) {
        ui::messageBox(soqlTooLarge(number));
        return;
      }
      const int soql = static_cast<int>(number);
      ++refillSuspended;
      bool found = false;
      if (labelFound) {
        // With the filter on, the label's record could be hidden from findKey and then be appended
        // a second time. The key is the handle, so IDacad must be the current index.
        cds1.setFiltered(false);
        cds1.setIndexName("IDacad");
        found = cds1.findKey({table::Value(labelHandle)});
      }
      if (found) cds1.edit();
      else cds1.append();
      cds1.setString(fAcad, labelHandle);
      cds1.setInt(fSoql, soql);
      cds1.setInt(fSotam, base::integerOf(ESotam.text()));
      cds1.setInt(fTs, ts);
      cds1.setInt(fSoct, soct);
      // Text that is not a number is stored as 0 here, while Update refuses it.
      cds1.setDouble(fDt, base::numberOr(Edt.text(), 0));
      for (int k = bLrd; k <= bGhichu; ++k) cds1.setString(fLrd + (k - bLrd), box(k).text());
      // A record written by OK counts as unchanged; Update and the direct writes set kt to 1
      // instead.
      cds1.setInt(fKt, 0);
      for (int h = 0; h < 4; ++h) cds1.setString(fHsoct + h, savedLabel[static_cast<size_t>(h + 1)]);
      cds1.setInt(fDtsd, itemOf(RG_dtsd));
      cds1.setInt(fXdtl, xdtlChoice());
      // The line is taken from the edit buffer: after the post the cursor may
      // stand on another record when a filter hides the new one.
      std::string line = recordLine(cds1, KtStyle::OneZero);
      cds1.post();
      --refillSuspended;
      refreshNumberLabels();
      resultLine = std::move(line);
    }
    closeWith(1, false);
  };

  BCancel.onClick = [this] { closeWith(0, false); };

  BCN.onClick = [this] {
    // Done before the mode test, so the button shortens or expands the note even in single-label
    // mode, where it does nothing else.
    if (Eghichu.text().find('=') != std::string::npos)
      Eghichu.setText(noteAbbreviation(Eghichu.text(), cb_viettacGc.checked()));
    if (singleLabel || cds1.isEmpty()) return;
    // Numeric boxes first: a text that is not a number stops the update.
    int sotam = 0, ts = 0, soct = 0;
    double dt = 0;
    struct IntBox {
      const ui::Edit &edit;
      int &value;
    };
    // Stops at the first bad box. Nothing has been written by then, because the edit starts only
    // after every check has passed.
    for (IntBox b : {IntBox{ESotam, sotam}, IntBox{Ets, ts}, IntBox{ESoct, soct}}) {
      if (!base::readInteger(b.edit.text(), b.value)) {
        ui::messageBox(notInteger(b.edit.text()));
        return;
      }
    }
    if (!base::isNumber(Edt.text(), dt)) {
      ui::messageBox(notReal(Edt.text()));
      return;
    }
    int64_t number = nextSoql(ts, soct);
    if (!soqlFits(number)) {
      ui::messageBox(soqlTooLarge(number));
      return;
    }
    const int n = static_cast<int>(number);
    // An unchanged number needs no duplicate search.
    if (n != cds1.asInt(fSoql)) {
      // Copied before the search moves the cursor, to tell this record from others with the same
      // number.
      std::string acad(cds1.text(fAcad));
      std::string index = cds1.indexName();
      table::Bookmark here = cds1.bookmark();
      ++refillSuspended;
      cds1.setIndexName("IDsoql");
      bool taken = false;
      if (cds1.findKey({table::Value(n)})) {
        // Walks the run of records that share n in IDsoql order. The record being edited may be
        // among them, so only a different handle means the number is taken.
        while (cds1.asInt(fSoql) == n) {
          if (cds1.text(fAcad) != acad) {
            taken = true;
            break;
          }
          cds1.next();
          if (cds1.eof()) break;
        }
      }
      // The order and then the cursor go back before the edit below, which writes to whatever
      // record is current.
      cds1.setIndexName(index);
      cds1.gotoBookmark(here);
      --refillSuspended;
      if (taken) {
        ui::messageBox(duplicateMessage(ESoct.text(), Ets.text()));
        return;
      }
    }
    // Held from edit to post: a refill after the first setInt would put the record's old texts
    // back into the boxes before the loop below reads them.
    ++refillSuspended;
    cds1.edit();
    cds1.setInt(fSoql, n);
    cds1.setInt(fSotam, sotam);
    cds1.setInt(fTs, ts);
    cds1.setInt(fSoct, soct);
    cds1.setDouble(fDt, dt);
    for (int k = bLrd; k <= bGhichu; ++k) cds1.setString(fLrd + (k - bLrd), box(k).text());
    cds1.setInt(fDtsd, itemOf(RG_dtsd));
    cds1.setInt(fXdtl, xdtlChoice());
    cds1.setInt(fKt, 1);
    cds1.post();
    // While this is set, Xoacsdl refuses to empty the table.
    changesPending = true;
    --refillSuspended;
  };

  // Direct writes of the radio groups (table mode, cb_cntx checked).
  auto writeChoice = [this](int field, int value) {
    // The filling test matters because setChoices selects items in these same groups while a
    // record is being shown.
    if (filling || singleLabel || !cb_cntx.checked() || cds1.isEmpty()) return;
    ++refillSuspended;
    cds1.edit();
    cds1.setInt(field, value);
    cds1.setInt(fKt, 1);
    cds1.post();
    changesPending = true;
    --refillSuspended;
  };
  RG_dtsd.onClick = [this, writeChoice] { writeChoice(fDtsd, itemOf(RG_dtsd)); };
  RG_DXD.onClick = [this, writeChoice] {
    // Needed besides the test in writeChoice, or the message below could appear while a record is
    // merely being loaded.
    if (filling) return;
    if (RG_DXD.itemIndex() == 0 && Elrd.text() == "XD")
      ui::messageBox(TV3("Đất xây dựng không dùng loại \"không XĐ\""));
    writeChoice(fXdtl, itemOf(RG_DXD));
  };
  // Uses the same offset of 8 as xdtlChoice, so both ways of saving store the same number for an
  // item.
  RG_DTL.onClick = [this, writeChoice] { writeChoice(fXdtl, 8 + itemOf(RG_DTL)); };
  // With direct writes on, the Update button is disabled.
  cb_cntx.onClick = [this] { BCN.setEnabled(!cb_cntx.checked()); };

  CB1.onClick = [this] { showSheetGrid(CB1.checked(), CB1.checked() ? 519 : 788); };
  lgc.onClick = [this] { lgc.setVisible(false); };

  // The grid and all boxes go in one list so that they change font together.
  std::vector<ui::Control *> fontControls{&DBGrid1};
  for (int i = 0; i < kBoxCount; ++i) fontControls.push_back(&box(i).control());
  CBMaABC.setChecked(true);
  ui::bindDisplayFont(CBMaABC, {{"VK Sans Serif", 10}, {"VNI-Times", 11}}, fontControls);
}

}  // namespace land::parcel_register
