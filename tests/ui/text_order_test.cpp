// Sorted lists order their 8-bit texts as the platform's lists did.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "base/vntext.h"
#include "ui/ui.h"

using land::ui::compareText;
using land::ui::StringList;

namespace {

// Two built-in lists of the parcel editor, in the order the platform's sorted
// combo boxes show them (TCVN3 bytes read as Windows-1252 characters).
const char *kLandTypes[] = {
    "ĐM", "ĐRM/n", "1L", "2L", "3L", "AN/QP", "Ao", "Ao.c", "Ao.k", "Ao.t", "Cỏ.t", "Cỏ.tn", "Cói", "CDK", "CN",
    "DT", "GT", "Hg/đn", "Hg/b", "HN.k", "Khác", "KT.KS", "L/n", "LN.k", "Mạ", "Muối", "N/đá", "NĐ", "Q",
    "R.T.Đ", "R.T.P", "R.T.S", "R.Tn.Đ", "R.Tn.P", "R.Tn.S", "Rau", "Sông", "Suối", "T", "T.V", "TL", "Vườn",
    "VLXD", "XD"};
// The array order is itself the expected result. It looks odd as Vietnamese because the bytes
// decide: Đ is the sign § in Windows-1252 and comes first, and ủ is ñ, which puts "ủy ban" after
// "Núi".
const char *kNotes[] = {
    "Động=Đg", "Đất san lấp", "Bốt gác=Gác", "Bệnh viện=BV", "Công an=CA", "Công trường=Ct", "Công ty=C.ty",
    "Công viên=CV", "Câu lạc bộ=CLB", "Chuồng thú=Thú", "Hang=Hg", "Hợp tác xã=HTX", "Huyện=H", "Kênh=K",
    "Khách sạn=K.sạn", "Khu chăn nuôi=C.nuôi", "Khu quân sự=Q.sự", "Khu tập thể=KTT", "Lầu công viên=Lầu",
    "Lớp mẫu giáo=M.giáo", "Nông trường=Nt", "Ngòi=Ng", "Nhà máy=N.máy", "Nhà thờ=N.thờ", "Nhà trẻ=N.trẻ",
    "Nhà văn hóa=NVH", "Nhà vệ sinh=VS", "Núi=N", "ủy ban=UB", "Quận=Q", "Rạp hát, chiếu phim=Rạp", "Sông=Sg",
    "Sân vận động=SVĐ", "Suối=S", "Thành phố=TP", "Thị trấn=TT", "Thị xã=TX", "Trạm biến thế=B.thế",
    "Trạm cấp cứu=Cấp cứu", "Trạm cứu hỏa=Cứu hỏa", "Trạm xá=Tr.xá", "Trường học=Trg", "Xưởng=Xg",
    "Xí nghiệp=XN"};

template <size_t N>
void expectSortedAsShown(const char *(&utf8)[N]) {
  std::vector<std::string> shown;
  // The list compares 8-bit texts, so the UTF-8 literals are converted first and converted back
  // for the comparison.
  for (const char *s : utf8) shown.push_back(land::base::toTcvn3(s));
  std::vector<std::string> shuffled = shown;
  // A fixed seed makes a failure repeatable, and the generator runs on between rounds, so each
  // round shuffles anew.
  std::mt19937 rng(7);
  for (int round = 0; round < 3; ++round) {
    std::shuffle(shuffled.begin(), shuffled.end(), rng);
    StringList list;
    // Set before the first add, so each text has to find its place on insertion, whatever order
    // they arrive in.
    list.setSorted(true);
    for (auto &s : shuffled) list.add(s);
    // Checks that no entry was dropped, and stops before the loop indexes a list that is too
    // short.
    ASSERT_EQ(list.count(), static_cast<int>(N));
    for (size_t i = 0; i < N; ++i)
      EXPECT_EQ(land::base::tcvn3ToUtf8(list[static_cast<int>(i)]), utf8[i]) << "position " << i;
  }
}

}  // namespace

TEST(TextOrder, LandTypeListSortsAsThePlatformShowedIt) { expectSortedAsShown(kLandTypes); }
TEST(TextOrder, NoteListSortsAsThePlatformShowedIt) { expectSortedAsShown(kNotes); }

TEST(TextOrder, Comparisons) {
  struct Case {
    const char *a, *b;
    int sign;
  } cases[] = {
      {"abc", "ABC", 0},      // case ignored
      {"abc", "abd", -1},
      {"Ab", "abc", -1},      // a prefix first
      {"1L", "AN", -1},       // digits before letters
      {"/x", "1", -1},        // punctuation before digits
      {"coop", "co-op", -1},  // hyphen ignored, then decides last
      {"co-op", "cop", -1},
      {"", "a", -1},
      {"\xE0", "b", -1},      // an accented a sorts with a
      {"\xE0", "a", 1},       // after the plain letter
  };
  // Each pair is compared both ways, since a sort needs swapped arguments to give the opposite
  // sign.
  for (auto &c : cases) {
    int r = compareText(c.a, c.b);
    // Reduces the result to -1, 0 or 1, so the test depends on its sign and not its size.
    EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " vs " << c.b;
    int back = compareText(c.b, c.a);
    EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " vs " << c.a;
  }
}

TEST(TextOrder, ListLookupIgnoresCase) {
  StringList l{"Alpha", "beta"};
  EXPECT_EQ(l.indexOf("ALPHA"), 0);
  EXPECT_EQ(l.indexOf("Beta"), 1);
  EXPECT_EQ(l.indexOf("gamma"), -1);
  // CR LF, a lone LF and a lone CR each end a line, and the last one adds no empty item. Reading
  // the text back joins the items with LF.
  l.setText("x\r\ny\nz\r");
  EXPECT_EQ(l.text(), "x\ny\nz");
  l.setSorted(true);
  // Into x, y, z, "A" goes to the front. The list is then A, x, y, z, so "yy" lands after y at
  // index 3.
  EXPECT_EQ(l.add("A"), 0);
  EXPECT_EQ(l.add("yy"), 3);
}
