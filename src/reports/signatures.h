// Signature block texts of the annexes.
#pragma once

#include <string_view>

namespace land::reports {

struct SignatureTexts {
  std::string_view dates;
  std::string_view titles[4];  // by chairmanKind() of the commune text
  std::string_view notes;
};

// Annex 12b has three signers and the same titles for every commune.
extern const SignatureTexts k13a, k12b, k13b, k14, k15;

}  // namespace land::reports
