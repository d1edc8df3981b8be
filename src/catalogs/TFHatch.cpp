// TFHatch: the pattern list, the hatch table and the dialog's handlers.
#include "catalogs/TFHatch.h"

#include "base/vntext.h"
#include "catalogs/loaird_catalog.h"
#include "ui/layout.h"

namespace land::catalogs {
namespace {

// Captions of the picture list; the position is the table's chiso.
const std::string_view kPatterns[] = {
    TV3("SOLID (Scale=màu)"),        TV3("p202a Rg mặn trên cạn"),     TV3("p202b Rg mặn dưới nước"),
    TV3("p206a Rg cây bụi mặn-cạn"), TV3("p206b Rg cây bụi mặn-nước"), TV3("p208a Tvật che phủ >20%"),
    TV3("p208b Tvật che phủ <20%"),  TV3("p214a Cỏ thấp trên cạn"),    TV3("p214b Cỏ thấp dưới nước"),
    TV3("p215a Cỏ cao trên cao"),    TV3("p215b Cỏ cao dưới nước"),    TV3("p216a Lau sậy, dn cạn"),
    TV3("p216b Lau sậy, dn nc"),     TV3("p217a Rg trồng thân gỗ"),    TV3("p217b Cây trồng thân gỗ"),
    TV3("p218a Rg trg thân dừa, cọ"), TV3("p218b Cây trg thân dừa, cọ"), TV3("p219a Rg trg thân bụi"),
    TV3("p219b Cây trg thân bụi"),   TV3("p220 Cây trg thân dây"),     TV3("p221 Cây trg thân cỏ"),
    TV3("p222a Lúa nương"),          TV3("p222b Lúa nước"),            TV3("p223 Màu"),
    TV3("p224a Rau trên cạn"),       TV3("p224b Rau dưới nước"),       TV3("p225 Hoa, cây cảnh"),
    TV3("p226 Sen, ấu, súng, bèo"),  TV3("p32 Nghĩa địa"),
};

// The first word of each caption above, in the same order but without SOLID, so the code at
// position k belongs to picture k + 1: p202a is entry 0 here and picture 1.
const char *const kPatternCodes[] = {"p202a", "p202b", "p206a", "p206b", "p208a", "p208b", "p214a",
                                     "p214b", "p215a", "p215b", "p216a", "p216b", "p217a", "p217b",
                                     "p218a", "p218b", "p219a", "p219b", "p220",  "p221",  "p222a",
                                     "p222b", "p223",  "p224a", "p224b", "p225",  "p226",  "p32"};

}  // namespace

// Fills the grid's pick lists and the picture list, then installs the listener that keeps chiso in
// step with maso. The maso field is 5 characters wide, which the longest codes, such as "p202a"
// and "SOLID", fill exactly.
TFHatch::TFHatch()
    : Form("TFHatch", TV3("Vẽ cấu trúc theo loại đất thông qua nhãn thửa")),
      cds_Hatch("cds_Hatch",
                {table::stringField("Loaidat", 15).label(std::string(TV3("Loại đất"))),
                 table::stringField("maso", 5).label(std::string(TV3("Mã số"))),
                 table::int16Field("chiso").label("TT"), table::int16Field("Angle").range(0, 360),
                 table::int16Field("scale").label("Scale")}),
      ImageList1(hatchPictures()) {
  addTable("cds_Hatch", cds_Hatch);
  cds_Hatch.addIndex("IDloaidat", "loaidat");
  DBG1.setDataSource(&DS1);
  DBNavigator1.setDataSource(&DS1);
  ui::GridColumn &land = DBG1.addColumn("Loaidat", TV3("Loại đất"));
  // The code "T.V" is offered as "TV"; the other codes go in unchanged.
  for (std::string_view code : hsaLandTypeCodes()) land.pickList.add(code == "T.V" ? std::string_view("TV") : code);
  ui::GridColumn &maso = DBG1.addColumn("maso", TV3("Mã số"));
  for (const char *code : kPatternCodes) maso.pickList.add(code);
  DBG1.addColumn("chiso", "TT");
  DBG1.addColumn("Angle", "Angle");
  DBG1.addColumn("scale", "Scale");

  lv1.imageList = "ImageList1";
  // The caption's position doubles as its image number and as the chiso value onPicture stores, so
  // captions and pictures must keep the same order.
  for (std::size_t i = 0; i < std::size(kPatterns); ++i) lv1.addItem(kPatterns[i], static_cast<int>(i));

  rg1.setCaption(TV3(" Cách tìm loại đất "));
  rg1.items().assign({TV3("Theo nhãn HSA"), TV3("Theo nhãn HSB"), TV3("Theo text được chọn")});
  rg1.setItemIndex(0);
  OK.modalResult = ui::mrOk;
  OK.isDefault = true;
  Cancel.modalResult = ui::mrCancel;
  Cancel.cancel = true;

  lv1.onClick = [this] { onPicture(); };
  lv1.onKeyDown = [this](int &, ui::ShiftState) { onPicture(); };
  // The pattern code's change: chiso follows, for grid edits too.
  listener_ = cds_Hatch.addListener([this](table::Event e) {
    // A field change may need a new chiso. Other events, such as a move to another row, just take
    // that row's code as already seen, so that it is not mistaken for an edit.
    if (e == table::Event::RecordChanged) {
      followMaso();
    } else if (!inFollow_) {
      // Outside Browse there is a row being edited, so its code can be read even when the table is
      // still empty. An empty table in Browse gives an empty code.
      bool buffer = cds_Hatch.state() != table::State::Browse;
      masoSeen_ = buffer || !cds_Hatch.isEmpty() ? std::string(cds_Hatch.text("maso")) : std::string();
    }
  });
}

// The listener captures this, so it is removed while the table is still alive and before the
// members it uses are destroyed.
TFHatch::~TFHatch() { cds_Hatch.removeListener(listener_); }

int TFHatch::picturePosition(const std::string &code) const {
  // An empty search string would match the first caption and wrongly select SOLID.
  if (code.empty()) return -1;
  for (std::size_t i = 0; i < lv1.items.size(); ++i)
    if (lv1.items[i].caption.find(code) != std::string::npos) return static_cast<int>(i);
  return -1;
}

// Sets chiso from a changed maso in the row being edited. For "p220" picturePosition gives 19, and
// 19 is stored.
void TFHatch::followMaso() {
  if (inFollow_ || cds_Hatch.state() == table::State::Browse) return;
  std::string maso(cds_Hatch.text("maso"));
  // The change was in another field, so a chiso typed by hand stays until the code itself changes.
  if (maso == masoSeen_) return;
  masoSeen_ = maso;
  int pos = picturePosition(maso);
  // A code found in no caption leaves chiso as it is.
  if (pos < 0) return;
  // Writing chiso raises a change event of its own; the flag keeps the listener from entering here
  // again.
  inFollow_ = true;
  cds_Hatch.setInt("chiso", pos);
  inFollow_ = false;
}

// Puts the chosen picture into the current row, or into a new row when the table is empty, and
// posts it at once.
void TFHatch::onPicture() {
  int i = lv1.itemIndex();
  if (i < 0 || i >= static_cast<int>(lv1.items.size())) return;
  const std::string &caption = lv1.items[static_cast<std::size_t>(i)].caption;
  if (cds_Hatch.isEmpty())
    cds_Hatch.append();
  else
    cds_Hatch.edit();
  // The code is the caption up to its first space, "p202a" for picture 1. The change of maso can
  // set chiso through followMaso; the next line then stores the chosen position itself.
  cds_Hatch.setString("maso", caption.substr(0, caption.find(' ')));
  cds_Hatch.setInt("chiso", i);
  std::string error;
  if (!cds_Hatch.tryPost(&error)) {
    // A refused post drops the whole edit, so the table does not stay in edit state behind the
    // message.
    cds_Hatch.cancel();
    ui::messageBox(error, ui::applicationTitle(), ui::MB_OK);
  }
}

namespace {
// The pattern pictures beside the hatch table with its navigator, both
// growing with the window; where the land type comes from and the scale.
using namespace ui::layout;
Node formLayout() {
  Node root = col(row(ctl("lv1", 250, 190).grows().fills(),
                      col(ctl("DBG1", 250, 150).grows().fills(), ctl("DBNavigator1").fills()).fills())
                      .grows(),
                  row(ctl("rg1"), col(space(0, 6), row(text(TV3("Tỷ lệ bản vẽ :")), ctl("Etyle", 50)).spaced(3)),
                      space().grows(), col(space().grows(), row(ctl("OK"), ctl("Cancel"))).fills())
                      .spaced(kGroupGap))
                  .spaced(kGroupGap);
  return root;
}
[[maybe_unused]] const bool g_layout = registerLayout("TFHatch", formLayout(), true);

// Plants in green, those under water and the water plants in blue, the solid
// fill in black and the cemetery in grey.
std::uint32_t hatchInk(std::size_t i) {
  // The cases are positions in kPatterns: 4 is p206b, 22 is p222b, 28 is p32. Inserting or moving
  // a caption shifts these numbers.
  switch (i) {
    case 0: return 0x000000u;
    case 2: case 4: case 8: case 10: case 12: case 22: case 25: case 27: return 0x1060C0u;
    case 28: return 0x505050u;
    default: return 0x208020u;
  }
}
// Registered under the name lv1.imageList holds; the images are made when the function is called,
// not here.
[[maybe_unused]] const bool g_images =
    ui::registerImageList("TFHatch", "ImageList1", [] { return imageListOf(hatchPictures(), hatchInk); });
}  // namespace

}  // namespace land::catalogs
