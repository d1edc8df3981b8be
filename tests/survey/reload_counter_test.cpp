// The reload form's vertex counter at the top of the integer range: a line
// end that needs a new vertex is refused with the conversion message, as the
// line store refuses it, and nothing is recorded. The counter reaches the
// top only after 2^31 line ends, so the form is driven in this process.
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "survey/TFQlDiem.h"
#include "ui/service/dialogs.h"

namespace land::survey {
namespace {

TEST(ReloadCounter, ANewVertexPastTheIntegerRangeIsRefused) {
  struct Messages {
    static int LANDCALL handle(void *user, int kind, const char *, const char *text, int) {
      if (kind == LANDUI_MESSAGE) static_cast<std::vector<std::string> *>(user)->push_back(text);
      return ui::ID_OK;
    }
  };
  std::vector<std::string> messages;
  ui::setHandler(&Messages::handle, &messages);
  TFQlDiem f;
  f.start(0);
  f.vertexCounter = INT_MAX - 1;
  EXPECT_EQ(f.addLineEnd(0, 0, "L1"), 1);  // the last number there is
  EXPECT_EQ(f.vertexCounter, INT_MAX);
  EXPECT_EQ(f.addLineEnd(10, 0, "L1"), 0);
  EXPECT_EQ(f.vertexCounter, INT_MAX);
  EXPECT_EQ(f.addLineEnd(0, 0, "L2"), 1) << "an existing vertex needs no number";
  EXPECT_EQ(messages, (std::vector<std::string>{"'2147483648' is not a valid integer value"}));
  EXPECT_EQ(f.CDS2.recordCount(), 1);
  EXPECT_EQ(f.cds3.recordCount(), 2);
  EXPECT_EQ(f.CDS2.asInt(TFQlDiem::fVSoql), INT_MAX);
  ui::setHandler(nullptr, nullptr);
}

}  // namespace
}  // namespace land::survey
