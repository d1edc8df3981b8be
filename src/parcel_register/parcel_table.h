// The parcel table (one record per parcel label) and the sheet area table:
// their fields and indexes, the management number rule, the record line, and
// the location, address and name texts composed from a record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "table/table.h"

namespace land::parcel_register {

// Field numbers of the parcel table, in field order (and record line order).
enum ParcelField : int {
  fAcad = 0, fSoql, fSotam, fTs, fSoct, fDt, fLrd, fLkt, fHolot, fTen, fSn, fDg, fTo, fKp, fDc, fGc,
  fKt, fHsoct, fHdt, fHlrd, fHsdl, fDtsd, fXdtl, fChon,
  kParcelFieldCount
};
// Number of fields of a parcel record line (every field but chon).
inline constexpr int kLineFieldCount = 23;

// Field numbers of the sheet area table.
enum SheetField : int { fToso = 0, fDtBao, fDtCong, fHieu, fTyle };

// The management number counter after the register is created; the first
// automatic number is one above it.
inline constexpr int kCounterStart = 10000001;

// Defines the fields of an empty parcel table and adds its twelve indexes in
// their order, leaving "IDtothua" current.
void defineParcelTable(table::Table &t);
// Adds the indexes a loaded parcel file must have (all but IDhoten and
// IDtosotam) where missing, and makes IDtothua current.
void ensureParcelIndexes(table::Table &t);
// Defines the fields of the sheet area table with its index IDtoso, current.
void defineSheetTable(table::Table &t);

// The management number of sheet ts and official number soct: ts*10000+soct,
// negative for auxiliary labels (soct < 0); without a sheet or a parcel number
// the counter is advanced and its new value is the number. Computed in 64
// bits: large sheet or parcel numbers give numbers that do not fit soql
// (soqlFits), and a counter at the top of the range stays there and gives
// the number above it.
int64_t managementNumber(int ts, int soct, int &counter);
// Whether a management number fits the 32-bit soql field.
bool soqlFits(int64_t n);
// The platform's conversion error for a text that is not a valid integer,
// the register's message for a bad number.
std::string notAnInteger(std::string_view text);
// That message for a management number that does not fit soql.
std::string soqlTooLarge(int64_t n);

// How the change marker is written in an output record line.
enum class KtStyle {
  OneZero,   // "1" when kt > 0, else "0" (LayDATA, the dialog's result line)
  ZeroEmpty  // "0" when kt > 0, else empty (LayDlThua, the update walk)
};
// The record line of the current record: 23 fields, each followed by TAB.
std::string recordLine(const table::Table &t, KtStyle kt);

// The owner's full name: holot + " " + ten when both are non-empty, else
// whichever is.
std::string fullName(std::string_view holot, std::string_view ten);
// The location text of a parcel from its house number, street, hamlet,
// commune and land type.
std::string locationText(std::string_view sn, std::string_view dg, std::string_view to,
                         std::string_view kp, std::string_view lrd);
// The owner's address: dc as stored, unless it is blank or "nt"/"NT" (the
// same as the location), then the location of residential land; empty without
// an owner name.
std::string addressText(std::string_view holot, std::string_view ten, std::string_view dc,
                        std::string_view sn, std::string_view dg, std::string_view to,
                        std::string_view kp, std::string_view lrd);
// The same three texts from the current record of a parcel table ("" when the
// view is empty).
std::string fullNameOf(const table::Table &t);
std::string locationOf(const table::Table &t);
std::string addressOf(const table::Table &t);

}  // namespace land::parcel_register
