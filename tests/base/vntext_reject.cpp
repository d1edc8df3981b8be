// Must not compile: VN3 has no capital letters with tone marks.
#include "base/vntext.h"

std::string_view lacking() { return TV3("Ấp Bắc"); }
