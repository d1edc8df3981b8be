// The user's decimal symbol, read from the user's locale settings without
// touching the process locale.
#pragma once

#include <string>

namespace land::frame {

// The decimal symbol of the locale that LC_ALL, LC_NUMERIC or LANG names (the
// first one set); "." when none is set or the locale is unknown.
std::string userDecimalSymbol();

// KtDecimalSeparator: 1 when the symbol is "."; otherwise shows the
// three-line message once and returns 0.
int checkDecimalSeparator();

}  // namespace land::frame
