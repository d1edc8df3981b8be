// The form registry: every family keeps its form (and with it its tables) in
// one library-wide FormRef. FreeFormBd1 releases the forms slot by slot in a
// fixed order, emptying the listed tables of each first; forms that were never
// created are skipped.
#pragma once

#include <functional>
#include <memory>

namespace land::frame {

// Release order of landreg's forms.
enum class Slot : int {
  KhungHSA = 1, ltla38, noidung38, loaird, solieu, qlThua, QlThuaB1, QlDiem, QlPoint, QlLine,
  tbloi, QlThua2, bgbieu, symbol, Hatch, File, AcadToMF, abt, thaythechuoi, Khungbd, QlThuaA2,
  QlThuaBNho, qlcaodo1, tdgh, Addfiletext,
  Unreleased = 1000,  // forms that live until the library is unloaded
};

// Registers a release action under (slot, order within the slot); returns an
// id for unregisterRelease.
int registerRelease(Slot slot, int order, std::function<void()> release);
void unregisterRelease(int id);
// Runs every registered release action in slot order (FreeFormBd1).
void releaseAllForms();

// A library-wide form reference. get() is null until ensure() creates the
// form; release() empties the form's tables (beforeRelease) and destroys it.
// Keep it as an ordinary static: its destructor releases the form when the
// library is unloaded, so nothing is left behind.
template <class T>
class FormRef {
 public:
  explicit FormRef(Slot slot, int order = 0, std::function<void(T &)> beforeRelease = {})
      : beforeRelease_(std::move(beforeRelease)) {
    if (slot != Slot::Unreleased) id_ = registerRelease(slot, order, [this] { release(); });
  }
  ~FormRef() {
    if (id_) unregisterRelease(id_);
    release();
  }
  FormRef(const FormRef &) = delete;
  FormRef &operator=(const FormRef &) = delete;

  T *get() const { return form_.get(); }
  T &ensure() {
    if (!form_) form_ = std::make_unique<T>();
    return *form_;
  }
  // Replaces the form with a fresh one (for CreateForm exports that start over).
  T &recreate() {
    release();
    return ensure();
  }
  void release() {
    if (!form_) return;
    if (beforeRelease_) beforeRelease_(*form_);
    form_.reset();
  }
  explicit operator bool() const { return form_ != nullptr; }
  T *operator->() const { return form_.get(); }

 private:
  std::unique_ptr<T> form_;
  std::function<void(T &)> beforeRelease_;
  int id_ = 0;
};

}  // namespace land::frame
