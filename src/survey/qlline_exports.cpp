// QlLine_ and Taovung1_ exports: the line store and the region side table,
// reached through the line store's library-wide form.
#include "landreg/survey.h"
#include "survey/common.h"
#include "survey/TFQlLine.h"

using land::frame::arg;
using land::frame::guard;
using land::frame::guardVoid;
using land::frame::result;
using land::frame::put;
using land::survey::qlLineForm;
using land::survey::textExport;
using land::survey::TFQlLine;
using land::survey::vertexCounter;

LAND_BEGIN_DECLS

LANDAPI void LANDCALL QlLine_Khoidong(void) {
  guardVoid([] {
    qlLineForm().emptyStore();
    // The counter is reached by reference and reset in the same call as the store, so a fresh
    // store always begins with the counter at zero.
    vertexCounter() = 0;
  });
}

LANDAPI void LANDCALL QlLine_Xoahet(void) {
  guardVoid([] {
    // The same two steps as in QlLine_Khoidong; a change to how the store is reset has to be made
    // in both.
    qlLineForm().emptyStore();
    vertexCounter() = 0;
  });
}

LANDAPI int LANDCALL QlLine_ShowForm(void) {
  // Closing the dialog and failing to show it both give 2, so the value tells nothing about how it
  // ended.
  return guard(2, [] {
    qlLineForm().showModal();
    return 2;
  });
}

LANDAPI void LANDCALL QlLine_AddLine2p(double x1, double y1, double x2, double y2, const char *handle) {
  guardVoid([&] { qlLineForm().addLine(x1, y1, x2, y2, arg(handle)); });
}

LANDAPI int LANDCALL QlLine_KtCnLine(double x1, double y1, double x2, double y2, const char *handle) {
  return guard(0, [&] { return qlLineForm().updateLine(x1, y1, x2, y2, arg(handle)); });
}

LANDAPI int LANDCALL QlLine_Xoa1Line(const char *handle) {
  // The answer is 0 whether or not the handle belonged to a line.
  return guard(0, [&] {
    qlLineForm().removeLine(arg(handle));
    return 0;
  });
}

LANDAPI int LANDCALL QlLine_GetSize(void) {
  return guard(0, [] { return qlLineForm().CDS_QlLine.recordCount(); });
}

LANDAPI int LANDCALL QlLine_TdToVitri(double x, double y) {
  // -1 comes from snapVertex when it has no vertex to give and from the guard on failure; callers
  // handle both the same way.
  return guard(-1, [&] { return qlLineForm().snapVertex(x, y); });
}

LANDAPI const char *LANDCALL QlLine_VitriToNHand(int vertex) {
  return textExport([&] { return result(qlLineForm().handleList(vertex)); });
}

LANDAPI const char *LANDCALL QlLine_TdToNHand(double x, double y) {
  return textExport([&] {
    TFQlLine &f = qlLineForm();
    int v = f.snapVertex(x, y);
    // -1 means no vertex, so the handle list is not asked and the caller gets empty text.
    return result(v == -1 ? std::string() : f.handleList(v));
  });
}

LANDAPI const char *LANDCALL QlLine_CodeHandToNHand(const char *handle, int end) {
  return textExport([&] {
    // The handles come back through s. If lineEndHandles adds nothing, s is still empty and so is
    // the answer.
    std::string s;
    qlLineForm().lineEndHandles(arg(handle), end != 0, s);
    return result(s);
  });
}

LANDAPI int LANDCALL QlLine_VtCoMayHand(int vertex) {
  return guard(0, [&] { return qlLineForm().linesAt(vertex); });
}

LANDAPI int LANDCALL QlLine_TdCoMayHand(double x, double y) {
  return guard(0, [&] {
    TFQlLine &f = qlLineForm();
    int v = 0;
    // v counts only when vertexAt returns true; without a vertex the answer is 0 lines. This goes
    // through vertexAt, not through snapVertex as QlLine_TdToNHand does.
    return f.vertexAt(x, y, v) ? f.linesAt(v) : 0;
  });
}

LANDAPI const char *LANDCALL QlLine_XYvaHandNext(int next, double *x, double *y) {
  return textExport([&] {
    std::string s;
    // One call gives three results: the position through x and y, and the handles through s.
    qlLineForm().vertexWalk(next != 0, x, y, s);
    return result(s);
  });
}

LANDAPI int LANDCALL QlLine_TimTdCo1Hand(int next, double *x, double *y) {
  return guard(0, [&] { return qlLineForm().nextDangling(next != 0, x, y) ? 1 : 0; });
}

LANDAPI int LANDCALL QlLine_SoTdCo1Hand(void) {
  return guard(0, [] { return qlLineForm().countDangling(); });
}

LANDAPI const char *LANDCALL QlLine_Khukhoangho(int next, int axis, double tolerance, double *x, double *y) {
  return textExport([&] { return result(qlLineForm().nextGapCluster(next != 0, axis, tolerance, x, y)); });
}

LANDAPI void LANDCALL QlLine_SaveFile(const char *lineFile, const char *vertexFile) {
  // Both names go to a single call, because the line table and the vertex table belong together.
  guardVoid([&] { qlLineForm().saveFiles(arg(lineFile), arg(vertexFile)); });
}

LANDAPI void LANDCALL QlLine_LoadFile(const char *lineFile, const char *vertexFile) {
  guardVoid([&] { qlLineForm().loadFiles(arg(lineFile), arg(vertexFile)); });
}

// ---- region sides ----

LANDAPI void LANDCALL Taovung1_set(void) {
  guardVoid([] { qlLineForm().regionStart(); });
}

LANDAPI void LANDCALL Taovung1_Add(const char *handle, int side) {
  guardVoid([&] { qlLineForm().regionAdd(arg(handle), side); });
}

LANDAPI int LANDCALL Taovung1_HandToDem(const char *handle) {
  return guard(-1, [&] { return qlLineForm().regionDem(arg(handle)); });
}

LANDAPI const char *LANDCALL Taovung1_ResultDem0(int *dem) {
  return textExport([&] {
    // -1 is what the caller sees in dem if regionLowest leaves d alone.
    int d = -1;
    std::string h = qlLineForm().regionLowest(d);
    // dem is written only after regionLowest has returned, so a failure in it leaves the caller's
    // variable unchanged.
    put(dem, d);
    return result(h);
  });
}

LAND_END_DECLS
