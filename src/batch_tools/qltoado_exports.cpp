// Qltoado2_, QlToado2_ and Qltoado_add exports: the segment coordinate index.
#include "batch_tools/TFQltoado.h"
#include "batch_tools/qltoado_lists.h"
#include "frame/export.h"
#include "frame/result.h"
#include "landtool/batch_tools.h"

namespace bt = land::batch_tools;
using land::frame::arg;
using land::frame::guard;
using land::frame::guardVoid;
using land::frame::put;

namespace {

// Runs body on the existing form; fallback without one. A failure inside
// drops a half-done record edit before it ends as fallback.
template <class R, class F>
R onForm(R fallback, F &&body) {
  // Search and edit exports go through here, so calling them before Qltoado2_CreateForm or
  // Qltoado2_ShowForm does nothing and returns the fallback. The form is never created on this
  // path.
  return guard(fallback, [&]() -> R {
    bt::TFQltoado *f = bt::qltoadoForm();
    if (!f) return fallback;
    try {
      return body(*f);
    } catch (...) {
      // The edit is cancelled before the rethrow because guard only turns the exception into the
      // fallback; a table left outside Browse would stay so for the next call.
      if (f->cds_qltd2.state() != land::table::State::Browse) f->cds_qltd2.cancel();
      throw;
    }
  });
}

const char *text(const std::string &s) { return s.empty() ? land::frame::emptyResult() : land::frame::result(s); }

// Creates the form on first use; the result lists then get their first capacity.
bt::TFQltoado &ensureForm() {
  // An existing form returns at once, so the reserves run only on the way to creating one. They
  // set capacity, not content: both lists keep their size.
  if (bt::TFQltoado *f = bt::qltoadoForm()) return *f;
  bt::SearchState &st = bt::searchState();
  st.handles.reserve(200);
  st.points.reserve(10);
  return bt::ensureQltoadoForm();
}

}  // namespace

LAND_BEGIN_DECLS

LANDAPI void LANDCALL Qltoado2_CreateForm(int growth) {
  guardVoid([&] {
    bt::TFQltoado &f = ensureForm();
    bt::SearchState &st = bt::searchState();
    // Leaves one empty entry, so high() is 0 rather than -1: QlToado2_TraveHand(0) then passes its
    // range check and yields an empty handle.
    st.handles.resetToOne();
    // Nothing else in the exports empties the points. Searches add to them until this call, so
    // indexes from earlier searches stay valid in between.
    st.points.clear();
    st.layerFilterOn = false;
    st.layers.reset();
    st.growth = growth;
    f.reset();
  });
}

LANDAPI void LANDCALL Qltoado2_add(const char *handle, int x1, int y1, int x2, int y2, int layer, int auxiliary) {
  std::string h = arg(handle);
  onForm(0, [&](bt::TFQltoado &f) {
    // Only the value 1 marks the segment as auxiliary. Any other nonzero number counts as 0,
    // unlike k in Qltoado_add.
    f.addSegment(h, x1, y1, x2, y2, layer, auxiliary == 1);
    return 0;
  });
}

LANDAPI void LANDCALL Qltoado_add(const char *handle, int x, int y, int k) {
  std::string h = arg(handle);
  onForm(0, [&](bt::TFQltoado &f) {
    f.addPoint(h, x, y, k != 0);
    return 0;
  });
}

LANDAPI void LANDCALL Qltoado2_AddIndex(int all) {
  onForm(0, [&](bt::TFQltoado &f) {
    f.addIndexes(all == 1);
    return 0;
  });
}

LANDAPI void LANDCALL Qltoado2_LocLayer(int layer, int on) {
  guardVoid([&] {
    bt::SearchState &st = bt::searchState();
    if (on == 1) {
      st.layerFilterOn = true;
      // Each call with on == 1 adds a layer to those already accepted. The mask keeps the bit
      // inside the 256 of the set, where set() would otherwise throw: 257 selects layer 1.
      st.layers.set(static_cast<size_t>(layer & 0xFF));
    } else {
      // Any value of on but 1 drops the whole filter, not just the given layer, and every layer is
      // accepted again.
      st.layerFilterOn = false;
      st.layers.reset();
    }
  });
}

LANDAPI int LANDCALL Qltoado2_timdtgannhat(int x, int y, int *radius) {
  land::frame::emptyResult();
  return onForm(-1, [&](bt::TFQltoado &f) { return f.nearest(x, y, radius); });
}

LANDAPI int LANDCALL Qltoado2_timDTtrungdiem(int x, int y) {
  land::frame::emptyResult();
  return onForm(-1, [&](bt::TFQltoado &f) { return f.coincident(x, y); });
}

LANDAPI const char *LANDCALL QlToado2_TraveHand(int i) {
  return guard(land::frame::emptyResult(), [&] {
    const bt::HandleList &h = bt::searchState().handles;
    // high() is the last valid index, hence the test with >. On an empty list it is -1, so index 0
    // is refused as well.
    if (i < 0 || i > h.high()) return land::frame::emptyResult();
    return land::frame::result(h.at(i));
  });
}

LANDAPI int LANDCALL QlToado2_TravePoint(int i, int *x, int *y) {
  return guard(-1, [&] {
    const auto &p = bt::searchState().points;
    if (i < 0 || p.empty() || static_cast<size_t>(i) >= p.size()) return -1;
    put(x, p[static_cast<size_t>(i)].first);
    put(y, p[static_cast<size_t>(i)].second);
    // Returns the highest index, not the count: with three points each valid i gives 2, and the
    // host can loop from 0 to that value. On -1 the outputs are left untouched.
    return static_cast<int>(p.size()) - 1;
  });
}

LANDAPI const char *LANDCALL Qltoado2_kiemtradoanthang(int x1, int y1, int x2, int y2) {
  land::frame::emptyResult();
  return onForm(land::frame::emptyResult(), [&](bt::TFQltoado &f) { return text(f.findSegment(x1, y1, x2, y2)); });
}

LANDAPI int LANDCALL Qltoado2_Timdiemconlai(const char *handle, int x, int y, int *ox, int *oy) {
  std::string h = arg(handle);
  return onForm(-1, [&](bt::TFQltoado &f) { return f.otherEnd(h, x, y, ox, oy); });
}

LANDAPI int LANDCALL Qltoado2_Travedoanthang(const char *handle, int *x1, int *y1, int *x2, int *y2) {
  std::string h = arg(handle);
  return onForm(-1, [&](bt::TFQltoado &f) { return f.segmentOf(h, x1, y1, x2, y2); });
}

LANDAPI const char *LANDCALL Qltoado2_TraveHandvaTDtheothutu(int next, int *x1, int *y1, int *x2, int *y2) {
  land::frame::emptyResult();
  return onForm(land::frame::emptyResult(),
                [&](bt::TFQltoado &f) { return text(f.walkOrder(next, x1, y1, x2, y2)); });
}

LANDAPI int LANDCALL Qltoado2_Xoa1Line(const char *handle) {
  std::string h = arg(handle);
  return onForm(0, [&](bt::TFQltoado &f) { return f.deleteByHandle(h); });
}

LANDAPI int LANDCALL Qltoado2_ShowForm(void) {
  // Unlike the search exports this one creates the form when there is none, but it does not reset
  // the search state.
  return guard(0, [] { return ensureForm().showDialog(); });
}

LAND_END_DECLS
