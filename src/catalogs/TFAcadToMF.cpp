// TFAcadToMF: tables, grids and the conversion file.
#include "catalogs/TFAcadToMF.h"

#include "base/file_failure.h"
#include "base/file_io.h"
#include "base/numtext.h"
#include "base/vntext.h"
#include "catalogs/common.h"
#include "frame/export.h"
#include "frame/file_failure.h"
#include "port/port.h"
#include "ui/layout.h"

namespace land::catalogs {

using frame::put;
using table::stringField;

// The three tables get their fields in the initialiser list, so they exist before the body
// registers them, adds and selects their indexes and binds the grids. The font listener is
// attached last, once the tables are ready for it to read.
TFAcadToMF::TFAcadToMF()
    : Form("TFAcadToMF", TV3("Chuyển bản vẽ theo định đạng phần mềm MicroStation và Famis")),
      cdshdh("cdshdh", {stringField("fontname", 50), stringField("fontfile", 12), table::int32Field("fontfm")}),
      cdsfont("cdsfont", {stringField("FONT", 50), stringField("FONTFILE", 8), table::int16Field("FONTFM")}),
      cdslayer("cdslayer",
               {stringField("layeracad", 255), table::int32Field("layerfm"), stringField("layerOFD", 4)}) {
  addTable("cdshdh", cdshdh);
  addTable("cdsfont", cdsfont);
  addTable("cdslayer", cdslayer);
  cdshdh.addIndex("IDfontfile", "Fontfile");
  cdshdh.setIndexName("IDfontfile");
  cdsfont.addIndex("IDfont", "Font");
  cdsfont.setIndexName("IDfont");
  cdslayer.addIndex("IDlayer", "LayerAcad");
  cdslayer.setIndexName("IDlayer");

  DBGrid1.setDataSource(&DSlayer);
  DBGrid1.hint = TV3("Đổi layer Acad sang MicroStation");
  DBGrid1.addColumn("layeracad", TV3("Tên layer trên Acad"));
  DBGrid1.addColumn("layerfm", "FM");
  // The column offers three fixed values, each of which fits the four characters of layerOFD.
  DBGrid1.addColumn("layerOFD", "ON/OFF/DEL").pickList.assign({"ON", "OFF", "DEL"});
  DBGrid2.setDataSource(&DSfont);
  DBGrid2.hint = TV3("Đổi font Acad sang MicroStation");
  DBGrid2.addColumn("FONT", TV3("Tên Font trên Acad"));
  DBGrid2.addColumn("FONTFILE", TV3("Tên file"));
  DBGrid2.addColumn("FONTFM", "Mic");
  DBGrid3.setDataSource(&DSfont);
  DBGrid3.hint = TV3("Font định nghĩa trên Micro");
  DBGrid3.addColumn("FONTFILE", TV3("Tên file"));
  DBGrid3.addColumn("FONTFM", "Mic");
  LTenfont.setCaption(TV3("Tên font :"));

  cb_chuyentd.setCaption(TV3("Chuyển tọa độ ranh thửa về cm"));
  // Hidden from the start; the layout marks this control as collapsing.
  cb_chuyentd.setVisible(false);
  cb_chuyenpl.setCaption(TV3("Định nghĩa lại Polyline "));
  cb_taodlbandau.setCaption(TV3("Tạo thông tin ban đầu theo Famis 2.0"));
  Button3.setCaption(TV3("Save thành file cấu hình font và layer từ Acad ->MS 7.2"));
  OK.modalResult = ui::mrOk;
  OK.isDefault = true;
  Cancel.modalResult = ui::mrCancel;
  Cancel.cancel = true;

  Button3.onClick = [this] { writeConversionFile(); };
  // The font name label is written in the current MicroStation font.
  fontListener_ = cdshdh.addListener([this](table::Event e) {
    // A state change alone leaves the label as it is; every other event reads the name again. With
    // no rows the caption becomes blank and the label keeps the font it last had.
    if (e == table::Event::StateChanged) return;
    std::string name = cdshdh.isEmpty() ? std::string() : std::string(cdshdh.text("fontname"));
    DBText1.setCaption(name);
    if (!name.empty()) DBText1.setFont(name, DBText1.font().size);
  });
}

// The listener captures this and writes to DBText1, so it must be detached before the form's
// members are destroyed.
TFAcadToMF::~TFAcadToMF() { cdshdh.removeListener(fontListener_); }

std::string TFAcadToMF::conversionFilePath() {
#ifdef _WIN32
  return "c:\\chuyen_acad_Famis.txt";
#else
  return port::absolutePath("chuyen_acad_Famis.txt");
#endif
}

// Builds the whole file in memory: a "#layer" section, then a "#font" section, with CRLF line ends
// on every platform. The layer section starts with the numbers 1 to 63 mapped to themselves (k = 7
// gives "7 7"), followed by the rows of cdslayer as name and number. layerOFD is not written.
std::string TFAcadToMF::conversionText() {
  std::string out = "#layer\r\n";
  for (int k = 1; k <= 63; ++k) {
    base::appendInt(out, k);
    out += ' ';
    base::appendInt(out, k);
    out += "\r\n";
  }
  // Walking moves the table's current record, which the form's user may be looking at, so the
  // place is kept and restored afterwards. A bookmark that is not valid is not gone back to.
  auto eachRow = [](table::Table &t, auto &&f) {
    table::Bookmark here = t.bookmark();
    for (t.first(); !t.eof(); t.next()) f();
    if (here.valid()) t.gotoBookmark(here);
  };
  // The index sets the order of the lines, here by layer name; it stays selected after the call.
  cdslayer.setIndexName("IDlayer");
  eachRow(cdslayer, [&] {
    out += cdslayer.text("layeracad");
    out += ' ';
    base::appendInt(out, cdslayer.asInt("layerfm"));
    out += "\r\n";
  });
  out += "#font\r\n";
  cdsfont.setIndexName("IDfont");
  // A font line has three parts, name, file and number, where a layer line has two.
  eachRow(cdsfont, [&] {
    out += cdsfont.text("FONT");
    out += ' ';
    out += cdsfont.text("FONTFILE");
    out += ' ';
    base::appendInt(out, cdsfont.asInt("FONTFM"));
    out += "\r\n";
  });
  return out;
}

void TFAcadToMF::writeConversionFile() {
  std::string path = conversionFilePath();
  std::string error;
  // The text is complete before the file is touched. On failure the path and the error text are
  // shown and the success message is skipped.
  if (!base::writeFileAtomic(path, conversionText(), &error)) {
    frame::showFileFailure(base::FileAccess::Write, path, error);
    return;
  }
  ui::messageBox("Da ghi ra file [" + path + "]", ui::applicationTitle(), ui::MB_OK);
}

// Gives one row per call, with the table's own current record as the only state between calls, so
// the caller must not move the table during a walk. With two rows, a call with first set returns
// row 1, the next without it row 2, and the third an empty string, leaving number as it was.
std::string TFAcadToMF::walk(table::Table &t, bool first, const char *nameField, const char *numberField,
                             int *number) {
  if (t.isEmpty()) return {};
  if (first) t.first();
  if (t.eof()) return {};
  // The name is copied into a string of its own before next() leaves the row it came from.
  std::string name(t.text(nameField));
  put(number, t.asInt(numberField));
  t.next();  // on the last row this sets eof(): the next call ends the walk
  return name;
}

namespace {
// The three grids side by side under their headings, filling the window; the
// current MicroStation font under them, the conversion switches, the file
// command at the left and the commit buttons at the right.
using namespace ui::layout;
// Controls are named by strings, which must match the names the form's controls are known by. The
// grids take growth weights 3, 2 and 1, so the layer grid, with the longest names, gets the
// largest part.
Node formLayout() {
  Node root = col(row(field(TV3("Đổi layer Acad sang MicroStation"), ctl("DBGrid1", 200, 150).grows()).grows(3),
                      field(TV3("Đổi font Acad sang MicroStation"), ctl("DBGrid2", 180, 150).grows()).grows(2),
                      field(TV3("Font định nghĩa trên Micro"), ctl("DBGrid3", 110, 150).grows()).grows(1))
                      .spaced(kGroupGap)
                      .grows(),
                  row(ctl("LTenfont"), ctl("DBText1", 160)).spaced(3),
                  col(ctl("cb_chuyentd").collapses(), ctl("cb_chuyenpl"), ctl("cb_taodlbandau")).spaced(2),
                  row(ctl("Button3"), space().grows(), ctl("OK"), ctl("Cancel")));
  return root;
}
// Initialising this constant registers the layout during static initialisation; its value is not
// read here.
[[maybe_unused]] const bool g_layout = registerLayout("TFAcadToMF", formLayout(), true);
}  // namespace

}  // namespace land::catalogs
