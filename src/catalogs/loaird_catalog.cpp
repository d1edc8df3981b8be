/*
 * Holds two fixed lists of short Vietnamese texts. Each list is a function-local static, built on
 * the first call and handed out by const reference, so every later call returns the same vector.
 * The lists differ in encoding, VNI in one and TCVN3 in the other, so accented texts from the two
 * cannot be compared byte by byte.
 */
#include "catalogs/loaird_catalog.h"

#include "base/vntext.h"

namespace land::catalogs {

const std::vector<std::string_view> &builtinLandTypes() {
  // The first eight entries begin and end with a space that is part of the text, so an exact
  // search for one of them must include the spaces. Entries with '=' put a short code before the
  // text, as in "S=Sân"; the others are the text alone.
  static const std::vector<std::string_view> items = {
      TVNI(" Ranh đất "),     TVNI(" Ranh trừu tượng "), TVNI(" Rào B40 "),     TVNI(" Rào cây "),
      TVNI(" Rào kẽm gai "),  TVNI(" Tường chung "),     TVNI(" Tường mượn "),  TVNI(" Tường riêng "),
      TVNI("Ao"),             TVNI("Ao cá"),             TVNI("BC=Ban công"),   TVNI("BCD=Ban công đúc"),
      TVNI("BCG=Ban công gỗ"), TVNI("BĐ=Bờ đất"),        TVNI("Dừa nước"),      TVNI("Gò"),
      TVNI("H=Hiên"),         TVNI("HĐ=Hiên đúc"),       TVNI("Hoang"),         TVNI("Lúa"),
      TVNI("Lúa màu"),        TVNI("Màu"),               TVNI("ML=Mái lá"),     TVNI("MN=Mái ngói"),
      TVNI("MT=Mái tole"),    TVNI("Nghĩa địa"),         TVNI("Đường đất"),     TVNI("Đường nhựa"),
      TVNI("Đường trải đá"),  TVNI("ĐT=Đất trống"),      TVNI("Rạch"),          TVNI("Ruộng"),
      TVNI("Ruộng lúa"),      TVNI("S=Sân"),             TVNI("SG=Sàn gỗ"),     TVNI("SĐ=Sàn đúc"),
      TVNI("Sông"),           TVNI("T.V=Thổ vườn"),      TVNI("TẦNG 1"),        TVNI("TC=Thổ cư"),
      TVNI("TL=Tường lá"),    TVNI("TN=Tường ngói"),     TVNI("TĐ=Tường đúc"),  TVNI("TT=Tường tole"),
      TVNI("VL=Ván lá"),      TVNI("Vườn"),              TVNI("Vườn tạp"),      TVNI("VT=Ván tole"),
  };
  return items;
}

const std::vector<std::string_view> &hsaLandTypeCodes() {
  // Dots and slashes belong to the codes: "Ao" and "Ao.c" are separate entries, so a match has to
  // compare the whole code and not a prefix.
  static const std::vector<std::string_view> codes = {
      TV3("ĐM"),    TV3("ĐRM/n"),  TV3("1L"),     TV3("2L"),     TV3("3L"),     TV3("AN/QP"), TV3("Ao"),
      TV3("Ao.c"),  TV3("Ao.k"),   TV3("Ao.t"),   TV3("Cỏ.t"),   TV3("Cỏ.tn"),  TV3("Cói"),   TV3("CDK"),
      TV3("CN"),    TV3("DT"),     TV3("GT"),     TV3("Hg/đn"),  TV3("Hg/b"),   TV3("HN.k"),  TV3("Khác"),
      TV3("KT.KS"), TV3("L/n"),    TV3("LN.k"),   TV3("Mạ"),     TV3("Muối"),   TV3("N/đá"),  TV3("NĐ"),
      TV3("Q"),     TV3("R.T.Đ"),  TV3("R.T.P"),  TV3("R.T.S"),  TV3("R.Tn.Đ"), TV3("R.Tn.P"), TV3("R.Tn.S"),
      TV3("Rau"),   TV3("Sông"),   TV3("Suối"),   TV3("T"),      TV3("TL"),     TV3("T.V"),   TV3("Vườn"),
      TV3("VLXD"),  TV3("XD"),
  };
  return codes;
}

}  // namespace land::catalogs
