// The numbering check with its report, the reset of the management numbers
// and the negative numbers of auxiliary labels.
#include <string>

#include "base/numtext.h"
#include "base/vntext.h"
#include "parcel_register/TFqlThua.h"
#include "parcel_register/numbering.h"
#include "parcel_register/register_walk.h"

namespace land::parcel_register {

using table::Value;

namespace {

// "\rTờ <sheet> thửa <parcel> <what>"
void addParcelLine(std::string &report, int ts, int soct, std::string_view what) {
  report.push_back('\r');
  report.append(TV3("Tờ "));
  base::appendInt(report, ts);
  report.append(TV3(" thửa "));
  base::appendInt(report, soct);
  report.push_back(' ');
  report.append(what);
}

// Whether a record's management number is the one the rule gives it. A
// record without a sheet or a parcel number carries an automatic number,
// which is right whenever it lies in the automatic range.
bool soqlAgrees(int soql, int ts, int soct) {
  if (ts > 0 && soct != 0) {
    int unused = 0;
    return soql == managementNumber(ts, soct, unused);
  }
  return soql > kCounterStart;
}

}  // namespace

std::string numberingReport(TFqlThua &f) {
  auto &t = f.cds1;
  DetachedGrid detached(f);
  std::string report;

  // Sequence: the positive parcels of each sheet above 0 read 1, 2, 3, ...
  t.setIndexName("IDtothua");
  if (!t.isEmpty() && t.findNearest({Value(1)})) {
    int sheet = 0;
    int64_t expected = 1;  // one above a parcel number of the 32-bit range's top
    for (;;) {
      int ts = t.asInt(fTs), soct = t.asInt(fSoct);
      if (ts != sheet) {
        sheet = ts;
        expected = 1;
      }
      if (soct > 0) {
        if (soct != expected) {
          addParcelLine(report, ts, soct, soct > expected ? TV3("nhảy số") : TV3("trùng số"));
          expected = soct;
        }
        ++expected;
      }
      t.next();
      if (t.eof()) break;
    }
  }

  // Management numbers against the rule.
  if (!t.isEmpty()) {
    t.first();
    while (!t.eof()) {
      int ts = t.asInt(fTs), soct = t.asInt(fSoct);
      if (!soqlAgrees(t.asInt(fSoql), ts, soct)) addParcelLine(report, ts, soct, TV3("sai số quản lý"));
      t.next();
    }
  }

  // Management numbers held by more than one record.
  t.setIndexName("IDsoql");
  if (!t.isEmpty()) {
    t.first();
    int previous = t.asInt(fSoql);
    t.next();
    while (!t.eof()) {
      int soql = t.asInt(fSoql);
      if (soql == previous) {
        report.push_back('\r');
        report.append(TV3("Dữ liệu của bạn còn trùng số quản lý : "));
        base::appendInt(report, soql);
      }
      previous = soql;
      t.next();
    }
    t.first();
  }

  if (!report.empty()) {
    report.push_back('\r');
    report.append(TV3("Nếu có sai số quản lý, phải chạy lại chúc năng đặt lại số quản lý"));
  }
  return report;
}

std::string duplicateParcelMessage(TFqlThua &f) {
  auto &t = f.cds1;
  DetachedGrid detached(f);
  t.setFiltered(false);
  t.setIndexName("IDtothua");
  if (t.isEmpty()) return {};
  t.first();
  int ts = t.asInt(fTs), soct = t.asInt(fSoct);
  for (t.next(); !t.eof(); t.next()) {
    int nts = t.asInt(fTs), nsoct = t.asInt(fSoct);
    if (soct != 0 && nts == ts && nsoct == soct) {
      std::string msg(TV3("Dữ liệu của bạn còn trùng thửa số "));
      base::appendInt(msg, soct);
      msg.append(TV3(" tờ "));
      base::appendInt(msg, ts);
      msg.append(TV3(", không đặt số quản lý được"));
      return msg;
    }
    ts = nts;
    soct = nsoct;
  }
  return {};
}

std::string resetManagementNumbers(TFqlThua &f) {
  auto &t = f.cds1;
  DetachedGrid detached(f);
  t.setFiltered(false);
  t.setIndexName("IDtothua");
  if (t.isEmpty()) return {};
  // Every number must fit before any is set; the automatic ones are drawn on
  // a copy of the counter.
  int counter = f.counter;
  for (t.first(); !t.eof(); t.next()) {
    const int64_t n = managementNumber(t.asInt(fTs), t.asInt(fSoct), counter);
    if (!soqlFits(n)) return soqlTooLarge(n);
  }
  // Neither soql nor kt is part of this order: the walk keeps its place.
  for (t.first(); !t.eof(); t.next()) {
    t.edit();
    t.setInt(fSoql, static_cast<int>(f.nextSoql(t.asInt(fTs), t.asInt(fSoct))));
    t.setInt(fKt, 1);
    t.post();
    f.changesPending = true;
  }
  return {};
}

void auxiliaryNumbers(TFqlThua &f) {
  auto &t = f.cds1;
  DetachedGrid detached(f);
  t.setFilter("sotam<>0");
  t.setFiltered(true);
  t.setIndexName("IDacad");
  // The filter is on sotam and the order on Acad: both stay as the walk
  // changes soct and kt.
  int k = 0;
  if (!t.isEmpty()) {
    for (t.first(); !t.eof(); t.next()) {
      t.edit();
      t.setInt(fSoct, --k);
      t.setInt(fKt, 1);
      t.post();
      f.changesPending = true;
    }
  }
  t.setFiltered(false);
}

}  // namespace land::parcel_register
