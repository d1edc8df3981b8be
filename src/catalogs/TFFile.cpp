// TFFile: the drawing output options dialog.
#include "catalogs/TFFile.h"


#include "base/vntext.h"
#include "port/port.h"
#include "ui/layout.h"

namespace land::catalogs {

using table::boolField;
using table::int16Field;
using table::stringField;

// Both tables get their columns here but no rows. The rest of the constructor links the controls,
// hands them to their pages and fills the fixed choices.
TFFile::TFFile()
    : Form("TFFile"),
      cdsLayer("cdsLayer", {stringField("Layer", 255), boolField("Xet"), boolField("ON"), int16Field("Mau"),
                            stringField("Ltype", 50), stringField("Wline", 10), stringField("Font", 50),
                            stringField("Tsize", 10)}),
      cdsText("cdsText", {stringField("Cu", 250), stringField("Moi", 250), boolField("Chinhxac"),
                          stringField("Font", 50), stringField("Size", 10), stringField("Layer", 255),
                          int16Field("Mau")}) {
  addTable("cdsLayer", cdsLayer);
  addTable("cdsText", cdsText);
  // The drive box, folder list and file list are linked to one another, and the *.dwg mask is set,
  // before setDirectory picks the starting folder. Keep that order, so that the first folder
  // already meets the links and the mask.
  DriveComboBox1.dirList = &DirectoryListBox1;
  DirectoryListBox1.driveBox = &DriveComboBox1;
  DirectoryListBox1.fileList = &FileListBox1;
  FileListBox1.multiSelect = true;
  FileListBox1.setMask("*.dwg");
  DirectoryListBox1.setDirectory(port::currentDirectory());
  BSelectAll.onClick = [this] { FileListBox1.selectAll(); };
  CBCosave.setCaption(TV3("Có save file"));

  TSXuat.setCaption(TV3("Xuất"));
  TSLayer.setCaption("Layer");
  TSText.setCaption("Text");
  TSFonts.setCaption("Fonts");
  TSLinhtinh.setCaption("Linh tinh");
  // Position i ties a page to its check box: process[0] is CBXuly1 on TSXuat, process[4] is
  // CBXuly5 on TSLinhtinh. The array must hold as many pages as process has entries, or the loop
  // below reads past its end.
  ui::TabSheet *pages[] = {&TSXuat, &TSLayer, &TSText, &TSFonts, &TSLinhtinh};
  for (std::size_t i = 0; i < process.size(); ++i) {
    // The layout finds these boxes by the names built here, so the numbering must start at 1 and
    // agree with formLayout, which also fixes the page of each box.
    process[i] = std::make_unique<ui::CheckBox>(*this, "CBXuly" + std::to_string(i + 1), TV3("Có xử lý phần này"));
    process[i]->setParent(pages[i]);
  }
  PageControl1.setActivePageIndex(0);

  CLBXuat.setParent(&TSXuat);
  CLBXuat.items().assign({TV3("Hồ sơ kỹ thuật"), TV3("Biên bản ranh giới"), TV3("Giấy chứng nhận"),
                          TV3("Hồ sơ B"), TV3("Hiện trạng nhà")});
  RGXuat.setParent(&TSXuat);
  RGXuat.items().assign({"File", "Printer"});
  RGXuat.setItemIndex(0);
  DBGLayer.setParent(&TSLayer);
  DBGLayer.setDataSource(&DSLayer);
  // The field name serves as the title too; the next lines replace two titles by position, where 1
  // is Xet and 3 is Mau. Inserting or moving a column in this list means changing those positions.
  for (const char *c : {"Layer", "Xet", "ON", "Mau", "Ltype", "Wline", "Font", "Tsize"}) DBGLayer.addColumn(c, c);
  DBGLayer.columns[1].title = TV3("Xét");
  DBGLayer.columns[3].title = TV3("Màu");
  DBGText.setParent(&TSText);
  DBGText.setDataSource(&DSText);
  DBGText.addColumn("Cu", TV3("Nội dung cũ"));
  DBGText.addColumn("Moi", TV3("Nội dung mới"));
  DBGText.addColumn("Chinhxac", TV3("Chính xác"));
  DBGText.addColumn("Font", "Font");
  DBGText.addColumn("Size", "Size");
  DBGText.addColumn("Layer", "Layer");
  DBGText.addColumn("Mau", TV3("Màu"));
  LBFonts.setParent(&TSFonts);
  CLBLinhtinh.setParent(&TSLinhtinh);
  CLBLinhtinh.items().assign({TV3("Kiểm tra thửa không có nhãn"), TV3("Kiểm tra nhãn nằm ngoài thửa"),
                              TV3("Kiểm tra ranh thửa không khép kín"), TV3("Xóa các đối tượng rỗng")});
  OK.modalResult = ui::mrOk;
  OK.isDefault = true;
  Cancel.modalResult = ui::mrCancel;
  Cancel.cancel = true;
}

namespace {
// The drawings to process on the left (drive, folders, files and their
// commands), the five pages of options filling the rest, the commit buttons
// at the bottom right.
using namespace ui::layout;
// Controls are referred to by the name strings given in the header and, for CBXuly1 to CBXuly5, in
// the constructor. A renamed control must be renamed here as well, and a page's box must list the
// controls whose parent is that page.
Node formLayout() {
  Node root =
      col(row(col(ctl("DriveComboBox1", 130).fills(), ctl("DirectoryListBox1", 130, 80).grows().fills(),
                  ctl("FileListBox1", 130, 80).grows().fills(), row(ctl("BSelectAll"), ctl("CBCosave")))
                  .fills(),
              pages("PageControl1",
                    box("TSXuat", ctl("CBXuly1"), row(ctl("CLBXuat", 130, 70).grows().fills(), ctl("RGXuat")).grows()),
                    box("TSLayer", ctl("CBXuly2"), ctl("DBGLayer", 300, 150).grows().fills()),
                    box("TSText", ctl("CBXuly3"), ctl("DBGText", 300, 150).grows().fills()),
                    box("TSFonts", ctl("CBXuly4"), ctl("LBFonts", 150, 150).grows().fills()),
                    box("TSLinhtinh", ctl("CBXuly5"), ctl("CLBLinhtinh", 200, 150).grows().fills()))
                  .grows()
                  .fills())
              .spaced(kGroupGap)
              .grows(),
          buttons(ctl("OK"), ctl("Cancel")));
  return root;
}
// The variable exists for its initializer, which registers the layout during static
// initialization; its value is not read here.
[[maybe_unused]] const bool g_layout = registerLayout("TFFile", formLayout(), true);
}  // namespace

}  // namespace land::catalogs
