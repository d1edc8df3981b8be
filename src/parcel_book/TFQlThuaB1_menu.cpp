// The parcel book dialog's main menu: files, sort orders, operations,
// filters and the commands for the drawing.
#include "base/vntext.h"
#include "parcel_book/TFQlThuaB1.h"

namespace land::parcel_book {

// Builds the submenus in the order they appear. Each handler captures this, so the menu items must
// not outlive the form.
void TFQlThuaB1::buildMenu() {
  // The returned reference serves as parent for the items below, so it must stay valid while more
  // items are added to menu_.
  ui::MenuItem &file = menu_.add("mnFile", "File", nullptr);
  menu_.add("mnBosungDt", TV3("Bổ sung diện tích từ  file text"), &file, [this] { importLegalAreas(); });
  menu_.add("mnGhiText", TV3("Ghi dữ liệu trên bảng ra file text"), &file, [this] { exportTable(); });
  menu_.add("mnDocNhiphan", TV3("Đọc vào file nhị phân"), &file);
  menu_.add("mnGhiNhiphan", TV3("Ghi ra file nhị phân"), &file);
  // Added with its handler but hidden, so the command is not offered until visible is set.
  menu_.add("mnBosungTudo", TV3("Bổ sung dữ liệu tự do từ file text"), &file, [this] { freeImport(); }).visible = false;

  // Picking an order only switches the index and leaves filter and data alone. The choice lasts
  // until a command sets its own index: stripLeadingZeros, roundNewAreas and a completed
  // replaceAndFilter end on IDKhuPxToSocuSopc, and zeroPadding ends with no index.
  ui::MenuItem &sort = menu_.add("mnSapxep", TV3(" Sắp xếp "), nullptr);
  // One row per sort item. The index text must be a name registered in addIndexes, because it is
  // passed to setIndexName as it stands; a new order needs an entry in both places.
  struct Order {
    const char *name;
    std::string_view caption;
    const char *index;
  };
  for (const Order &o : {
           Order{"mnTheoAcad", TV3("Theo trật tự sinh ra đối tượng"), "IDacad"},
           Order{"mnTheoSoql", TV3("Theo số quản lý"), "IDsoql"},
           Order{"mnTheoKhuPxToSocu", TV3("Theo Khu-Xã-Tờ-Số cũ"), "IDKhuPxToSocu"},
           Order{"mnTheoKhuPxToSocuSopc", TV3("Theo Khu-Xã-Tờ-Số cũ-Số phân chiết"), "IDKhuPxToSocuSopc"},
           Order{"mnTheoKhuPxToSoct", TV3("Theo Khu-Xã-Tờ-Số chính thức"), "IDKhuPxToSoct"},
           Order{"mnTheoPxToSocuSopc", TV3("Theo Xã-Tờ-Số cũ-Số phân chiết"), "IDPxToSocuSopc"},
           Order{"mnTheoSocuSopc", TV3("Theo Số cũ-Số phân chiết"), "IDsocusopc"},
           Order{"mnTheoSoct", TV3("Theo Số chính thức"), "IDsoct"},
           Order{"mnTheoKhuPxToLrd", TV3("Theo Khu-Xã-Tờ-Loại ruộng đất"), "IDKhuPxToLrd"},
           Order{"mnTheoLrd", TV3("Theo Loại ruộng đất"), "IDLrd"},
           Order{"mnTheoKhuPxToDt", TV3("Theo Khu-Xã-Tờ-Diện tích mới"), "IDKhuPxToDt"},
           Order{"mnTheoKhuLoaibdPxToSocuSopc", TV3("Theo Khu, Loại Bđ, Xã, Tờ, Số cũ, Số phân chiết"),
                 "IDKhuLoaibdPxToSocuSopc"},
           Order{"mnTheoLoaibdKhuPxToSocuSopc", TV3("Theo Loại Bđ, Khu, Xã, Tờ, Số cũ, Số phân chiết"),
                 "IDLoaibdKhuPxToSocuSopc"},
       }) {
    // The handler runs long after this loop, when o is gone, so it captures its own copy of the
    // index name.
    std::string index = o.index;
    menu_.add(o.name, o.caption, &sort, [this, index] { cds_qlthuaB.setIndexName(index); });
  }

  ui::MenuItem &ops = menu_.add("mnChucnang", TV3(" Các chức năng "), nullptr);
  menu_.add("mnDatlaiSoql", TV3("Đặt lại số quản lý"), &ops, [this] { renumber(); }).shortCut = "Ctrl+Alt+Q";
  // The handler sets no filter on lrd itself. The user filters the table to the GT_ and TL_
  // records first, since the numbering runs over the view as it stands.
  menu_.add("mnDatlaiSopc", TV3("Đặt lại số phân chiết theo dữ liệu trên bảng cho GT_ và TL_"), &ops,
            [this] { splitNumbersRoadsCanals(); });
  menu_.add("mnKtDtpc", TV3("Kiểm tra tổng diện tích phân chiết với diện tích pháp lý"), &ops,
            [this] { checkSplitAreas(); });
  // Parcel numbers are text, so "10" sorts before "9"; padded to "09" and "10" they sort as
  // integers do.
  menu_.add("mnThemSo0", TV3("Thêm số 0 vào trước thửa để sắp xếp như kiểu số nguyên"), &ops,
            [this] { zeroPadding(); });
  // The counterpart of the padding for the old number only: stripLeadingZeros does not touch soct.
  menu_.add("mnBoSo0", TV3("Bỏ số 0 đứng trước trước thửa"), &ops, [this] { stripLeadingZeros(); });
  // The four total items share areaTotal and differ only in the Total value they pass.
  menu_.add("mnTongGiao", TV3("Tính tổng diện tích giao hay sử dụng"), &ops, [this] { areaTotal(Total::Allocated); });
  menu_.add("mnTongThu", TV3("Tính tổng diện tích thu"), &ops, [this] { areaTotal(Total::TakenBack); });
  menu_.add("mnTongConlai", TV3("Tính tổng diện tích còn lại"), &ops, [this] { areaTotal(Total::Remaining); });
  menu_.add("mnTongTheoTo", TV3("Tính diện tích theo ĐVHC, khu và tờ theo dữ liệu hiện tại"), &ops,
            [this] { totalsByZoneAndSheet(); });
  menu_.add("mnTongBang", TV3("Tính tổng diện tích theo dữ liệu trên bảng"), &ops, [this] { areaTotal(Total::All); });
  menu_.add("mnLapSo", TV3("Lập sổ theo bảng chỉ dẫn diện tích"), &ops, [this] { areaBook(); });
  menu_.add("mnLamtron", TV3("Làm tròn diện tích mới đến m2 (đối với bản đồ cũ)"), &ops, [this] { roundNewAreas(); });
  // A negative number subtracts, and 0 or an answer that is not a number changes nothing.
  menu_.add("mnCongthem", TV3("Cộng thêm một số vào diện tích mới theo dữ liệu trên bảng"), &ops,
            [this] { addToNewAreas(); });

  ui::MenuItem &filter = menu_.add("mnLoc", TV3(" Lọc dữ liệu "), nullptr);
  // Used for filtering alone, this leaves the filter on, and the next item takes it off. After a
  // replacement the filter is already switched off.
  menu_.add("mnThaytheLoc", TV3("Thay thế và lọc dữ liệu"), &filter, [this] { replaceAndFilter(); });
  menu_.add("mnThoiLoc", TV3("Thôi lọc dữ liệu"), &filter, [this] { clearFilter(); });

  // The items of this submenu call the cmd methods, which work with the drawing, while the
  // submenus above work on the book's own table.
  ui::MenuItem &acad = menu_.add("mnAcad", TV3("Thực hiện trên Acad"), nullptr);
  menu_.add("mnTraveTaphop", TV3("Trả về tập hợp chọn các nhãn thửa có trên bảng dữ liệu"), &acad,
            [this] { cmdSelectLabels(); });
  menu_.add("mnKiemtraDt", TV3("Kiểm tra diện tích các nhãn thửa có trên bảng dữ liệu"), &acad,
            [this] { cmdCheckAreas(); });
  menu_.add("mnTinhlaiDt", TV3("Tính lại diện tích các nhãn thửa có trên bảng dữ liệu"), &acad,
            [this] { cmdMeasureAgain(); });
  menu_.add("mnTinhDtPhanchiet", TV3("Tính diện tích và trừ phần còn lại các nhãn thửa phân chiết"), &acad,
            [this] { cmdSplitRemainder(); });
  menu_.add("mnVietSo", TV3("Viết số thửa, đường, kinh ... trên bảng dữ liệu lên Acad"), &acad,
            [this] { cmdWriteNumbers(); });
  menu_.add("mnVietBang", TV3("Viết bảng chỉ dẫn diện tích"), &acad, [this] { cmdAreaIndexTable(); });
  // This item and the next settle the edits collected in the book. Each save made while the dialog
  // is shown sets the record's Kt to 1 and raises changesPending.
  menu_.add("mnCapnhat", TV3("Cập nhật toàn bộ các thay đổi vào Acad"), &acad, [this] { cmdUpdateDrawing(); });
  menu_.add("mnHuybo", TV3("Hủy bỏ toàn bộ các thay đổi chưa cập nhật vào Acad"), &acad,
            [this] { cmdDiscardChanges(); });
}

}  // namespace land::parcel_book
