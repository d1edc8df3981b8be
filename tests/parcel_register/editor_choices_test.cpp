// The radio groups' direct writes, which only form code can switch on
// (cb_cntx is hidden from the user), on a form made in this process.
#include <gtest/gtest.h>

#include "parcel_register/TFqlThua.h"

namespace {

using namespace land::parcel_register;

TEST(EditorChoices, RadioGroupsWriteOnlyWhenAllowedAndNeverWhileFilling) {
  TFqlThua f;
  f.cds1.appendRecord({"A1", 10001, 0, 1, 1, 100.0, "TL"});
  f.cds1.appendRecord({"A2", 10002, 0, 1, 2, 100.0, "XD", {}, {}, {}, {}, {}, {}, {}, {}, {}, 0, {}, {}, {}, {}, 2, 5});
  f.cds1.first();
  f.singleLabel = false;

  // Not allowed yet: choosing writes nothing.
  f.RG_dtsd.setItemIndex(4);
  EXPECT_EQ(f.cds1.asInt(fDtsd), 0);
  EXPECT_FALSE(f.changesPending);

  f.cb_cntx.setChecked(true);
  EXPECT_FALSE(f.BCN.enabled());
  f.RG_dtsd.setItemIndex(3);
  f.RG_DTL.setItemIndex(2);
  EXPECT_EQ(f.cds1.asInt(fDtsd), 3);
  EXPECT_EQ(f.cds1.asInt(fXdtl), 10);
  EXPECT_EQ(f.cds1.asInt(fKt), 1);
  EXPECT_TRUE(f.changesPending);

  // Filling the groups from the next record changes nothing in it.
  f.cds1.next();
  f.refillBoxes();
  EXPECT_EQ(f.RG_dtsd.itemIndex(), 2);
  EXPECT_EQ(f.RG_DXD.itemIndex(), 5);
  EXPECT_EQ(f.cds1.asInt(fKt), 0);
  f.RG_DXD.setItemIndex(6);
  EXPECT_EQ(f.cds1.asInt(fXdtl), 6);

  // Single-label mode never writes through the groups.
  f.singleLabel = true;
  f.RG_DXD.setItemIndex(1);
  EXPECT_EQ(f.cds1.asInt(fXdtl), 6);
  f.cb_cntx.setChecked(false);
  EXPECT_TRUE(f.BCN.enabled());
}

}  // namespace
