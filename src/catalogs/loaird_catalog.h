// Built-in texts of the land type dialog: the VNI catalog of land types and
// building materials, and the HSA land type codes (TCVN3), which the hatch
// dialog offers too.
#pragma once

#include <string_view>
#include <vector>

namespace land::catalogs {

// The built-in catalog, VNI bytes, in the list's sorted order.
const std::vector<std::string_view> &builtinLandTypes();
// The 44 HSA land type codes, TCVN3 bytes, in their stored order.
const std::vector<std::string_view> &hsaLandTypeCodes();

}  // namespace land::catalogs
