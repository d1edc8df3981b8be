// Laying a sheet out for print: the sizes a spreadsheet program gives texts,
// columns and rows at 100%, and from them rows tall enough for their wrapped
// texts, columns wide enough for their numbers, the scale that fits the print
// area to the page width, and page breaks between rows.
//
// Sizes are in points. Column widths count characters of the workbook's
// default font (7-pixel digits at 96 pixels an inch, 5 pixels of padding),
// as Excel lays them out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sheet/workbook.h"

namespace land::sheet {

// Whose glyph widths a text is measured with: the font the cell names (the
// TCVN3 letters of ".VnTime", the capitals of ".VnTimeH"), the substitute a
// machine without that font draws in (the Windows-1252 characters of the
// bytes), or for each character the wider of the two.
enum class Metrics { Named, Substitute, Widest };

double textPoints(std::string_view bytes, std::string_view font, double size, bool bold, Metrics m);

// The text a cell shows: its text, or its number in the cell's format
// ("0.0" and other fixed formats, else the general form).
std::string shownText(const Cell &cell, const Style &style);

// The whole width of a column as the programs print it (the widest of
// them), and the room it leaves a text (the narrowest).
double columnPoints(const Workbook &wb, int col);
double columnRoom(const Workbook &wb, int col);
// The column width (in characters) whose room holds a text of that width.
double widthForRoom(double points);

// A row's height: the stored one, else one line of its largest font.
double rowPoints(const Workbook &wb, int row);
// The height that holds the given number of lines of a font size.
double linesHeight(int lines, double size);
// How many lines a text wrapped at the given room takes (words kept whole
// unless one alone is wider than the room).
int wrappedLines(std::string_view bytes, double room, std::string_view font, double size, bool bold);

// Widens each column of the block whose room is too narrow for one of its
// numbers shown in bold, in the widest metrics.
void widenForNumbers(Workbook &wb, const Area &a);
// Widens each column of the block too narrow for one of its texts that
// neither wraps nor is merged, in its own font and the given metrics.
void widenForTexts(Workbook &wb, const Area &a, Metrics m);
// Gives each of the rows the height of its tallest cell: one line of its
// font, or the lines its wrapped text takes (widest metrics) in its column or
// merged block. A block merged over several rows shares what it needs more
// among them.
void fitRowHeights(Workbook &wb, int row1, int row2);

// The printable size of a page of the setup (A4 when the paper is not set).
double pageWidth(const PageSetup &p);
double pageHeight(const PageSetup &p);
// The scale in percent, at most 100, that fits the width of p's print area
// (the cells in use when it has none) to the page.
int widthScale(const Workbook &wb, const PageSetup &p);
// The rows that start a new page when the print area prints at p.scale, the
// title rows repeated on every page after the first. Rows keepFrom to the
// end of the print area stay on one page with the `lead` rows before them.
std::vector<int> pageBreaks(const Workbook &wb, const PageSetup &p, int keepFrom, int lead);
// The largest scale from p.scale down to `least` percent that prints on the
// fewest pages, the pages broken as pageBreaks() breaks them.
int fewestPagesScale(const Workbook &wb, PageSetup p, int keepFrom, int lead, int least);

}  // namespace land::sheet
