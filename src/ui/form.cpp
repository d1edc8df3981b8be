// Forms, the control base, the focus model and modal show.
#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "ui/act.h"
#include "ui/front_end.h"
#include "ui/layout.h"

namespace land::ui {

namespace detail {

// One counter shared by all forms. While it is not zero, setModalResult only stores its value and
// leaves the closing for later.
int &actDepth() {
  static int depth = 0;
  return depth;
}

namespace {
// A plain bool has no destructor, so it can still be read after the lists themselves have been
// destroyed.
bool g_formListsGone = false;
// The live forms and the modal stack. Forms held by library-wide references
// may be destroyed after these lists while the library unloads; they find
// the lists gone and skip them.
struct FormLists {
  std::vector<Form *> forms, modal;
  ~FormLists() { g_formListsGone = true; }
};
FormLists &formLists() {
  // Built on first use, so a form created during static initialization in another source file
  // finds the lists ready.
  static FormLists lists;
  return lists;
}
}  // namespace

std::vector<Form *> &modalStack() { return formLists().modal; }
std::vector<Form *> &formList() { return formLists().forms; }
bool formListsGone() { return g_formListsGone; }

// Carries out a close that was put off while a user action was running. Setting the stored result
// a second time makes setModalResult run the close handlers, provided the depth is back to zero.
// Only the top form is looked at.
void processModalCloses() {
  auto &stack = modalStack();
  if (stack.empty()) return;
  Form *f = stack.back();
  if (f->modal() && f->modalResult() != mrNone) f->setModalResult(f->modalResult());
}

FrontEnd *&frontEndSlot() {
  static FrontEnd *fe = nullptr;
  return fe;
}

std::string &appTitle() {
  static std::string t;
  return t;
}

void showException(const std::exception &e) { messageBox(e.what(), appTitle(), MB_OK); }

std::string toText(int v) {
  // The longest 32-bit value, "-2147483648", takes 11 characters. to_chars writes no terminating
  // zero, so the string is cut at r.ptr.
  char buf[16];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// Reads the number out of a form such as "Cells[12]". For the name "Cells" the text needs at least
// 5 + 3 characters, the shortest being "Cells[3]"; that also guarantees that rest is long enough
// for front, back and the size - 2 below. Other shapes give no value.
std::optional<int> indexed(std::string_view prop, std::string_view name) {
  if (prop.size() < name.size() + 3 || !sameText(prop.substr(0, name.size()), name)) return std::nullopt;
  std::string_view rest = prop.substr(name.size());
  if (rest.front() != '[' || rest.back() != ']') return std::nullopt;
  return parseInt(rest.substr(1, rest.size() - 2));
}

}  // namespace detail

using detail::is;
using detail::toText;

FrontEnd *frontEnd() { return detail::frontEndSlot(); }
void setFrontEnd(FrontEnd *fe) { detail::frontEndSlot() = fe; }

void setApplicationTitle(std::string_view title) { detail::appTitle() = std::string(title); }
const std::string &applicationTitle() { return detail::appTitle(); }

const std::vector<Form *> &liveForms() { return detail::formList(); }
const std::vector<Form *> &modalForms() { return detail::modalStack(); }

// The first visible form of the class in creation order wins. If none is visible, the loop ends
// with the one created last.
Form *findForm(std::string_view className) {
  Form *newest = nullptr;
  for (Form *f : detail::formList()) {
    if (!sameText(f->className(), className)) continue;
    if (f->visible()) return f;
    newest = f;
  }
  return newest;
}

// ---------------------------------------------------------------- Component

Component::Component(Form &form, std::string_view name) : form_(form), name_(name) {
  // The form keeps a bare pointer in creation order. That order decides which component find
  // returns for a repeated name, which default button is used, and where controls without a tab
  // order come in the Tab sequence.
  form_.components_.push_back(this);
}

Component::~Component() {
  auto &v = form_.components_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

std::optional<std::string> Component::get(std::string_view prop) const {
  if (is(prop, "Name")) return name_;
  if (is(prop, "ClassName")) return std::string(className());
  if (is(prop, "Tag")) return toText(tag);
  return std::nullopt;
}

bool Component::set(std::string_view, std::string_view) { return false; }
bool Component::act(std::string_view, std::string_view) { return false; }

// ---------------------------------------------------------------- Control

Control::Control(Form &form, std::string_view name) : Component(form, name), font_(form.font) {}

// Removes the pointers to this control that others hold: the form's active control and the parent
// link of its children. A child that outlives it would otherwise walk into freed memory in
// effectivelyVisible.
Control::~Control() {
  Form &f = form();
  if (f.active_ == this) f.active_ = nullptr;
  for (Component *c : f.components_)
    if (auto *ctl = dynamic_cast<Control *>(c); ctl && ctl->parent_ == this) ctl->parent_ = nullptr;
}

void Control::setEnabled(bool on) {
  enabled_ = on;
  stateChanged();
}

void Control::setVisible(bool on) {
  visible_ = on;
  stateChanged();
}

// A control may have its own flag set and still be out of sight because a parent is hidden. The
// form's own visibility is not part of this answer.
bool Control::effectivelyVisible() const {
  for (const Control *c = this; c; c = c->parent_)
    if (!c->visible_) return false;
  return true;
}

bool Control::effectivelyEnabled() const {
  for (const Control *c = this; c; c = c->parent_)
    if (!c->enabled_) return false;
  return true;
}

// Replaces the name and the size only; bold stays as it was.
void Control::setFont(std::string_view name, int size) {
  font_.name = std::string(name);
  font_.size = size;
}

bool Control::setFocus() {
  Form &f = form();
  // On a hidden form the control is only remembered, with no checks and no onEnter. focusOnShow
  // checks it when the form is shown.
  if (!f.visible_) {
    ++f.focusGeneration_;
    f.active_ = this;
    return true;
  }
  if (!canFocus() || !effectivelyVisible() || !effectivelyEnabled()) return false;
  return f.moveFocus(this);
}

// active_ alone is not enough, since it keeps its value on a hidden form to say where the focus
// should go next.
bool Control::focused() const {
  const Form &f = form();
  return f.visible_ && f.hasFocus_ && f.active_ == this;
}

// Runs the handler without asking whether the control is visible or enabled; userClick makes those
// checks for a user's click.
void Control::click() {
  detail::DispatchScope scope;
  if (onClick) onClick();
}

bool Control::userCanAct() const { return form().userCanReach() && effectivelyVisible() && effectivelyEnabled(); }

bool Control::userFocus() {
  if (!userCanAct() || !canFocus()) return false;
  return detail::userAct([&] { return setFocus(); });
}

bool Control::userClick() {
  if (!userCanAct()) return false;
  return detail::userAct([&] {
    // Focus moves before the click, so the onExit of the control being left runs first. If that
    // handler keeps the focus, the click is dropped. Controls that cannot take focus are clicked
    // without moving it.
    if (canFocus() && !setFocus()) return false;
    click();
    return true;
  });
}

bool Control::userDblClick() {
  if (!userCanAct()) return false;
  return detail::userAct([&] {
    if (canFocus() && !setFocus()) return false;
    if (onDblClick) onDblClick();
    return true;
  });
}

bool Control::userText(std::string_view) { return false; }

namespace {

// The platform's text of a shortcut ("Ctrl+Q", "Shift+F5").
std::string shortcutText(int key, ShiftState shift) {
  std::string name;
  if (key >= 'A' && key <= 'Z') name = std::string(1, static_cast<char>(key));
  else if (key >= '0' && key <= '9') name = std::string(1, static_cast<char>(key));
  else if (key >= VK_F1 && key <= VK_F12) name = "F" + toText(key - VK_F1 + 1);
  else if (key == VK_DELETE) name = "Del";
  else if (key == VK_INSERT) name = "Ins";
  else if (key == VK_RETURN) name = "Enter";
  else if (key == VK_ESCAPE) name = "Esc";
  else return {};
  // The modifiers come in a fixed order, Shift, Ctrl, Alt, and the result is compared as text.
  // Shift with F5 gives "Shift+F5"; a menu item must spell a combined shortcut in this same order
  // to be found.
  std::string r;
  if (shift & ssShift) r += "Shift+";
  if (shift & ssCtrl) r += "Ctrl+";
  if (shift & ssAlt) r += "Alt+";
  return r + name;
}

// A disabled or hidden menu anywhere above the item blocks its shortcut too.
bool menuItemReachable(const MenuItem &m) {
  for (const MenuItem *p = &m; p; p = p->parent())
    if (!p->enabled || !p->visible) return false;
  return true;
}

// The character a key types, 0 for none.
char keyChar(int key, ShiftState shift) {
  if (shift & (ssCtrl | ssAlt)) return 0;
  if (key == VK_RETURN) return '\r';
  if (key == VK_ESCAPE) return 27;
  if (key == VK_BACK) return 8;
  if (key == VK_SPACE) return ' ';
  if (key >= '0' && key <= '9') return static_cast<char>(key);
  // Letter key codes equal the capital letters, so 65 is "A" with Shift and 65 + 32 = 97, "a",
  // without it.
  if (key >= 'A' && key <= 'Z') return static_cast<char>((shift & ssShift) ? key : key + 32);
  return 0;
}

}  // namespace

namespace {

// An edit or an editable combo box that a key moved the focus into (Tab, or
// the Enter a handler turns into a move) has its whole text selected, so
// that typing replaces it; a click leaves the caret where it was clicked.
void selectOnEntry(Control *c) {
  if (auto *e = dynamic_cast<Edit *>(c)) e->selectAll();
  else if (auto *b = dynamic_cast<ComboBox *>(c); b && b->style != ComboStyle::DropDownList) b->selectAll();
}

}  // namespace

bool Control::userKey(int key, ShiftState shift, bool *passed) {
  if (passed) *passed = false;
  if (!userCanAct()) return false;
  Form &owner = form();
  bool done = detail::userAct([&] { return keyPressed(key, shift, passed); });
  // A form outlives the keys its window or the handler sends it.
  if (done && owner.hasFocus_ && owner.active_ && owner.active_ != this) selectOnEntry(owner.active_);
  return done;
}

bool Control::keyPressed(int key, ShiftState shift, bool *passed) {
  if (canFocus() && !focused() && !setFocus()) return false;
  Form &f = form();
  // Menu shortcuts first.
  if (std::string sc = shortcutText(key, shift); !sc.empty()) {
    for (Component *c : f.components())
      if (auto *m = dynamic_cast<MenuItem *>(c); m && !m->shortCut.empty() && sameText(m->shortCut, sc) &&
                                                 menuItemReachable(*m)) {
        m->click();
        return true;
      }
  }
  // Dialog keys: Tab moves the focus; Enter and Escape go to the focused
  // button, else the default or cancel button.
  if (key == VK_TAB && !(shift & (ssCtrl | ssAlt))) {
    f.focusNext((shift & ssShift) != 0);
    return true;
  }
  if ((key == VK_RETURN ? !wantsReturn() : key == VK_ESCAPE && !wantsEscape()) && shift == ssNone) {
    Button *b = dynamic_cast<Button *>(this);
    if (!b || key == VK_ESCAPE) b = key == VK_RETURN ? f.defaultButton() : f.escapeButton();
    if (b && b->effectivelyVisible() && b->effectivelyEnabled()) {
      b->click();
      return true;
    }
  }
  if (f.keyPreview && f.onKeyDown) {
    f.onKeyDown(key, shift);
    if (key == 0) return true;
  }
  if (onKeyDown) onKeyDown(key, shift);
  if (key == 0) return true;
  if (char ch = keyChar(key, shift)) {
    if (onKeyPress) onKeyPress(ch);
    if (ch == 0) return true;
  }
  if (passed) *passed = true;
  keyDefault(key, shift);
  return true;
}

void Control::keyDefault(int, ShiftState) {}

std::optional<std::string> Control::get(std::string_view prop) const {
  // Enabled and Visible report the control's own flags; Showing also takes in its parents and the
  // form.
  if (is(prop, "Enabled")) return toText(enabled_);
  if (is(prop, "Visible")) return toText(visible_);
  if (is(prop, "Showing")) return toText(form().visible() && effectivelyVisible());
  if (is(prop, "Focused")) return toText(focused());
  if (is(prop, "Font.Name")) return font_.name;
  if (is(prop, "Font.Size")) return toText(font_.size);
  if (is(prop, "Font.Bold")) return toText(font_.bold);
  if (is(prop, "Hint")) return hint;
  return Component::get(prop);
}

bool Control::set(std::string_view prop, std::string_view value) {
  if (is(prop, "Focused")) {
    auto b = parseBool(value);
    // Focus can be asked for but not taken away: a false or unreadable value is refused.
    return b && *b && userFocus();
  }
  if (is(prop, "Text")) return userText(value);
  return Component::set(prop, value);
}

bool Control::act(std::string_view action, std::string_view arg) {
  if (is(action, "click")) return userClick();
  if (is(action, "dblclick")) return userDblClick();
  if (is(action, "focus")) return userFocus();
  if (is(action, "enter")) return userKey(VK_RETURN);
  if (is(action, "escape")) return userKey(VK_ESCAPE);
  if (is(action, "tab")) return userKey(VK_TAB);
  if (is(action, "key")) {
    // key <code> [shift|ctrl|alt]...
    std::string_view a = arg;
    size_t sp = a.find(' ');
    // For "65 shift ctrl" the first space is at 2, so the code is 65 and the loop reads the two
    // words after it. Without a space substr takes the whole argument and the loop is skipped.
    auto code = parseInt(a.substr(0, sp));
    if (!code) return false;
    ShiftState sh = ssNone;
    while (sp != std::string_view::npos) {
      a = a.substr(sp + 1);
      sp = a.find(' ');
      std::string_view w = a.substr(0, sp);
      if (is(w, "shift")) sh |= ssShift;
      else if (is(w, "ctrl")) sh |= ssCtrl;
      else if (is(w, "alt")) sh |= ssAlt;
      else if (!w.empty()) return false;
    }
    return userKey(*code, sh);
  }
  if (is(action, "type")) return userText(arg);
  return Component::act(action, arg);
}

// ---------------------------------------------------------------- Form

Form::Form(std::string_view className, std::string_view caption) : className_(className), caption_(caption) {
  detail::formList().push_back(this);
}

Form::~Form() {
  // While the library unloads the form lists may be gone already.
  if (detail::formListsGone()) {
    // Only the component list is emptied here; the front end is not told either.
    components_.clear();
    return;
  }
  if (FrontEnd *fe = frontEnd()) fe->hidden(*this);
  auto &forms = detail::formList();
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
  auto &stack = detail::modalStack();
  stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
  // Members are gone by now; forget them.
  components_.clear();
}

bool Form::userCanReach() const {
  if (!visible_) return false;
  const auto &stack = detail::modalStack();
  // A modal form disables the forms below it; windows shown without waiting
  // (a splash) stay reachable.
  return stack.empty() || stack.back() == this || !modal_;
}

// Returns whether the focus ended on the wanted control. Handlers run in the middle of the move
// and may move the focus themselves, so each request takes a new generation number to notice that.
bool Form::moveFocus(Control *to) {
  // The number goes up even when the focus is already there, and that lets onExit hold the focus.
  // Say the move from A to B takes number 8 and A's onExit calls A.setFocus(): active_ is still A,
  // so that call returns at once, but the number is now 9 and the move to B is given up.
  unsigned gen = ++focusGeneration_;
  if (hasFocus_ && active_ == to) return true;
  Control *old = hasFocus_ ? active_ : nullptr;
  if (old && old->onExit) {
    old->onExit();
    if (focusGeneration_ != gen) return hasFocus_ && active_ == to;
  }
  active_ = to;
  hasFocus_ = to != nullptr;
  if (to && to->onEnter) to->onEnter();
  // onEnter may have sent the focus elsewhere, so the outcome is read again and not assumed.
  return hasFocus_ && active_ == to;
}

namespace {

std::vector<std::string> layoutTabOrder(const std::string &formClass) {
  const layout::FormLayout *l = layout::findLayout(formClass);
  return l ? layout::tabOrderNames(l->root) : std::vector<std::string>{};
}

long rankIn(const std::vector<std::string> &order, std::string_view name) {
  for (size_t i = 0; i < order.size(); ++i)
    if (sameText(order[i], name)) return static_cast<long>(i);
  return -1;
}

}  // namespace

int Form::layoutRank(std::string_view name) const {
  return static_cast<int>(rankIn(layoutTabOrder(className_), name));
}

std::vector<Control *> Form::tabOrderControls() const {
  std::vector<std::string> order = layoutTabOrder(className_);
  std::vector<std::pair<long, Control *>> v;
  long n = 0;
  for (Component *c : components_) {
    auto *ctl = dynamic_cast<Control *>(c);
    ++n;
    if (!ctl || !ctl->canFocus() || !ctl->tabStop || !ctl->effectivelyVisible() || !ctl->effectivelyEnabled()) continue;
    long rank = rankIn(order, ctl->name());
    if (rank < 0) rank = ctl->tabOrder >= 0 ? 500000 + ctl->tabOrder : 1000000 + n;
    v.emplace_back(rank, ctl);
  }
  std::stable_sort(v.begin(), v.end(), [](auto &a, auto &b) { return a.first < b.first; });
  std::vector<Control *> r;
  for (auto &p : v) r.push_back(p.second);
  return r;
}

bool Form::focusNext(bool backwards) {
  auto order = tabOrderControls();
  if (order.empty()) return false;
  // When nothing has the focus the search is for null, which the list does not contain, so the
  // move starts at the first control, or at the last when going backwards. From either end it
  // wraps round.
  auto it = std::find(order.begin(), order.end(), hasFocus_ ? active_ : nullptr);
  Control *next;
  if (it == order.end()) next = backwards ? order.back() : order.front();
  else if (backwards) next = it == order.begin() ? order.back() : *(it - 1);
  else next = (it + 1 == order.end()) ? order.front() : *(it + 1);
  return moveFocus(next);
}

void Form::setActiveControl(Control *c) {
  if (visible_ && c) {
    c->setFocus();
    return;
  }
  // Raising the number makes a focus move still waiting in an onExit handler give way to this
  // choice.
  ++focusGeneration_;
  active_ = c;
}

void Form::focusOnShow() {
  if (hasFocus_) return;
  Control *target = active_;
  if (!target || !target->canFocus() || !target->effectivelyVisible() || !target->effectivelyEnabled()) {
    // The form's first control as made (its first tab stop of old): the
    // layout orders the Tab key, not where a form opens. Tool bars and
    // navigators, tab stops for the keys alone, are passed over.
    target = nullptr;
    for (Component *c : components_)
      if (auto *k = dynamic_cast<Control *>(c); k && k->canFocus() && k->tabStop && k->effectivelyVisible() &&
                                               k->effectivelyEnabled() && !dynamic_cast<ToolBar *>(k) &&
                                               !dynamic_cast<DBNavigator *>(k)) {
        target = k;
        break;
      }
    if (!target) {
      auto order = tabOrderControls();
      target = order.empty() ? nullptr : order.front();
    }
  }
  active_ = nullptr;
  if (target) moveFocus(target);
}

void Form::beginShow() {
  detail::DispatchScope scope;
  // Set before onShow, so that a setFocus in the handler is a real move with onEnter. Both onShow
  // and the focus handlers may hide the form again, which is why visible_ is tested after each.
  visible_ = true;
  hasFocus_ = false;
  if (onShow) onShow();
  if (!visible_) return;
  focusOnShow();
  if (visible_ && onActivate) onActivate();
}

// Can be called again without effect: the front end and onHide are told only if the form was
// visible. The flags are cleared first, so both see a closed form. active_ is left alone, and the
// next show starts from the control last used.
void Form::endShow() {
  bool was = visible_;
  visible_ = false;
  modal_ = false;
  hasFocus_ = false;
  if (was)
    if (FrontEnd *fe = frontEnd()) fe->hidden(*this);
  if (was && onHide) onHide();
}

int Form::showModal() {
  if (modal_ || visible_) throw std::logic_error("Cannot make a visible window modal");
  auto &stack = detail::modalStack();
  modal_ = true;
  modalResult_ = mrNone;
  stack.push_back(this);
  int savedDepth = detail::actDepth();
  // A modal form is often opened from a click, with the depth at 1 or more. Left so, each
  // setModalResult inside the form would only store its value and the form would not close. The
  // caller's depth is put back on leaving.
  detail::actDepth() = 0;
  struct Restore {
    Form *f;
    int depth;
    // Runs on every way out, including an exception from a handler, so the form does not stay on
    // the modal stack and block those below it.
    ~Restore() {
      auto &s = detail::modalStack();
      s.erase(std::remove(s.begin(), s.end(), f), s.end());
      if (f->modal_) f->endShow();
      detail::actDepth() = depth;
    }
  } restore{this, savedDepth};

  beginShow();
  // onShow or onActivate may already have set a result and ended the form, in which case there is
  // nothing to run.
  if (modal_) {
    // Without a handler a front end, where there is one, shows the form.
    if (!notifyFormShown(className_))
      if (FrontEnd *fe = frontEnd()) fe->runModal(*this);
    runIdle();
  }
  // Still open: closed as by the close box.
  if (modal_) setModalResult(mrCancel);
  // The close was refused: the form ends anyway, cancelled.
  if (modal_) {
    endShow();
    modalResult_ = mrCancel;
  }
  return modalResult_;
}

void Form::show() {
  // A second call while the form is visible does nothing, so onShow is not repeated.
  if (visible_) return;
  beginShow();
  if (visible_ && !hasHandler())
    if (FrontEnd *fe = frontEnd()) fe->shown(*this);
}

// Ends the form without asking onCloseQuery or onClose. A result already set on a modal form is
// kept.
void Form::hide() {
  if (modal_) {
    // Hiding a modal form ends its show, cancelled.
    modalResult_ = modalResult_ ? modalResult_ : mrCancel;
  }
  endShow();
}

// True means the form may close. A veto from onCloseQuery skips onClose, and an exception from
// either counts as a refusal: Abort silently, others after showing their message.
bool Form::runCloseHandlers() {
  try {
    bool can = true;
    if (onCloseQuery) onCloseQuery(can);
    if (!can) return false;
    CloseAction a = CloseAction::Hide;
    if (onClose) onClose(a);
    return a != CloseAction::None;
  } catch (const Abort &) {
    return false;
  } catch (const std::exception &e) {
    detail::showException(e);
    return false;
  }
}

bool Form::close() {
  if (modal_) {
    setModalResult(mrCancel);
    // During a user action the result is only stored, so this returns false although the form may
    // close once the action ends.
    return !modal_;
  }
  if (!visible_) return true;
  if (!runCloseHandlers()) return false;
  endShow();
  return true;
}

// On a modal form outside any user action, a result other than mrNone closes it at once, if the
// handlers agree. In other cases the value is just stored.
void Form::setModalResult(int r) {
  modalResult_ = r;
  if (!modal_ || r == mrNone || detail::actDepth() != 0) return;
  // A close handler may set a result itself. It is then stored without starting a second close,
  // and it is the one showModal returns: mrOk set in onClose replaces the mrCancel that began the
  // close.
  if (closing_) return;
  closing_ = true;
  bool closed = runCloseHandlers();
  closing_ = false;
  if (closed) endShow();
  else modalResult_ = mrNone;
}

void Form::addTable(std::string_view name, table::Table &t) {
  for (auto &p : tables_)
    if (sameText(p.first, name)) {
      // A repeated name points to the new table. Only the address is stored, so the table must
      // live as long as the form may look it up.
      p.second = &t;
      return;
    }
  tables_.emplace_back(std::string(name), &t);
}

table::Table *Form::findTable(std::string_view name) const {
  for (auto &p : tables_)
    if (sameText(p.first, name)) return p.second;
  return nullptr;
}

Component *Form::find(std::string_view name) const {
  for (Component *c : components_)
    if (sameText(c->name(), name)) return c;
  return nullptr;
}

// Returns the first button so marked, whether or not it can be used; userKey checks that before
// clicking.
Button *Form::defaultButton() const {
  for (Component *c : components_)
    if (auto *b = dynamic_cast<Button *>(c); b && b->isDefault) return b;
  return nullptr;
}

Button *Form::cancelButton() const {
  for (Component *c : components_)
    if (auto *b = dynamic_cast<Button *>(c); b && b->cancel) return b;
  return nullptr;
}

Button *Form::escapeButton() const {
  auto usable = [](const Button *b) { return b && b->effectivelyVisible() && b->effectivelyEnabled(); };
  if (Button *b = cancelButton(); usable(b)) return b;
  // "Thoát" in TCVN3.
  for (const char *caption : {"Cancel", "Close", "Tho\xB8t"})
    for (Component *c : components_)
      if (auto *b = dynamic_cast<Button *>(c); usable(b) && sameText(b->caption(), caption)) return b;
  return cancelButton();
}

std::optional<std::string> Form::get(std::string_view prop) const {
  if (is(prop, "Caption")) return caption_;
  if (is(prop, "Visible")) return toText(visible_);
  if (is(prop, "Modal")) return toText(modal_);
  if (is(prop, "ModalResult")) return toText(modalResult_);
  if (is(prop, "ClassName")) return className_;
  if (is(prop, "StayOnTop")) return toText(stayOnTop);
  // Empty while the form has no focus, even if a control is remembered for the next show.
  if (is(prop, "ActiveControl")) return hasFocus_ && active_ ? active_->name() : std::string();
  if (is(prop, "Font.Name")) return font.name;
  if (is(prop, "Font.Size")) return toText(font.size);
  return std::nullopt;
}

bool Form::set(std::string_view, std::string_view) { return false; }

bool Form::act(std::string_view action, std::string_view arg) {
  if (!userCanReach()) return false;
  // True says that the close was attempted, not that the form closed; a handler may have refused
  // it.
  if (is(action, "close")) return detail::userAct([&] {
      close();
      return true;
    });
  if (is(action, "key") || is(action, "enter") || is(action, "escape") || is(action, "tab")) {
    // Keys need a focused control to receive them; without one the action fails.
    Control *c = hasFocus_ ? active_ : nullptr;
    if (!c) return false;
    return c->act(action, arg);
  }
  if (is(action, "shortcut")) {
    for (Component *c : components_)
      if (auto *m = dynamic_cast<MenuItem *>(c); m && !m->shortCut.empty() && sameText(m->shortCut, arg))
        return m->userClick();
    return false;
  }
  return false;
}

}  // namespace land::ui
