// Line splitters on shared fixed field arrays. Each splitter has one array per
// library (each shared library its own copy); a split overwrites the previous
// one, so callers read the fields they need right after splitting. Splitting
// works in place and allocates nothing.
#pragma once

#include <string_view>

namespace land::base {

// Separator kinds.
enum SeparatorKind : int { SepSpace = 0, SepTab = 1, SepComma = 2, SepSemicolon = 3 };

inline constexpr int kFieldCount = 51;        // fields 0..50 of the line splitter
inline constexpr int kFieldSize = 255;        // characters kept per field
inline constexpr int kShortFieldCount = 11;   // fields 0..10 of the short splitter
inline constexpr int kShortFieldSize = 15;    // characters kept per short field

// The character of a separator kind: ' ', TAB, ',' or ';' (any other kind: TAB).
char separatorChar(int kind);

// Line splitter. When the first 255 characters of line are blank, returns 0 and
// leaves the fields as they were. Otherwise empties all fields and splits: for
// SepSpace the trimmed and collapsed first 255 characters, for other kinds the
// whole line as given. Each separator ends a field; the text after the last one
// is the last field (empty when the line ends in a separator). Fields are cut
// to 255 characters; fields past 50 are counted, not stored. Returns the
// number of fields (separators + 1).
int splitLine(std::string_view line, int kind);
// Field i of the last splitLine ("" when i is outside 0..50). Valid until the next split.
std::string_view field(int i);
// numberOr(field(i), 0): the number of field i, or 0.
double fieldNumber(int i);
// integerOf(field(i)): the integer of field i, or 0.
int fieldInt(int i);
// int16Of(field(i)): the integer of field i when it fits a 16-bit field, or 0.
int fieldInt16(int i);

// Short line splitter: empties all 11 short fields, removes the first "//" with
// everything after it and the one character before it, removes trailing TABs,
// then trims and collapses the first 255 characters and splits them as
// splitLine does. Fields are cut to 15 characters; fields past 10 are counted,
// not stored. Returns the number of fields (0 for a blank line).
int splitShortLine(std::string_view line, int kind);
// Short field i of the last splitShortLine ("" outside 0..10).
std::string_view shortField(int i);

}  // namespace land::base
