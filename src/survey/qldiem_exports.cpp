// QlDiem_ exports: the point reload reached through its library-wide form.
#include "landreg/survey.h"
#include "survey/common.h"
#include "survey/TFQlDiem.h"

using land::frame::arg;
using land::frame::guard;
using land::frame::guardVoid;
using land::frame::result;
using land::survey::qlDiemForm;
using land::survey::textExport;
using land::survey::TFQlDiem;

LAND_BEGIN_DECLS

LANDAPI int LANDCALL QlDiem_CreateForm(int mode) {
  // The caller gets 0 whether start succeeded or failed.
  return guard(0, [&] {
    qlDiemForm().start(mode);
    return 0;
  });
}

LANDAPI int LANDCALL QlDiem_ShowForm(int buttons) {
  return guard(0, [&] {
    TFQlDiem &f = qlDiemForm();
    // 0 hides both buttons, 1 shows both, and 2 shows BOk alone. Any other value leaves them as an
    // earlier call set them.
    if (buttons >= 0 && buttons <= 2) {
      f.BOk.setVisible(buttons != 0);
      f.BDd.setVisible(buttons == 1);
    }
    f.showModal();
    return f.result;
  });
}

LANDAPI void LANDCALL QlDiem_Baoloi(const char *text) {
  // A void export has no return value, so a failure in here cannot be seen by the caller.
  guardVoid([&] { qlDiemForm().addError(arg(text)); });
}

LANDAPI int LANDCALL QlDiem_Vao1Line(double x, double y, const char *handle) {
  return guard(0, [&] { return qlDiemForm().addLineEnd(x, y, arg(handle)); });
}

LANDAPI const char *LANDCALL QlDiem_Vao1Diem(double x, double y, const char *number, const char *handle, int isNew,
                                             int kind) {
  return textExport([&] {
    // Whatever addPoint does, the caller gets the empty text; the call matters only for what it
    // stores.
    qlDiemForm().addPoint(x, y, arg(number), arg(handle), isNew != 0, kind);
    return land::frame::emptyResult();
  });
}

LANDAPI void LANDCALL QlDiem_VaoCanh1(double length, const char *handle) {
  guardVoid([&] { qlDiemForm().addOldLength(length, arg(handle)); });
}

LANDAPI int LANDCALL QlDiem_VaoCanh2(double length, const char *handle) {
  return guard(0, [&] {
    // Nothing from setNewLength is passed back: the answer is a fixed 0.
    qlDiemForm().setNewLength(length, arg(handle));
    return 0;
  });
}

LANDAPI const char *LANDCALL QlDiem_VaoCanh2new(double length, int write, int next) {
  // Both flags arrive as int, and any nonzero value counts as true.
  return textExport([&] { return result(qlDiemForm().walkNewLength(length, write != 0, next != 0)); });
}

LANDAPI void LANDCALL QlDiem_Vaodiemdh(const char *handle, int number) {
  guardVoid([&] { qlDiemForm().addNumberHandle(arg(handle), number); });
}

LANDAPI int LANDCALL QlDiem_ShToXY(double *x, double *y, const char *number, int isNew) {
  // The fallback here is -1, so a caller must not test for 0 to detect a failed call.
  return guard(-1, [&] { return qlDiemForm().pointPosition(x, y, arg(number), isNew != 0); });
}

LANDAPI const char *LANDCALL QlDiem_ShToHand(const char *number) {
  // The text becomes the returned pointer inside the guarded body, so a failure while converting
  // it also ends as the empty text.
  return textExport([&] { return result(qlDiemForm().pointHandle(arg(number))); });
}

LANDAPI const char *LANDCALL QlDiem_ToadoToHand(double x, double y, int isNew) {
  return textExport([&] { return result(qlDiemForm().handleAt(x, y, isNew != 0)); });
}

LANDAPI int LANDCALL QlDiem_TuX1Y1TimX2Y2(double x, double y, double *x2, double *y2) {
  // 1 means a match was found; 0 stands for no match and for a failed call alike.
  return guard(0, [&] { return qlDiemForm().newFromOld(x, y, x2, y2) ? 1 : 0; });
}

LANDAPI int LANDCALL QlDiem_DinhCoDiem(double *x, double *y, int next) {
  return guard(-1, [&] { return qlDiemForm().vertexWalk(x, y, next != 0); });
}

LANDAPI const char *LANDCALL QlDiem_TimLineChungDiem(double x, double y) {
  return textExport([&] { return result(qlDiemForm().linesAt(x, y)); });
}

LANDAPI const char *LANDCALL QlDiem_Lay2Diem(double *x1, double *y1, double *x2, double *y2, int kind, int next) {
  return textExport([&] {
    land::frame::emptyResult();
    return result(qlDiemForm().nextOfKind(x1, y1, x2, y2, kind, next != 0));
  });
}

LANDAPI double LANDCALL QlDiem_SaisoCanhMax(void) {
  // A failed call also gives 0.0, which the caller cannot tell from a largest error of zero.
  return guard(0.0, [] { return qlDiemForm().largestLengthError(); });
}

LANDAPI int LANDCALL QlDiem_KTralinetrung(int mode, double x1, double y1, double x2, double y2) {
  return guard(0, [&] { return qlDiemForm().repeatedLine(mode, x1, y1, x2, y2); });
}

LANDAPI const char *LANDCALL QlDiem_LayHandDiemdh(int number) {
  return textExport([&] { return result(qlDiemForm().numberHandle(number)); });
}

LANDAPI const char *LANDCALL QlDiem_HandDiemdhNext(int next) {
  // No position is passed in, so the place of the walk has to be kept between calls on the form's
  // side; next only says whether it is zero or not.
  return textExport([&] { return result(qlDiemForm().numberHandleWalk(next != 0)); });
}

LAND_END_DECLS
