// Exports of the file list and batch dialog.
#include "batch_tools/TFlistfile.h"
#include "frame/export.h"
#include "frame/result.h"
#include "landtool/batch_tools.h"

namespace bt = land::batch_tools;
using land::frame::arg;
using land::frame::guard;
using land::frame::put;

namespace {

// Shows the dialog over path and writes the outputs both exports share.
bt::TFlistfile &showListfile(const std::string &path, bool resetFlags, int *flags, int *copies, int *kind,
                             int *printMode, int *saveMode) {
  // Must be read before ensureListfileForm, which creates the form and would make the test false
  // each time.
  bool created = bt::listfileForm() == nullptr;
  bt::TFlistfile &f = bt::ensureListfileForm();
  if (created) {
    f.RGLoaihs.setEnabled(false);
    // The flags are cleared only together with the creation, so later calls start from the flags
    // the last showing left.
    if (resetFlags) f.updateFlags = 0;
  }
  f.applyPath(path);
  f.showModal();
  // The outputs are written whatever button closed the dialog. The host has to look at
  // dialogResult to tell OK from Cancel.
  put(flags, f.updateFlags);
  put(copies, f.SpinSobanin.value());
  put(kind, f.RGLoaihs.itemIndex());
  put(printMode, f.RGKieuin.itemIndex());
  put(saveMode, f.RGsave.itemIndex());
  return f;
}

}  // namespace

LAND_BEGIN_DECLS

LANDAPI int LANDCALL ShowFormListfile(int *flags, int *copies, int *kind, int *printMode, int *saveMode,
                                      const char *path) {
  std::string p = arg(path);
  return guard(0, [&] { return showListfile(p, true, flags, copies, kind, printMode, saveMode).dialogResult; });
}

LANDAPI int LANDCALL ShowFormXulynhieufile1(int *flags, int *copies, int *kind, int *printMode, int *saveMode,
                                            int *job, int *printScale, int *allowParcel, int *allowLine,
                                            int *allowCoordinate, const char *path) {
  // The path becomes a string of its own before the dialog runs, and the lambda uses that string.
  std::string p = arg(path);
  return guard(0, [&] {
    bt::TFlistfile &f = showListfile(p, false, flags, copies, kind, printMode, saveMode);
    put(job, f.RGCacchucnang.itemIndex());
    // Here the number is already parsed: text in Etylein that is no whole number reaches the host
    // as 500.
    put(printScale, f.printScale());
    put(allowParcel, f.cbQlthua.checked() ? 1 : 0);
    put(allowLine, f.cbQlline.checked() ? 1 : 0);
    put(allowCoordinate, f.cbQltoado.checked() ? 1 : 0);
    return f.dialogResult;
  });
}

LANDAPI const char *LANDCALL ResultListfile(void) {
  // The names come from the selection as it stands now, not from a list saved when the dialog
  // closed. Without a form the result is empty.
  return guard(land::frame::fileListResult({}), [] {
    bt::TFlistfile *f = bt::listfileForm();
    return land::frame::fileListResult(f ? f->selectedNames() : std::string());
  });
}

LANDAPI const char *LANDCALL Travetentungfile(int next) {
  const char *empty = land::frame::fileListResult({});
  return guard(empty, [&] {
    bt::TFlistfile *f = bt::listfileForm();
    // 0 restarts at the first selected file and any other value goes on from the cursor. A host
    // loop therefore passes 0 once, then nonzero until an empty name comes back.
    return f ? land::frame::fileListResult(f->nextSelected(next == 0)) : empty;
  });
}

LANDAPI const char *LANDCALL xlNfile_tenhamkhac(int i) {
  return guard(land::frame::emptyResult(), [&] {
    bt::TFlistfile *f = bt::listfileForm();
    // An index outside the lines gives an empty string, which looks the same as a blank line or an
    // absent form.
    return f ? land::frame::result(f->commandLine(i)) : land::frame::emptyResult();
  });
}

LAND_END_DECLS
