// TFnoidung38: controls, the content fields in exchange order and the site
// lists of surveyors and contract numbers.
#include "catalogs/TFnoidung38.h"

#include "base/vntext.h"
#include "catalogs/common.h"
#include "ui/layout.h"

namespace land::catalogs {
namespace {

// Site data beside the catalog files: "dove=<surveyor>" and "sohd=<contract
// number pattern>" lines (VNI text, as the dialog shows it).
constexpr const char *kSiteFile = "qd38_site.txt";

bool hasKey(std::string_view line, std::string_view key, std::string &value) {
  // The length is tested first so that the index of '=' is inside the line. The '=' must follow
  // the key directly: "dove=An" yields "An", "dove =An" is no match, and "dove=" matches with an
  // empty value. On a mismatch value is left untouched.
  if (line.size() <= key.size() || line[key.size()] != '=' || !ui::sameText(line.substr(0, key.size()), key))
    return false;
  value = std::string(line.substr(key.size() + 1));
  return true;
}

// "?" separates the exchanged fields, so a field never holds one.
void stripSeparator(std::string &s) { std::erase(s, '?'); }

}  // namespace

TFnoidung38::TFnoidung38()
    : Form("TFnoidung38", "Mau QD 38"),
      blocks{{{btdk1, dk1, 1, TVNI("PHẦN DIỆN TÍCH NHÀ VÀ ĐẤT PHÙ HỢP QUI HOẠCH")},
              {btdk2, dk2, 2, TVNI("PHẦN DIỆN TÍCH NHÀ VÀ ĐẤT KHÔNG PHÙ HỢP QUI HOẠCH")},
              {btdk3, dk3, 4, TVNI("PHẦN DIỆN TÍCH SỬ DỤNG CHUNG")},
              {btdk4, dk4, 8, TVNI("PHẦN DIỆN TÍCH DO HỘ KHÁC SỬ DỤNG")},
              {btghichu, ghichu, 16, TVNI("Lộ giới đường dự kiến mở ")}}} {
  // The controls come first: the site data is added to their lists, and cbtlsd needs its items
  // before one can be selected.
  buildControls();
  readSiteData();
  cbtlsd.setItemIndex(0);
  onShow = [this] { setActiveControl(&Sohd); };
  // The handler keeps a reference to the element of the member array, so it stays valid as long as
  // the form does and the form must not be moved.
  for (Block &b : blocks) b.button.onClick = [this, &b] { blockClicked(b); };
  CBsetdk.onClick = [this] {
    // While quiet_ is set, code can change the box without applySetdk running.
    if (!quiet_) applySetdk();
  };
  for (ui::Control *c : enterOrder())
    c->onKeyDown = [this, c](int &key, ui::ShiftState shift) {
      // Only a plain Enter moves on; with Shift, Ctrl or Alt held, the key keeps its usual effect.
      if (key != ui::VK_RETURN || shift != ui::ssNone) return;
      // Clearing the key marks it as handled, so the control does not act on it as well.
      key = 0;
      enterPressed(*c);
    };
}

void TFnoidung38::buildControls() {
  // The table has a row for every control in fieldControls(). A new field needs one here too, or
  // it gets no limit, no hint, no VNI font and no removal of "?".
  struct Limit {
    ui::Control &c;
    int max;
    const char *hint;
  } limits[] = {
      {soql, 0, "So Quan ly (ten file)"}, {hoten, 150, ""}, {sonha, 150, "So nha"},
      {to_kp, 150, "To, Khu pho, Phuong, Quan"}, {snmoi, 150, "So nha moi"}, {hientrang, 150, ""},
      {lrd, 10, ""}, {thua, 100, ""}, {toso, 100, ""}, {donam, 6, ""}, {dtdat, 6, ""}, {dtnha, 6, ""},
      {dtsan, 6, ""}, {dtdatplg, 6, ""}, {dtnhaplg, 6, ""}, {dtsanplg, 6, ""}, {dk1, 250, ""}, {dk2, 500, ""},
      {dk3, 100, ""}, {dk4, 100, ""}, {benphai, 100, ""}, {bentrai, 100, ""}, {phiasau, 100, ""},
      {dove, 100, ""}, {ngaydo, 10, ""}, {hdan, 100, ""}, {ngayhd, 10, ""}, {ghichu, 500, ""},
      {cbtlsd, 50, ""}, {sotang, 20, ""}, {Sohd, 50, ""},
  };
  // The limits bound what the user types; texts from the host are kept whole.
  for (Limit &l : limits) {
    l.c.hint = l.hint;
    l.c.setFont("VNI-Times", 11);
    // The limit and the change event are set on the concrete control types, hence the three
    // branches. A control of another type would get only the hint and the font.
    if (auto *e = dynamic_cast<ui::Edit *>(&l.c)) {
      e->maxLength = l.max;
      e->onChange = [e] {
        std::string t = e->text();
        stripSeparator(t);
        // Written back only when something was removed. "a?b" becomes "ab"; if that raises the
        // event again, the second pass finds nothing to remove and stops, where an unconditional
        // write could repeat without end.
        if (t != e->text()) e->setText(t);
      };
    } else if (auto *cb = dynamic_cast<ui::ComboBox *>(&l.c)) {
      cb->maxLength = l.max;
      cb->onChange = [cb] {
        std::string t = cb->text();
        stripSeparator(t);
        if (t != cb->text()) cb->setText(t);
      };
    } else if (auto *m = dynamic_cast<ui::Memo *>(&l.c)) {
      m->maxLength = l.max;
      m->onChange = [m] {
        std::string t = m->text();
        // The same guard for memos, tested up front so that ordinary typing never rewrites the
        // text.
        if (t.find('?') == std::string::npos) return;
        stripSeparator(t);
        m->setText(t);
      };
    }
  }
  // Has to follow the loop, which gives soql the common font like the other fields.
  soql.setFont("VNI-Avo", 11);
  hientrang.items().assign({TVNI("Tường gạch, mái tole"), TVNI("Tường gạch, mái ngói"), TVNI("Vách ván, mái tole"),
                            TVNI("Vách ván, mái lá"), TVNI("Vách lá, mái lá"), TVNI("Vách lá, mái tole"),
                            TVNI("Tường gạch, sàn đúc, mái tole"), TVNI("Tường gạch, sàn gỗ, mái tole"),
                            TVNI("Tường gạch, sàn đúc, mái đúc"), TVNI("Tường gạch, sàn đúc, mái ngói"),
                            TVNI("Tường gạch, vách ván, mái tole"), TVNI("Tường gạch, vách lá, mái tole")});
  dove.setSorted(true);
  cbtlsd.items().assign({"sdn", "bdc", "299", "02", "cly", "domoi"});
  hdan.setText("N");
  btdk1.hint = "Phù hop qui hoach";
  btdk2.hint = "Khong phù hop qui hoach";
  btdk3.hint = "Dien tich su dung chung";
  btdk4.hint = "Dien tich ho khac su dung";
  btghichu.hint = "Ghi chu";
  for (Block &b : blocks) {
    b.button.style = ui::ToolButtonStyle::Check;
    b.button.setParent(&ToolBar1);
    // The block memos start disabled, and their buttons lead to blockClicked.
    b.memo.setEnabled(false);
  }
  CBsetdk.setCaption(TV3("Đặt các ĐK qui hoạch mặc định"));
  for (ui::ToolButton *q : {&Q2, &Q7, &Q12}) {
    q->style = ui::ToolButtonStyle::Check;
    q->grouped = true;
    q->hint = "Chon mau dung";
    q->setParent(&ToolBar2);
  }
  // One of the three grouped buttons is down from the start, so a choice exists before the first
  // click.
  Q2.setDown(true);
  OK.modalResult = ui::mrOk;
  Cancel.modalResult = ui::mrCancel;
  Cancel.cancel = true;
}

void TFnoidung38::readSiteData() {
  std::vector<std::string> lines;
  if (!readTextLines(kSiteFile, lines)) return;  // without the file the lists stay empty
  std::string value;
  for (const std::string &line : lines) {
    // Lines may come in any order. A key with an empty value and a line with another key are both
    // skipped, and repeated values are not filtered here.
    if (hasKey(line, "dove", value) && !value.empty()) dove.items().add(value);
    else if (hasKey(line, "sohd", value) && !value.empty()) Sohd.items().add(value);
  }
}

std::vector<ui::Control *> TFnoidung38::fieldControls() const {
  // The method is const so that fieldText can use it, yet setFieldText needs to write through the
  // same pointers; the cast serves both.
  auto *self = const_cast<TFnoidung38 *>(this);
  // The position in this list is the field number k of fieldText and setFieldText: 0 is soql and
  // 30 is Sohd. Inserting or moving an entry renumbers the fields behind it and so changes the
  // exchange order.
  return {&self->soql,    &self->hoten,    &self->sonha,    &self->to_kp,   &self->snmoi,   &self->hientrang,
          &self->lrd,     &self->thua,     &self->toso,     &self->donam,   &self->dtdat,   &self->dtnha,
          &self->dtsan,   &self->dtdatplg, &self->dtnhaplg, &self->dtsanplg, &self->dk1,    &self->dk2,
          &self->dk3,     &self->dk4,      &self->benphai,  &self->bentrai, &self->phiasau, &self->dove,
          &self->ngaydo,  &self->hdan,     &self->ngayhd,   &self->ghichu,  &self->cbtlsd,  &self->sotang,
          &self->Sohd};
}

std::vector<ui::Control *> TFnoidung38::enterOrder() const {
  auto *self = const_cast<TFnoidung38 *>(this);
  // The keyboard order, which is separate from the exchange order above and can change without
  // touching it. It begins at Sohd, where onShow puts the focus. The four dk memos and ghichu are
  // left out, so Enter keeps its usual effect there.
  return {&self->Sohd,     &self->soql,     &self->hoten,    &self->sonha,   &self->to_kp,  &self->snmoi,
          &self->hientrang, &self->sotang,  &self->thua,     &self->toso,    &self->cbtlsd, &self->donam,
          &self->lrd,      &self->dtdat,    &self->dtnha,    &self->dtsan,   &self->dtdatplg, &self->dtnhaplg,
          &self->dtsanplg, &self->benphai,  &self->bentrai,  &self->phiasau, &self->dove,   &self->ngaydo,
          &self->hdan,     &self->ngayhd};
}

std::string TFnoidung38::fieldText(int k) const {
  // at() throws for a k outside 0 to 30. A negative k turns into a huge unsigned index and throws
  // as well.
  ui::Control *c = fieldControls().at(static_cast<std::size_t>(k));
  if (auto *e = dynamic_cast<ui::Edit *>(c)) return e->text();
  if (auto *cb = dynamic_cast<ui::ComboBox *>(c)) return cb->text();
  // What is neither Edit nor ComboBox is taken to be a Memo without a check. A field of a fourth
  // type would need its own branch here, in setFieldText and in buildControls.
  return static_cast<ui::Memo *>(c)->text();
}

void TFnoidung38::setFieldText(int k, std::string_view text) {
  ui::Control *c = fieldControls().at(static_cast<std::size_t>(k));
  // The typing limits are not applied here, so a host text longer than maxLength is passed on
  // uncut.
  if (auto *e = dynamic_cast<ui::Edit *>(c)) e->setText(text);
  else if (auto *cb = dynamic_cast<ui::ComboBox *>(c)) cb->setText(text);
  else static_cast<ui::Memo *>(c)->setText(text);
}

namespace {
// The certificate's fields in rows under their captions: contract and
// parcel, owner and house, address, the areas recognised and not, the
// content blocks with their switches, the neighbours, the survey; the commit
// buttons at the bottom right.
using namespace ui::layout;
Node formLayout() {
  Node root =
      col(row(field(TV3("Số HĐ"), ctl("Sohd", 70)), field(TV3(" Số QL "), ctl("soql", 70)),
              field("TLSD", ctl("cbtlsd", 45)), field(TV3("Đo năm"), ctl("donam", 35)),
              field(TV3("Số tầng"), ctl("sotang", 30)), field(TV3("LRĐ"), ctl("lrd", 30)),
              field(TV3("Thửa"), ctl("thua", 35)).grows(), field(TV3("Tờ"), ctl("toso", 35)).grows()),
          row(field(TV3("Họ tên"), ctl("hoten", 150)).grows(), field(TV3("Kết cấu"), ctl("hientrang", 150)).grows()),
          row(field(TV3("Số nhà"), ctl("sonha", 70)), field(TV3("Ph,Quận"), ctl("to_kp", 160)).grows(),
              field(TV3("SN mới"), ctl("snmoi", 70))),
          row(field(TV3("DT Đất"), ctl("dtdat", 40)), field(TV3("DTXD"), ctl("dtnha", 40)),
              field(TV3("DTSàn"), ctl("dtsan", 40)), space(12), field(TV3("DT KCN"), ctl("dtdatplg", 40)),
              field(TV3("DTXD"), ctl("dtnhaplg", 40)), field(TV3("DT Sàn"), ctl("dtsanplg", 40))),
          row(box("ToolBar1", row(ctl("btdk1"), ctl("btdk2"), ctl("btdk3"), ctl("btdk4"), ctl("btghichu")).spaced(2)),
              ctl("CBsetdk"), space().grows(), box("ToolBar2", row(ctl("Q2"), ctl("Q7"), ctl("Q12")).spaced(2)))
              .spaced(kGroupGap),
          row(field("1", ctl("dk1", 150, 34)).grows(), field("2", ctl("dk2", 150, 34)).grows()),
          row(field("3", ctl("dk3", 100, 34)).grows(), field("4", ctl("dk4", 100, 34)).grows(),
              field("5", ctl("ghichu", 100, 34)).grows()),
          row(field(TV3("B. phải"), ctl("benphai", 90)).grows(), field(TV3("B. trái"), ctl("bentrai", 90)).grows(),
              field(TV3("P. sau"), ctl("phiasau", 90)).grows()),
          row(field(TV3("Đo vẽ"), row(ctl("dove", 100).grows(), ctl("ngaydo", 48))).grows(),
              field(TV3("H. dẫn"), row(ctl("hdan", 90).grows(), ctl("ngayhd", 48))).grows()),
          buttons(ctl("OK"), ctl("Cancel")));
  return root;
}
[[maybe_unused]] const bool g_layout = registerLayout("TFnoidung38", formLayout());
}  // namespace

}  // namespace land::catalogs
