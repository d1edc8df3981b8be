// Scenario text: tokens, quoted 8-bit strings with escapes, and the escaped
// form in which landhost prints bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace landhost {

// Splits a line into tokens at blanks. A double-quoted part (possibly after a
// prefix such as s:) stays inside its token with its quotes; '#' outside
// quotes at the start of a token ends the line. Throws on an open quote.
std::vector<std::string> tokenize(std::string_view line);

// True when the token is a quoted string.
bool isQuoted(std::string_view token);
// Decodes "..." with the escapes \t \r \n \0 \\ \" and \xHH; throws on bad escapes.
std::string unquote(std::string_view token);

// The bytes as landhost prints them: in double quotes, printable ASCII as is,
// \t \r \n \\ \" and \xHH for every other byte (so it can be pasted back).
std::string quote(std::string_view bytes);

std::optional<long long> toInt(std::string_view s);
std::optional<double> toDouble(std::string_view s);
// Shortest text that reads back as the same double.
std::string doubleText(double v);

}  // namespace landhost
