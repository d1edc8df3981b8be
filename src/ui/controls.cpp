// Labels, panels, edits, memos, check boxes, radio buttons, buttons and tool buttons.
#include "ui/act.h"

namespace land::ui {

using detail::is;
using detail::toText;

// ---------------------------------------------------------------- Label, Panel

Label::Label(Form &form, std::string_view name, std::string_view caption) : Control(form, name), caption_(caption) {}

std::optional<std::string> Label::get(std::string_view prop) const {
  if (is(prop, "Caption") || is(prop, "Text")) return caption_;
  return Control::get(prop);
}
bool Label::set(std::string_view prop, std::string_view value) {
  // Refused here instead of being passed on to Control::set: a label's text can be read through
  // both names but not written.
  if (is(prop, "Caption") || is(prop, "Text")) return false;
  return Control::set(prop, value);
}

Panel::Panel(Form &form, std::string_view name, std::string_view caption) : Control(form, name), caption_(caption) {}

std::optional<std::string> Panel::get(std::string_view prop) const {
  if (is(prop, "Caption")) return caption_;
  return Control::get(prop);
}
bool Panel::set(std::string_view prop, std::string_view value) {
  if (is(prop, "Text")) return false;
  return Control::set(prop, value);
}

// ---------------------------------------------------------------- Edit

namespace {

// The user types a text into an edit or a memo: it takes the focus, a
// read-only one refuses, and the text is cut to the maximum length.
template <class C>
bool typeInto(C &c, std::string_view text) {
  // Tested before userAct, so a refused text starts no user action and runs no modal closes.
  if (!c.userCanAct()) return false;
  return detail::userAct([&] {
    // The focus is taken before the read-only test, so a read-only control ends up focused
    // although its text stays.
    if (!c.setFocus() || c.readOnly) return false;
    std::string_view t = text;
    // A maximum of 0 means no limit. The length counts bytes: with 5, "abcdefg" becomes "abcde".
    if (c.maxLength > 0 && static_cast<int>(t.size()) > c.maxLength) t = t.substr(0, static_cast<size_t>(c.maxLength));
    c.setText(t);
    return true;
  });
}

}  // namespace

Edit::Edit(Form &form, std::string_view name) : Control(form, name) {}

// The selection mark is dropped even if the text is the same, but onChange runs only on a real
// change. A handler that writes the same text back therefore does not call itself again.
void Edit::setText(std::string_view t) {
  allSelected_ = false;
  if (t == text_) return;
  text_ = std::string(t);
  if (onChange) onChange();
}

bool Edit::userText(std::string_view text) { return typeInto(*this, text); }

std::optional<std::string> Edit::get(std::string_view prop) const {
  if (is(prop, "Text")) return text_;
  if (is(prop, "MaxLength")) return toText(maxLength);
  if (is(prop, "ReadOnly")) return toText(readOnly);
  if (is(prop, "SelectedAll")) return toText(allSelected_);
  return Control::get(prop);
}

bool Edit::set(std::string_view prop, std::string_view value) { return Control::set(prop, value); }

// ---------------------------------------------------------------- MaskEdit

MaskEdit::MaskEdit(Form &form, std::string_view name, std::string_view mask) : Edit(form, name), editMask(mask) {}

// Lays the typed text into the mask, filling open places with blanks. With mask "00/00", "1223"
// gives "12/23", the slash being supplied. "1/23" gives "1 /23": the typed slash does not fit the
// second digit but is the next literal, so that place stays blank and the slash is matched after
// it.
std::string MaskEdit::applyMask(std::string_view typed) const {
  std::string_view mask = editMask;
  // Only the part before the first semicolon shapes the text; the rest of editMask is not used
  // here.
  if (auto semi = mask.find(';'); semi != std::string_view::npos) mask = mask.substr(0, semi);
  if (mask.empty()) return std::string(typed);
  auto fits = [](char m, char c) {
    unsigned char u = static_cast<unsigned char>(c);
    bool digit = c >= '0' && c <= '9';
    // Bytes from 0x80 up count as letters, so characters outside ASCII are accepted in letter
    // places.
    bool alpha = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || u >= 0x80;
    switch (m) {
      case '0': case '9': return digit;
      case '#': return digit || c == '+' || c == '-';
      case 'L': case 'l': return alpha;
      case 'A': case 'a': return alpha || digit;
      default: return true;  // C, c: any character
    }
  };
  // This set has to agree with the cases of fits. A letter missing here would be copied to the
  // output as a literal.
  auto placeholder = [](char m) { return std::string_view("09#LlAaCc").find(m) != std::string_view::npos; };
  std::string out;
  size_t i = 0;
  for (size_t k = 0; k < mask.size(); ++k) {
    char m = mask[k];
    // A backslash makes the next mask character a literal, even one like '0'. At the very end of
    // the mask it stands for itself.
    if (m == '\\' && k + 1 < mask.size()) {
      m = mask[++k];
      out += m;
      if (i < typed.size() && typed[i] == m) ++i;
      continue;
    }
    if (m == '!' || m == '>' || m == '<') continue;
    if (!placeholder(m)) {
      out += m;
      // A literal comes from the mask in any case; the typed text advances only if the user typed
      // it too.
      if (i < typed.size() && typed[i] == m) ++i;
      continue;
    }
    // A typed literal of the mask skips to it; other misfits are dropped.
    while (i < typed.size() && !fits(m, typed[i])) {
      // Looks past the remaining placeholders for the next literal. If the misfit is that literal,
      // it is left for the literal to consume; otherwise it is dropped and the next character is
      // tried.
      size_t lit = k + 1;
      while (lit < mask.size() && placeholder(mask[lit])) ++lit;
      if (lit < mask.size() && mask[lit] == typed[i]) break;
      ++i;
    }
    if (i < typed.size() && fits(m, typed[i])) out += typed[i++];
    else out += ' ';
  }
  // Typed characters left over once the mask is used up are dropped.
  return out;
}

bool MaskEdit::userText(std::string_view text) { return Edit::userText(applyMask(text)); }

// ---------------------------------------------------------------- Memo

Memo::Memo(Form &form, std::string_view name) : Control(form, name) {
  // Changes to the lines are reported through this one hook, so setText and clear need no onChange
  // call of their own. The lambda holds this, so the memo must stay at its address.
  lines_.onChanged = [this] {
    if (onChange) onChange();
  };
}

std::string Memo::text() const {
  std::string r;
  // Every line is closed by a line break, the last one too: "a" and "b" give "a\r\nb\r\n".
  for (const std::string &l : lines_) r += l + "\r\n";
  return r;
}

void Memo::setText(std::string_view t) { lines_.setText(t); }
void Memo::clear() { lines_.clear(); }

bool Memo::userText(std::string_view text) { return typeInto(*this, text); }

std::optional<std::string> Memo::get(std::string_view prop) const {
  if (is(prop, "Text")) return text();
  if (is(prop, "Lines") || is(prop, "Items")) return lines_.text();
  if (is(prop, "Count")) return toText(lines_.count());
  if (is(prop, "ReadOnly")) return toText(readOnly);
  if (auto i = detail::indexed(prop, "Lines")) {
    if (*i < 0 || *i >= lines_.count()) return std::nullopt;
    return lines_[*i];
  }
  return Control::get(prop);
}

bool Memo::set(std::string_view prop, std::string_view value) {
  // Setting the lines counts as typing, so it is subject to the same focus, read-only and length
  // rules as userText.
  if (is(prop, "Lines") || is(prop, "Items")) return userText(value);
  return Control::set(prop, value);
}

// ---------------------------------------------------------------- CheckBox

CheckBox::CheckBox(Form &form, std::string_view name, std::string_view caption) : Control(form, name), caption_(caption) {}

void CheckBox::setChecked(bool on) {
  if (on == checked_) return;
  // The new state is stored before onClick runs, so the handler reads the new value. Setting the
  // present state again runs nothing.
  checked_ = on;
  detail::DispatchScope scope;
  if (onClick) onClick();
}

void CheckBox::click() { setChecked(!checked_); }

std::optional<std::string> CheckBox::get(std::string_view prop) const {
  if (is(prop, "Checked")) return toText(checked_);
  if (is(prop, "Caption")) return caption_;
  return Control::get(prop);
}

bool CheckBox::set(std::string_view prop, std::string_view value) {
  if (is(prop, "Checked")) {
    auto b = parseBool(value);
    if (!b) return false;
    // A click would toggle the box away from the wanted state, so none is made; the result only
    // tells whether the user could have acted.
    if (*b == checked_) return userCanAct();
    // The state is compared again because the click handler may have switched the box back.
    return userClick() && checked_ == *b;
  }
  return Control::set(prop, value);
}

// ---------------------------------------------------------------- RadioButton

RadioButton::RadioButton(Form &form, std::string_view name, std::string_view caption, int group)
    : Control(form, name), group(group), caption_(caption) {}

void RadioButton::setChecked(bool on) {
  if (on == checked_) return;
  checked_ = on;
  if (!on) return;
  // A group is the buttons with the same number and the same parent on one form. The others are
  // cleared directly, without their onClick, and before this button's handler runs, so it finds a
  // single one checked.
  for (Component *c : form().components())
    if (auto *r = dynamic_cast<RadioButton *>(c); r && r != this && r->group == group && r->parent() == parent())
      r->checked_ = false;
  detail::DispatchScope scope;
  if (onClick) onClick();
}

void RadioButton::click() { setChecked(true); }

std::optional<std::string> RadioButton::get(std::string_view prop) const {
  if (is(prop, "Checked")) return toText(checked_);
  if (is(prop, "Caption")) return caption_;
  return Control::get(prop);
}

bool RadioButton::set(std::string_view prop, std::string_view value) {
  if (is(prop, "Checked")) {
    auto b = parseBool(value);
    if (!b) return false;
    if (*b == checked_) return userCanAct();
    if (!*b) return false;  // a radio button is unchecked by checking another
    return userClick();
  }
  return Control::set(prop, value);
}

// ---------------------------------------------------------------- Button

Button::Button(Form &form, std::string_view name, std::string_view caption) : Control(form, name), caption_(caption) {}

void Button::click() {
  detail::DispatchScope scope;
  // The result is set before onClick, so the handler can still change it. The form closes no
  // earlier than the end of the outermost scope, after the handler has returned.
  if (modalResult != mrNone) form().setModalResult(modalResult);
  if (onClick) onClick();
}

std::optional<std::string> Button::get(std::string_view prop) const {
  if (is(prop, "Caption")) return caption_;
  if (is(prop, "ModalResult")) return toText(modalResult);
  if (is(prop, "Default")) return toText(isDefault);
  if (is(prop, "Cancel")) return toText(cancel);
  return Control::get(prop);
}

bool Button::set(std::string_view prop, std::string_view value) {
  if (is(prop, "Text")) return false;
  return Control::set(prop, value);
}

// ---------------------------------------------------------------- ToolBar

std::vector<ToolButton *> ToolBar::buttons() const {
  std::vector<std::pair<int, ToolButton *>> v;
  int n = 0;
  for (Component *c : form().components())
    if (auto *t = dynamic_cast<ToolButton *>(c); t && t->bar() == this && t->style != ToolButtonStyle::Separator &&
                                                 t->effectivelyVisible() && t->effectivelyEnabled()) {
      // As the bar shows them: in its layout's order.
      int rank = form().layoutRank(t->name());
      v.emplace_back(rank >= 0 ? rank : 100000 + n++, t);
    }
  std::stable_sort(v.begin(), v.end(), [](auto &a, auto &b) { return a.first < b.first; });
  std::vector<ToolButton *> r;
  for (auto &p : v) r.push_back(p.second);
  return r;
}

ToolButton *ToolBar::hotButton() const {
  std::vector<ToolButton *> b = buttons();
  for (ToolButton *t : b)
    if (sameText(t->name(), hot_)) return t;
  return b.empty() ? nullptr : b.front();
}

void ToolBar::keyDefault(int key, ShiftState shift) {
  if (shift & (ssCtrl | ssAlt)) return;
  std::vector<ToolButton *> b = buttons();
  ToolButton *hot = hotButton();
  if (!hot) return;
  auto at = std::find(b.begin(), b.end(), hot);
  if (key == VK_LEFT || key == VK_RIGHT) {
    size_t n = b.size(), i = static_cast<size_t>(at - b.begin());
    hot_ = b[(i + (key == VK_LEFT ? n - 1 : 1)) % n]->name();
  } else if (key == VK_SPACE || key == VK_RETURN) {
    hot_ = hot->name();
    hot->click();
  }
}

std::optional<std::string> ToolBar::get(std::string_view prop) const {
  if (is(prop, "HotButton")) {
    ToolButton *t = hotButton();
    return t ? t->name() : std::string();
  }
  return Panel::get(prop);
}

// ---------------------------------------------------------------- ToolButton

ToolButton::ToolButton(Form &form, std::string_view name, std::string_view caption, ToolBar *bar)
    : Control(form, name), caption_(caption), bar_(bar) {
  if (bar) setParent(bar);
}

void ToolButton::setDown(bool on) {
  if (on && grouped) {
    // Pressing a grouped button releases the others on the same bar. Nothing here runs onClick;
    // that belongs to click.
    for (Component *c : form().components())
      if (auto *t = dynamic_cast<ToolButton *>(c); t && t != this && t->grouped && t->bar_ == bar_) t->down_ = false;
  }
  down_ = on;
}

void ToolButton::click() {
  detail::DispatchScope scope;
  if (style == ToolButtonStyle::Check) {
    if (grouped) {
      // A grouped button that is already down stays down unless allowAllUp is set, since releasing
      // it would leave the group with none pressed.
      if (!down_) setDown(true);
      else if (allowAllUp) setDown(false);
    } else {
      setDown(!down_);
    }
  }
  if (onClick) onClick();
}

std::optional<std::string> ToolButton::get(std::string_view prop) const {
  if (is(prop, "Down")) return toText(down_);
  if (is(prop, "Caption")) return caption_;
  if (is(prop, "Grouped")) return toText(grouped);
  if (is(prop, "ImageIndex")) return toText(imageIndex);
  return Control::get(prop);
}

bool ToolButton::set(std::string_view prop, std::string_view value) {
  if (is(prop, "Down")) {
    auto b = parseBool(value);
    if (!b) return false;
    if (*b == down_) return userCanAct();
    // Releasing a grouped button without allowAllUp ends here as false: the click runs its
    // handler, but the button is still down.
    return userClick() && down_ == *b;
  }
  if (is(prop, "Text")) return false;
  return Control::set(prop, value);
}

}  // namespace land::ui
