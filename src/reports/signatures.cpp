// The signature blocks of the annexes: the date row, the signers' titles
// (ending with the chairman of a ward, a commune, a township, or any other
// People's Committee) and the signing notes. Runs of spaces line the texts up
// under the signers on the printed page.
#include "reports/signatures.h"

#include "base/vntext.h"

namespace land::reports {

// The order of the four titles is fixed by chairmanKind: ward, commune, township, other. The
// default commune text "Xã......" starts with X, gives 1 and so picks the second title. Each row
// is one text in one cell, so a changed word or space moves all signers to its right; the gap
// before the chairman is wider for the short "Xã" than for "Phường" to make up for the title's
// length.
const SignatureTexts k13a = {
    TV3("Ngày .... tháng .... năm .....       Ngày .... tháng .... năm ......        Ngày .... tháng .... năm ......          Ngày .... tháng .... năm ......"),
    {TV3("              Người lập                     Thủ trưởng đơn vị thi công               Cán bộ địa chính                      Chủ tịch UBND Phường"),
     TV3("              Người lập                     Thủ trưởng đơn vị thi công               Cán bộ địa chính                          Chủ tịch UBND Xã"),
     TV3("              Người lập                     Thủ trưởng đơn vị thi công               Cán bộ địa chính                     Chủ tịch UBND Thị trấn"),
     TV3("              Người lập                     Thủ trưởng đơn vị thi công               Cán bộ địa chính                            Chủ tịch UBND")},
    TV3("      (Ký, ghi rõ họ tên)                     (Ký tên, đóng dấu)                      (Ký, ghi rõ họ tên)                         (Ký tên, đóng dấu)"),
};
// Close to k13a but not interchangeable with it: the dates have longer dotted blanks and the gaps
// before the third and fourth signers differ. The dates, the titles and the notes have to be
// adjusted together, since nothing but their spaces ties a signer's three texts to each other. The
// ward and township titles start after the same gap here, while the commune title starts further
// right.
const SignatureTexts k13b = {
    TV3("Ngày .... tháng .... năm .......      Ngày .... tháng .... năm .......       Ngày .... tháng .... năm .......       Ngày .... tháng .... năm ......."),
    {TV3("              Người lập                     Thủ trưởng đơn vị thi công                Cán bộ địa chính                 Chủ tịch UBND Phường"),
     TV3("              Người lập                     Thủ trưởng đơn vị thi công                Cán bộ địa chính                     Chủ tịch UBND Xã"),
     TV3("              Người lập                     Thủ trưởng đơn vị thi công                Cán bộ địa chính                 Chủ tịch UBND Thị trấn"),
     TV3("              Người lập                     Thủ trưởng đơn vị thi công                Cán bộ địa chính                         Chủ tịch UBND")},
    TV3("      (Ký, ghi rõ họ tên)                    (Ký tên, đóng dấu)                       (Ký, ghi rõ họ tên)                       (Ký tên, đóng dấu)"),
};
// The same four signers as k13b with much wider gaps, so the block spreads over a broader table. A
// commune text starting with "T" gives kind 2 and takes the third title, one starting with "P"
// gives 0 and takes the first; a text such as "UBND" gives 3 and takes the title that names no
// kind of unit.
const SignatureTexts k14 = {
    TV3("Ngày .... tháng .... năm .......                 Ngày .... tháng .... năm .......                    Ngày .... tháng .... năm .......                    Ngày .... tháng .... năm ......."),
    {TV3("              Người lập                                 Thủ trưởng đơn vị thi công                           Cán bộ địa chính                                  Chủ tịch UBND Phường"),
     TV3("              Người lập                                 Thủ trưởng đơn vị thi công                           Cán bộ địa chính                                     Chủ tịch UBND Xã"),
     TV3("              Người lập                                 Thủ trưởng đơn vị thi công                           Cán bộ địa chính                                 Chủ tịch UBND Thị trấn"),
     TV3("              Người lập                                 Thủ trưởng đơn vị thi công                           Cán bộ địa chính                                      Chủ tịch UBND")},
    TV3("      (Ký, ghi rõ họ tên)                                (Ký tên, đóng dấu)                                 (Ký, ghi rõ họ tên)                                   (Ký tên, đóng dấu)"),
};
// The gaps between the dates lie between those of k13b and k14, so neither of those blocks can
// stand in for this one. As with the others, the const object is visible to other source files
// only because signatures.h, included above, declares it extern; a const defined without that
// declaration would be local to this file.
const SignatureTexts k15 = {
    TV3("Ngày .... tháng .... năm ......        Ngày .... tháng .... năm ......            Ngày .... tháng .... năm ......            Ngày .... tháng .... năm ......"),
    {TV3("              Người lập                        Thủ trưởng đơn vị thi công                   Cán bộ địa chính                       Chủ tịch UBND Phường"),
     TV3("              Người lập                        Thủ trưởng đơn vị thi công                   Cán bộ địa chính                            Chủ tịch UBND Xã"),
     TV3("              Người lập                        Thủ trưởng đơn vị thi công                   Cán bộ địa chính                       Chủ tịch UBND Thị trấn"),
     TV3("              Người lập                                 Thủ trưởng đơn vị thi công                           Cán bộ địa chính                                        Chủ tịch UBND")},
    TV3("      (Ký, ghi rõ họ tên)                        (Ký tên, đóng dấu)                          (Ký, ghi rõ họ tên)                          (Ký tên, đóng dấu)"),
};
// No chairman signs here, yet all four titles are filled in, because the block is indexed by
// chairmanKind like the others. An entry left out would be an empty text, and communes of that
// kind would get a block without titles. A change to the titles therefore has to be made in all
// four entries, and the dates and notes must keep three parts each.
const SignatureTexts k12b = {
    TV3("Ngày .... Tháng .... Năm ......            Ngày .... Tháng .... Năm ......              Ngày .... Tháng .... Năm ......"),
    {TV3("               Người lập                            Thủ trưởng đơn vị thi công                       Cán bộ địa chính"),
     TV3("               Người lập                            Thủ trưởng đơn vị thi công                       Cán bộ địa chính"),
     TV3("               Người lập                            Thủ trưởng đơn vị thi công                       Cán bộ địa chính"),
     TV3("               Người lập                            Thủ trưởng đơn vị thi công                       Cán bộ địa chính")},
    TV3("        (Ký, ghi rõ họ tên)                           (Ký tên, đóng dấu)                            (Ký, ghi rõ họ tên)"),
};

}  // namespace land::reports
