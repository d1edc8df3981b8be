// The headless dialog layer: forms with controls under their own names,
// properties, events, a focus model, modal show, timers and the automation
// interface (LandUi_Get / LandUi_Set / LandUi_Do) that lets whoever acts as the
// user reach every form, control, menu item and table by name.
//
// Form code is written as for any event-driven toolkit:
//
//   class TFtbloi : public land::ui::Form {
//    public:
//     TFtbloi() : Form("TFtbloi") { BOK.modalResult = land::ui::mrOk; BOK.onClick = [this] { ... }; }
//     land::ui::RichEdit REtbloi{*this, "REtbloi"};
//     land::ui::Button BOK{*this, "BOK"};
//   };
//
// Programmatic changes (setText, setChecked, setItemIndex, ...) behave as the
// original toolkit's property writes did (an edit's text write fires onChange,
// a check box or radio group write fires onClick). The user* methods act as
// the user: they refuse on a disabled or hidden control, move the focus as a
// click or a keystroke would, and fire the handlers a person's action fires.
#pragma once

#include <chrono>
#include <exception>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/service/dialogs.h"

namespace land::table {
class Table;
}

namespace land::ui {

class Form;
class Control;
class MenuItem;

// ---------------------------------------------------------------- basics

using Notify = std::function<void()>;

// Shift state of a key event: any combination of these bits.
using ShiftState = unsigned;
enum : unsigned { ssNone = 0, ssShift = 1, ssAlt = 2, ssCtrl = 4 };

// Virtual key codes that form code tests.
enum : int {
  VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_ESCAPE = 27, VK_SPACE = 32,
  VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36,
  VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46,
  VK_F1 = 112, VK_F2, VK_F3, VK_F4, VK_F5, VK_F6, VK_F7, VK_F8, VK_F9, VK_F10, VK_F11, VK_F12,
};

// Modal results, as the platform numbers them.
enum : int { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

// A silent exception: a handler throws it to stop the user's action without
// a message (the platform's Abort).
class Abort : public std::exception {
 public:
  const char *what() const noexcept override { return "Operation aborted"; }
};

// Caption of the box that shows an exception escaping a handler during a
// user's action (the platform's application title).
void setApplicationTitle(std::string_view title);
const std::string &applicationTitle();

// What a form's close handler may decide.
enum class CloseAction { None, Hide, Free, Minimize };

struct Font {
  std::string name = "MS Sans Serif";
  int size = 8;
  bool bold = false;
  bool operator==(const Font &) const = default;
};

// Colours used by form code (the platform's values, BGR).
enum : std::uint32_t { clBlack = 0x000000, clRed = 0x0000FF, clGreen = 0x008000, clBlue = 0xFF0000,
                       clWhite = 0xFFFFFF, clWindow = 0x80000005, clBtnFace = 0x8000000F };
// The system's colour of text in windows.
inline constexpr std::uint32_t clWindowText = 0x80000008;

// Compares two 8-bit texts as the platform's sorted lists did: without regard
// to case, the bytes read as Windows-1252 characters and ordered by the word
// sort of the user's locale (punctuation and symbols before digits, digits
// before letters, accented letters with their base letter, hyphens ignored).
// <0, 0, >0.
int compareText(std::string_view a, std::string_view b);
// True when the texts are equal without regard to case.
bool sameText(std::string_view a, std::string_view b);

// A list of strings, optionally kept sorted with compareText. indexOf ignores
// case, as the platform's lists did.
class StringList {
 public:
  StringList() = default;
  StringList(std::initializer_list<std::string_view> items);

  int count() const { return static_cast<int>(items_.size()); }
  bool empty() const { return items_.empty(); }
  const std::string &operator[](int i) const { return items_.at(static_cast<size_t>(i)); }
  const std::vector<std::string> &all() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // Adds at the end, or at the sorted place; returns the index.
  int add(std::string_view s);
  void insert(int index, std::string_view s);  // ignores sorting, as the platform did
  void set(int index, std::string_view s);
  void remove(int index);
  void clear();
  void assign(std::initializer_list<std::string_view> items);
  void assign(const std::vector<std::string> &items);
  int indexOf(std::string_view s) const;  // -1 when absent

  bool sorted() const { return sorted_; }
  void setSorted(bool on);

  // One item a line, LF between (no LF after the last).
  std::string text() const;
  // Splits on CR LF, LF or CR; a final line break adds no empty item.
  void setText(std::string_view text);

  // Called after every change (the owning control keeps its state in step).
  Notify onChanged;

 private:
  void changed();
  std::vector<std::string> items_;
  bool sorted_ = false;
};

// ---------------------------------------------------------------- components

// Anything a form owns under a name: controls, menu items, timers, data
// sources. Registers itself with its form; the form finds it by name.
class Component {
 public:
  Component(Form &form, std::string_view name);
  virtual ~Component();
  Component(const Component &) = delete;
  Component &operator=(const Component &) = delete;

  const std::string &name() const { return name_; }
  Form &form() const { return form_; }
  // The platform class name ("TEdit", "TButton", ...).
  virtual const char *className() const = 0;

  int tag = 0;

  // Automation. Property and action names are matched without regard to case.
  // get: nullopt when the property does not exist. set/act: false when not
  // possible (unknown, disabled, hidden, refused by a handler).
  virtual std::optional<std::string> get(std::string_view prop) const;
  virtual bool set(std::string_view prop, std::string_view value);
  virtual bool act(std::string_view action, std::string_view arg);

 private:
  Form &form_;
  std::string name_;
};

// A control: something on the form the user sees and may act on.
class Control : public Component {
 public:
  Control(Form &form, std::string_view name);
  ~Control() override;

  // Visual parent (panel, group box, tab sheet). A control is showing when it
  // and all its parents are visible and its form is shown.
  void setParent(Control *parent) { parent_ = parent; }
  Control *parent() const { return parent_; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool visible() const { return visible_; }
  void setVisible(bool on);
  // Visible and enabled up the parent chain (the form itself not checked).
  bool effectivelyVisible() const;
  bool effectivelyEnabled() const;

  const Font &font() const { return font_; }
  void setFont(const Font &f) { font_ = f; }
  void setFont(std::string_view name, int size);

  std::uint32_t color = clWindow;
  std::string hint;
  int tabOrder = -1;   // -1: creation order
  bool tabStop = true;

  // Focus. canFocus: the control takes the focus at all (labels, tool buttons
  // and menu items do not). setFocus moves the focus here (exit handler of
  // the focused control, then enter handler of this one) and returns whether
  // the focus ended here; a disabled or hidden control refuses.
  virtual bool canFocus() const { return true; }
  bool setFocus();
  bool focused() const;

  // Events every control may fire.
  Notify onClick;
  Notify onDblClick;
  Notify onEnter;
  Notify onExit;
  std::function<void(int &key, ShiftState shift)> onKeyDown;
  std::function<void(char &key)> onKeyPress;

  // Programmatic click (the platform's Click): runs the click behaviour and
  // onClick, whatever the control's state.
  virtual void click();

  // Acting as the user. All refuse (false) on a control that is disabled or
  // not showing, or on a form the user cannot reach (hidden, or below a modal
  // form). Focusable controls first take the focus and fail when a handler
  // keeps it elsewhere.
  virtual bool userClick();
  virtual bool userDblClick();
  bool userFocus();
  // A key pressed in this control: the form's key preview, the default or
  // cancel button for Enter/Escape (unless the control wants those keys),
  // onKeyDown, onKeyPress for character keys, then the control's own handling.
  // passed (when given) tells whether the key came through to the control's
  // own handling, which a front end's native control then gives it too.
  bool userKey(int key, ShiftState shift = ssNone, bool *passed = nullptr);
  // Types text into the control, replacing what it holds (edits, combo boxes,
  // memos, spin edits); false where text cannot be typed.
  virtual bool userText(std::string_view text);
  // True when the user can act on this control now.
  bool userCanAct() const;

  std::optional<std::string> get(std::string_view prop) const override;
  bool set(std::string_view prop, std::string_view value) override;
  bool act(std::string_view action, std::string_view arg) override;

 protected:
  // The control wants Enter / Escape itself (memo, grid) instead of the
  // form's default/cancel button.
  virtual bool wantsReturn() const { return false; }
  // The same for Escape alone (by default as for Enter).
  virtual bool wantsEscape() const { return wantsReturn(); }
  // The control's own reaction to a key that handlers left (key != 0).
  virtual void keyDefault(int key, ShiftState shift);
  // userKey's work inside the user's act.
  bool keyPressed(int key, ShiftState shift, bool *passed);
  virtual void stateChanged() {}

 private:
  friend class Form;
  Control *parent_ = nullptr;
  bool enabled_ = true;
  bool visible_ = true;
  Font font_;
};

// ---------------------------------------------------------------- simple controls

class Label : public Control {
 public:
  Label(Form &form, std::string_view name, std::string_view caption = {});
  const char *className() const override { return "TLabel"; }
  bool canFocus() const override { return false; }
  const std::string &caption() const { return caption_; }
  void setCaption(std::string_view c) { caption_ = std::string(c); }
  std::optional<std::string> get(std::string_view prop) const override;
  bool set(std::string_view prop, std::string_view value) override;

 private:
  std::string caption_;
};

// A container (panel or group box): its children hide and disable with it.
class Panel : public Control {
 public:
  Panel(Form &form, std::string_view name, std::string_view caption = {});
  const char *className() const override { return "TPanel"; }
  bool canFocus() const override { return false; }
  const std::string &caption() const { return caption_; }
  void setCaption(std::string_view c) { caption_ = std::string(c); }
  std::optional<std::string> get(std::string_view prop) const override;
  bool set(std::string_view prop, std::string_view value) override;

 private:
  std::string caption_;
};
class GroupBox : public Panel {
 public:
  using Panel::Panel;
  const char *className() const override { return "TGroupBox"; }
};

// A picture (the picture itself is not modelled, only its name).
class Image : public Control {
 public:
  using Control::Control;
  const char *className() const override { return "TImage"; }
  bool canFocus() const override { return false; }
  std::string picture;
};

class Edit : public Control {
 public:
  Edit(Form &form, std::string_view name);
  const char *className() const override { return "TEdit"; }

  const std::string &text() const { return text_; }
  // Sets the text (cut to maxLength when set); fires onChange when it differs.
  void setText(std::string_view t);
  void clear() { setText({}); }
  // Selects the whole text: the next typed text replaces it.
  void selectAll() { allSelected_ = true; }
  bool allSelected() const { return allSelected_; }

  int maxLength = 0;  // 0: no limit
  bool readOnly = false;
  Notify onChange;

  bool userText(std::string_view text) override;
  std::optional<std::string> get(std::string_view prop) const override;
  bool set(std::string_view prop, std::string_view value) override;

 protected:
  std::string text_;
  bool allSelected_ = false;
};

// An edit with an input mask such as "##/##/####" ('#' and '9' digits, '0' a
// required digit, 'L'/'l' letters, 'A'/'a' letters or digits, anything else a
// literal kept in the text). Typed characters fill the mask's positions in
// order; literals are put in by the mask.
class MaskEdit : public Edit {
 public:
  MaskEdit(Form &form, std::string_view name, std::string_view mask = {});
  const char *className() const override { return "TMaskEdit"; }
  std::string editMask;
  // The text as the mask shapes what was typed (blanks where nothing was).
  std::string applyMask(std::string_view typed) const;
  bool userText(std::string_view text) override;
};

// A multi-line edit. text() joins the lines with CR LF, with a CR LF after the
// last line; setText splits on CR LF, LF or CR.
class Memo : public Control {
 public:
  Memo(Form &form, std::string_view name);
  const char *className() const override { return "TMemo"; }
  StringList &lines() { return lines_; }
  const StringList &lines() const { return lines_; }
  std::string text() const;
  void setText(std::string_view t);
  void clear();
  bool readOnly = false;
  bool wantReturns = true;
  int maxLength = 0;
  Notify onChange;

  bool userText(std::string_view text) override;
  std::optional<std::string> get(std::string_view prop) const override;
  bool set(std::string_view prop, std::string_view value) override;

 protected:
  bool wantsReturn() const override { return wantReturns; }

 private:
  StringList lines_;
};

class RichEdit : public Memo {
 public:
  using Memo::Memo;
  const char *className() const override { return "TRichEdit"; }
  bool plainText = true;
};

class CheckBox : public Control {
 public:
  CheckBox(Form &form, std::string_view name, std::string_view caption = {});
  const char *className() const override { return "TCheckBox"; }
  const std::string &caption() const { return caption_; }
  void setCaption(std::string_view c) { caption_ = std::string(c); }
  bool checked() const { return checked_; }
  // Fires onClick when the state changes, as the platform did.
  void setChecked(bool on);
  // The user's click toggles the box (and fires onClick once).
  void click() override;

  std::optional<std::string> get(std::string_view prop) const override;
  bool set(std::string_view prop, std::string_view value) override;

 private:
  std::string caption_;
  bool checked_ = false;
};

// Radio buttons of the same group number on a form exclude each other.
class RadioButton : public Control {
 public:
  RadioButton(Form &form, std::string_view name, std::string_view caption = {}, int group = 0);
  const char *className() const override { return "TRadioButton"; }
  const std::string &caption() const { return caption_; }
  void setCaption(std::string_view c) { caption_ = std::string(c); }
  bool checked() const { return checked_; }
  void setChecked(bool on);  // checking fires onClick and unchecks the group
  void click() override;
  int group;

  std::optional<std::string> get(std::string_view prop) const override;
  bool set(std::string_view prop, std::string_view value) override;

 private:
  std::string caption_;
  bool checked_ = false;
};

class Button : public Control {
 public:
  Button(Form &form, std::string_view name, std::string_view caption = {});
  const char *className() const override { return "TButton"; }
  const std::string &caption() const { return caption_; }
  void setCaption(std::string_view c) { caption_ = std::string(c); }
  int modalResult = mrNone;  // set on the form before onClick runs
  bool isDefault = false;    // Enter in the form clicks it
  bool cancel = false;       // Escape in the form clicks it
  void click() override;

  std::optional<std::string> get(std::string_view prop) const override;
  bool set(std::string_view prop, std::string_view value) override;

 private:
  std::string caption_;
};

// A tool bar: holds tool buttons; grouped buttons of one bar exclude each
// other (buttons without a bar form one group per form).
class ToolButton;
// At the keyboard a tool bar is one tab stop: Left and Right move between
// its buttons (the hot one), Space or Enter presses the hot one.
class ToolBar : public Panel {
 public:
  using Panel::Panel;
  const char *className() const override { return "TToolBar"; }
  bool canFocus() const override { return !buttons().empty(); }
  // The buttons the keys reach (shown, enabled, no separators), in the order
  // the bar shows them.
  std::vector<ToolButton *> buttons() const;
  // The hot button: the last one the keys moved to while it can be pressed,
  // else the first; null without buttons.
  ToolButton *hotButton() const;
  std::optional<std::string> get(std::string_view prop) const override;  // HotButton

 protected:
  bool wantsReturn() const override { return true; }
  bool wantsEscape() const override { return false; }
  void keyDefault(int key, ShiftState shift) override;

 private:
  std::string hot_;
};

enum class ToolButtonStyle { Button, Check, Separator };

class ToolButton : public Control {
 public:
  ToolButton(Form &form, std::string_view name, std::string_view caption = {}, ToolBar *bar = nullptr);
  const char *className() const override { return "TToolButton"; }
  bool canFocus() const override { return false; }
  const std::string &caption() const { return caption_; }
  void setCaption(std::string_view c) { caption_ = std::string(c); }
  ToolBar *bar() const { return bar_; }

  ToolButtonStyle style = ToolButtonStyle::Button;
  bool grouped = false;   // with style Check: one button of the group down at a time
  bool allowAllUp = false;
  int imageIndex = -1;

  bool down() const { return down_; }
  // Presses or releases the button; pressing a grouped button releases the
  // others of its group. No event fires.
  void setDown(bool on);
  // Click: a Check button toggles (a grouped one goes down), then onClick.
  void click() override;

  std::optional<std::string> get(std::string_view prop) const override;
  bool set(std::string_view prop, std::string_view value) override;

 private:
  std::string caption_;
  ToolBar *bar_;
  bool down_ = false;
};

// ---------------------------------------------------------------- lists

enum class ComboStyle { DropDown, Simple, DropDownList };

// Combo box. Editable styles take typed text; DropDownList only its items.
// With sorted on, items stay ordered by compareText.
class ComboBox : public Control {
 public:
  ComboBox(Form &form, std::string_view name, ComboStyle style = ComboStyle::DropDown);
  const char *className() const override { return "TComboBox"; }

  StringList &items() { return items_; }
  const StringList &items() const { return items_; }
  bool sorted() const { return items_.sorted(); }
  void setSorted(bool on) { items_.setSorted(on); }
  ComboStyle style;
  int maxLength = 0;

  const std::string &text() const { return text_; }
  // Sets the text; the item index follows (the item equal to it, or -1). No event.
  void setText(std::string_view t);
  int itemIndex() const { return itemIndex_; }
  // Selects an item (its text becomes the text), -1 clears. No event.
  void setItemIndex(int i);
  void selectAll() { allSelected_ = true; }
  bool allSelected() const { return allSelected_; }

  Notify onChange;  // the user typed or chose an item
  Notify onSelect;  // the user chose an item

  bool userText(std::string_view text) override;
  // The user picks item i from the list (onChange, onSelect, onClick).
  bool userSelect(int i);

  std::optional<std::string> get(std::string_view prop) const override;
  bool set(std::string_view prop, std::string_view value) override;

 private:
  StringList items_;
  std::string text_;
  int itemIndex_ = -1;
  bool allSelected_ = false;
};

// List box with optional multiple selection.
class ListBox : public Control {
 public:
  ListBox(Form &form, std::string_view name);
  const char *className() const override { return "TListBox"; }

  StringList &items() { return items_; }
  const StringList &items() const { return items_; }
  bool sorted() const { return items_.sorted(); }
  void setSorted(bool on) { items_.setSorted(on); }
  bool multiSelect = false;
  int columns = 0;

  int itemIndex() const { return itemIndex_; }
  void setItemIndex(int i);  // no event; in single selection also selects it
  bool selected(int i) const;
  void setSelected(int i, bool on);
  int selCount() const;
  void selectAll();
  void clearSelection();

  // The user clicks item i: it becomes the item index and the only selected
  // item; onClick fires.
  bool userSelect(int i);
  // The user Ctrl-clicks item i in a multiple-selection list: its selection
  // becomes on; onClick fires.
  bool userSetSelected(int i, bool on);

  std::optional<std::string> get(std::string_view prop) const override;
  bool set(std::string_view prop, std::string_view value) override;
  bool act(std::string_view action, std::string_view arg) override;

 protected:
  // Keeps the selection (and check marks) in step with the items.
  virtual void syncSelection();
  StringList items_;
  int itemIndex_ = -1;
  std::vector<bool> selected_;
};

// List of items each with a check mark.
class CheckListBox : public ListBox {
 public:
  CheckListBox(Form &form, std::string_view name);
  const char *className() const override { return "TCheckListBox"; }
  bool checked(int i) const;
  void setChecked(int i, bool on);  // no event
  int checkedCount() const;
  // The user toggles item i's check mark: onClickCheck fires.
  bool userCheck(int i, bool on);
  Notify onClickCheck;

  std::optional<std::string> get(std::string_view prop) const override;
  bool set(std::string_view prop, std::string_view value) override;

 protected:
  void syncSelection() override;

 private:
  std::vector<bool> checked_;
};

// Radio group: items, columns and the index of the chosen item (-1 none).
class RadioGroup : public Control {
 public:
  RadioGroup(Form &form, std::string_view name, std::string_view caption = {});
  const char *className() const override { return "TRadioGroup"; }
  const std::string &caption() const { return caption_; }
  void setCaption(std::string_view c) { caption_ = std::string(c); }
  StringList &items() { return items_; }
  const StringList &items() const { return items_; }
  int columns = 1;
  int itemIndex() const { return itemIndex_; }
  // Chooses item i (-1: none). A change fires onClick, as the platform did.
  void setItemIndex(int i);
  // The user clicks item i: focus, then the choice (onClick when it changes).
  bool userSelect(int i);
  // The items as a reader meets them: the front end lays the items out
  // down each column in turn, the keys go row by row.
  std::vector<int> readingOrder() const;

  std::optional<std::string> get(std::string_view prop) const override;
  bool set(std::string_view prop, std::string_view value) override;

 protected:
  // The arrow keys check the next or previous item (in reading order, round).
  void keyDefault(int key, ShiftState shift) override;

 private:
  std::string caption_;
  StringList items_;
  int itemIndex_ = -1;
};

// Spin edit: an integer with optional limits (min = max = 0: none).
class SpinEdit : public Control {
 public:
  SpinEdit(Form &form, std::string_view name);
  const char *className() const override { return "TSpinEdit"; }
  int value() const;  // the text as an integer, limits applied; 0 when not one
  void setValue(int v);  // fires onChange when the text changes
  const std::string &text() const { return text_; }
  void setText(std::string_view t);
  int minValue = 0, maxValue = 0, increment = 1;
  Notify onChange;

  bool userText(std::string_view text) override;
  std::optional<std::string> get(std::string_view prop) const override;
  bool set(std::string_view prop, std::string_view value) override;
  bool act(std::string_view action, std::string_view arg) override;  // up, down

 private:
  std::string text_ = "0";
};

// List view: items with a caption, a picture index and sub-items.
struct ListItem {
  std::string caption;
  int imageIndex = -1;
  std::vector<std::string> subItems;
  bool selected = false;
};
class ListView : public Control {
 public:
  ListView(Form &form, std::string_view name);
  const char *className() const override { return "TListView"; }
  std::vector<ListItem> items;
  ListItem &addItem(std::string_view caption, int imageIndex = -1);
  void clear();
  int itemIndex() const { return itemIndex_; }
  void setItemIndex(int i);  // no event
  bool multiSelect = false;
  std::string imageList;  // name of the picture list shown (not modelled)
  // The user selects item i (onSelectItem then onClick).
  bool userSelect(int i);
  std::function<void(int index, bool selected)> onSelectItem;

  std::optional<std::string> get(std::string_view prop) const override;
  bool set(std::string_view prop, std::string_view value) override;

 private:
  int itemIndex_ = -1;
};

// ---------------------------------------------------------------- file system

// Drive box. On Linux the only drive is "/"; on Windows the drive letters.
class DirectoryListBox;
class FileListBox;
class DriveComboBox : public Control {
 public:
  DriveComboBox(Form &form, std::string_view name);
  const char *className() const override { return "TDriveComboBox"; }
  const std::string &drive() const { return drive_; }
  void setDrive(std::string_view d);  // moves the linked directory list; onChange
  StringList items() const;
  DirectoryListBox *dirList = nullptr;
  Notify onChange;
  std::optional<std::string> get(std::string_view prop) const override;
  bool set(std::string_view prop, std::string_view value) override;

 private:
  std::string drive_;
};

// Directory list: the current directory and its subdirectories.
class DirectoryListBox : public Control {
 public:
  DirectoryListBox(Form &form, std::string_view name);
  const char *className() const override { return "TDirectoryListBox"; }
  const std::string &directory() const { return directory_; }
  // Changes directory (a missing one is refused: false); refills the linked
  // file list and fires onChange.
  bool setDirectory(std::string_view dir);
  StringList items() const;  // subdirectory names, sorted
  FileListBox *fileList = nullptr;
  DriveComboBox *driveBox = nullptr;
  Notify onChange;
  std::optional<std::string> get(std::string_view prop) const override;
  bool set(std::string_view prop, std::string_view value) override;
  bool act(std::string_view action, std::string_view arg) override;  // open <subdir>, up

 protected:
  // Enter opens the chosen folder (as a double click does), never the form's default button.
  bool wantsReturn() const override { return true; }
  bool wantsEscape() const override { return false; }

 private:
  std::string directory_;
};

// File list: the files of a directory that match a mask ("*.dwg",
// "*.dta;*.dat"; case ignored), sorted, with optional multiple selection.
class FileListBox : public ListBox {
 public:
  FileListBox(Form &form, std::string_view name);
  const char *className() const override { return "TFileListBox"; }
  const std::string &directory() const { return directory_; }
  void setDirectory(std::string_view dir);
  const std::string &mask() const { return mask_; }
  void setMask(std::string_view mask);
  void update();  // rereads the directory
  // Path of the item index ("" when none).
  std::string fileName() const;
  // Paths of the selected files, in list order.
  std::vector<std::string> selectedFiles() const;
  Notify onChange;  // the list was refilled or the selection moved

  std::optional<std::string> get(std::string_view prop) const override;
  bool set(std::string_view prop, std::string_view value) override;

 private:
  std::string directory_;
  std::string mask_ = "*.*";
};

// True when name matches one of the ';'-separated masks, without regard to case.
bool matchesMask(std::string_view name, std::string_view masks);
// A directory and a name joined with the system's separator (none added when
// the directory already ends in one).
std::string pathJoin(std::string_view dir, std::string_view name);

// ---------------------------------------------------------------- pages

class TabSheet;
class PageControl : public Control {
 public:
  PageControl(Form &form, std::string_view name);
  const char *className() const override { return "TPageControl"; }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  TabSheet &page(int i) const { return *pages_.at(static_cast<size_t>(i)); }
  int activePageIndex() const { return active_; }
  void setActivePageIndex(int i);  // no event
  bool userSelect(int i);          // onChanging may refuse, then onChange
  std::function<void(bool &allow)> onChanging;
  Notify onChange;
  std::optional<std::string> get(std::string_view prop) const override;
  bool set(std::string_view prop, std::string_view value) override;

 private:
  friend class TabSheet;
  std::vector<TabSheet *> pages_;
  int active_ = -1;
};

// A page: controls on it take it as parent; only the active page shows.
class TabSheet : public Panel {
 public:
  TabSheet(Form &form, std::string_view name, PageControl &pages, std::string_view caption = {});
  ~TabSheet() override;
  const char *className() const override { return "TTabSheet"; }
  PageControl &pageControl() const { return pages_; }
  int pageIndex() const;

 private:
  PageControl &pages_;
};

// ---------------------------------------------------------------- menus

// A menu item (top items of a main menu have no parent). shortCut in the
// platform's text form ("Ctrl+Q", "F5"). Clicking runs onClick; a Check item
// does not toggle by itself unless autoCheck is on.
class MainMenu;
class MenuItem : public Component {
 public:
  MenuItem(Form &form, std::string_view name, std::string_view caption = {}, MenuItem *parent = nullptr);
  const char *className() const override { return "TMenuItem"; }
  const std::string &caption() const { return caption_; }
  void setCaption(std::string_view c) { caption_ = std::string(c); }
  MenuItem *parent() const { return parent_; }
  bool enabled = true;
  bool visible = true;
  bool checked = false;
  bool autoCheck = false;
  std::string shortCut;
  Notify onClick;
  void click();
  // The user chooses the item: refused when it or a parent is disabled or
  // hidden, or the form cannot be reached.
  bool userClick();

  std::optional<std::string> get(std::string_view prop) const override;
  bool set(std::string_view prop, std::string_view value) override;
  bool act(std::string_view action, std::string_view arg) override;

 private:
  std::string caption_;
  MenuItem *parent_;
};

// The form's main menu: a name for the menu bar (items are MenuItems without parent).
class MainMenu : public Component {
 public:
  using Component::Component;
  const char *className() const override { return "TMainMenu"; }
};

// ---------------------------------------------------------------- timers

// A timer of its form: while enabled, onTimer runs every interval ms at the
// next idle point after it is due (start of an export call, or while a modal
// form is with the automation handler). Enabling (re)starts the interval.
class Timer : public Component {
 public:
  Timer(Form &form, std::string_view name, int intervalMs = 1000);
  ~Timer() override;
  const char *className() const override { return "TTimer"; }
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  int interval() const { return interval_; }
  void setInterval(int ms);
  Notify onTimer;
  std::chrono::steady_clock::time_point due() const { return due_; }

  std::optional<std::string> get(std::string_view prop) const override;
  bool set(std::string_view prop, std::string_view value) override;
  bool act(std::string_view action, std::string_view arg) override;  // fire

 private:
  friend void runDueTimers();
  bool enabled_ = true;
  int interval_;
  std::chrono::steady_clock::time_point due_;
};

// Runs the timers that are due (each once), then the posted work. Installed
// as the service's idle hook, so every export call and every automation call
// runs it on entry.
void runDueTimers();
// Work to run at the next idle point (after the current handler has
// returned), such as releasing a form from its own handler.
void post(std::function<void()> work);

// ---------------------------------------------------------------- data-aware controls

// Links data-aware controls to a table. onDataChange runs when the table's
// current record moves or its data changes, while the source is enabled (and
// the table's controls are not disabled). Declare a form's tables before the
// data sources bound to them, so that they outlive them.
class DataSource : public Component {
 public:
  DataSource(Form &form, std::string_view name, table::Table *table = nullptr);
  ~DataSource() override;
  const char *className() const override { return "TDataSource"; }
  table::Table *table() const { return table_; }
  void setTable(table::Table *t);
  // Off: linked controls are detached (no refills, no onDataChange).
  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  Notify onDataChange;

 private:
  friend class DBGrid;
  void tableChanged();
  table::Table *table_ = nullptr;
  bool enabled_ = true;
  int listener_ = -1;
};

// A grid column: the field it shows, its title, and how the user may edit it.
struct GridColumn {
  std::string field;
  std::string title;
  bool visible = true;
  bool readOnly = false;
  int width = 64;
  // How a number field's cells show: "0.0", "0.000" (that many decimals,
  // "#" for a decimal shown only when it is not a trailing zero); empty: the
  // stored value as text. Only the shown text follows it: the stored value
  // keeps its precision, and typing into the cell sets the value typed.
  std::string displayFormat;
  StringList pickList;
  std::uint32_t textColor = clWindowText;  // of the cells' text
};

// A number as a display format shows it ("0.00" and 66.666... give "66.67");
// a value that rounds to zero shows without a sign.
std::string formatDisplay(std::string_view format, double value);

// Grid over the records of a table in view. The current row is the table's
// current record; moving in the grid moves the table, and the grid follows
// every move of the table. Without columns it shows every field.
class DBGrid : public Control {
 public:
  DBGrid(Form &form, std::string_view name);
  const char *className() const override { return "TDBGrid"; }
  void setDataSource(DataSource *ds) { source_ = ds; }
  DataSource *dataSource() const { return source_; }
  table::Table *table() const;

  std::vector<GridColumn> columns;
  GridColumn &addColumn(std::string_view field, std::string_view title = {});
  // The columns shown: the visible ones, or one per field when none is defined.
  std::vector<GridColumn> shownColumns() const;
  bool readOnly = false;

  // Column of the cell cursor among the shown columns, and its field.
  int selectedIndex() const { return selected_; }
  void setSelectedIndex(int i);
  std::string selectedField() const;
  bool setSelectedField(std::string_view field);

  // Text of the current record's field as the grid shows it (the column's
  // display format applied; empty without a record).
  std::string cellText(std::string_view field) const;
  // The shown rows as text (display formats applied): one record a line, the shown columns' texts with a
  // TAB after each; LF between records. The current record marked by nothing.
  std::string rowsText() const;

  std::function<void(GridColumn &col)> onCellClick;
  std::function<void(GridColumn &col)> onTitleClick;
  Notify onColEnter;

  // User moves of the current record.
  bool userMove(std::string_view where);  // first, prior, next, last
  // The user clicks the cell in the current record's row under column col
  // (onColEnter when the column changes, onCellClick).
  bool userCellClick(int col);
  // The user types into the current cell (refused when the grid or the
  // column is read-only). A browsed record is edited and posted at once; a
  // record already being inserted or edited (navigator insert / edit) only
  // takes the value, to be posted by the navigator or a move.
  bool userText(std::string_view text) override;

  std::optional<std::string> get(std::string_view prop) const override;
  bool set(std::string_view prop, std::string_view value) override;
  bool act(std::string_view action, std::string_view arg) override;

 protected:
  void keyDefault(int key, ShiftState shift) override;

 private:
  GridColumn *shownColumn(int i);
  DataSource *source_ = nullptr;
  int selected_ = 0;
  std::vector<GridColumn> autoColumns_;
};

// Record navigator over a table: the buttons first, prior, next, last,
// insert, delete (asks "Delete record?" when confirmDelete), edit, post,
// cancel and refresh. A button that does not apply (post or cancel while
// browsing, edit or delete on an empty view) refuses.
class DBNavigator : public Control {
 public:
  DBNavigator(Form &form, std::string_view name);
  const char *className() const override { return "TDBNavigator"; }
  void setDataSource(DataSource *ds) { source_ = ds; }
  DataSource *dataSource() const { return source_; }
  bool confirmDelete = true;
  // The user presses a button; onNavClick(button) and onClick after it.
  bool userMove(std::string_view button);
  std::function<void(std::string_view button)> onNavClick;
  bool act(std::string_view action, std::string_view arg) override;
  std::optional<std::string> get(std::string_view prop) const override;  // HotButton

  // The buttons, left to right, and whether one can be pressed now.
  static constexpr const char *kButtons[10] = {"first", "prior", "next", "last", "insert",
                                               "delete", "edit", "post", "cancel", "refresh"};
  bool applies(int button) const;
  // At the keyboard the navigator is one tab stop: Left and Right move the
  // hot button among those that apply, Space or Enter presses it. -1: none applies.
  int hotButton() const;

 protected:
  bool wantsReturn() const override { return true; }
  bool wantsEscape() const override { return false; }
  void keyDefault(int key, ShiftState shift) override;

 private:
  DataSource *source_ = nullptr;
  int hot_ = 0;
};

// ---------------------------------------------------------------- forms

class Form {
 public:
  explicit Form(std::string_view className, std::string_view caption = {});
  virtual ~Form();
  Form(const Form &) = delete;
  Form &operator=(const Form &) = delete;

  const std::string &className() const { return className_; }
  const std::string &caption() const { return caption_; }
  void setCaption(std::string_view c) { caption_ = std::string(c); }
  Font font;
  bool stayOnTop = false;
  bool keyPreview = false;  // the form's onKeyDown sees keys before the control

  bool visible() const { return visible_; }
  bool modal() const { return modal_; }

  // Shows the form modally and returns its modal result. Runs onShow, puts the
  // focus on activeControl (or the first control that takes it), tells the
  // automation handler (LANDUI_FORM) and lets it act; a form still open when
  // the handler returns is closed as by its close box (Cancel). Nested modal
  // forms work the same way.
  int showModal();
  // Shows the form without waiting (onShow runs the first time it is shown).
  void show();
  // Hides without close handlers.
  void hide();
  // Closes as the close box does: onCloseQuery may refuse, onClose may keep
  // it; a modal form then ends with mrCancel unless a result is set.
  bool close();

  int modalResult() const { return modalResult_; }
  // A non-zero result ends the modal show (after onCloseQuery and onClose).
  void setModalResult(int r);

  Notify onCreate;  // not run by the layer: form constructors do their work
  Notify onShow;
  Notify onHide;
  Notify onActivate;
  std::function<void(CloseAction &action)> onClose;
  std::function<void(bool &canClose)> onCloseQuery;
  std::function<void(int &key, ShiftState shift)> onKeyDown;

  // Focus.
  Control *activeControl() const { return active_; }
  // Control to focus when the form is shown (no handlers run now).
  void setActiveControl(Control *c);
  // Moves the focus in tab order (Tab key); false when none takes it.
  bool focusNext(bool backwards = false);

  // Tables the automation interface reaches as Form.<name>.
  void addTable(std::string_view name, table::Table &t);
  table::Table *findTable(std::string_view name) const;

  // Members by name (case ignored); null when absent.
  Component *find(std::string_view name) const;
  template <class T>
  T *findAs(std::string_view name) const {
    return dynamic_cast<T *>(find(name));
  }
  const std::vector<Component *> &components() const { return components_; }
  const std::vector<std::pair<std::string, table::Table *>> &tables() const { return tables_; }

  // The default / cancel button (Enter / Escape), or null.
  Button *defaultButton() const;
  Button *cancelButton() const;
  // The button Escape presses: the cancel button, else (or while it does not
  // show) the shown, enabled button captioned "Cancel", "Close" or "Thoát".
  Button *escapeButton() const;
  // The controls Tab visits, in order: as the form's layout reads (rows top
  // to bottom, left to right in a row, a container's controls together, the
  // commit buttons last); those it does not place after them, in creation order.
  std::vector<Control *> tabOrderControls() const;
  // A control's place in the layout's tab order; -1 for one it does not place.
  int layoutRank(std::string_view name) const;

  // True when the user can act on this form now: shown, and no modal form
  // above it.
  bool userCanReach() const;

  // Automation on the form itself: Caption, Visible, ModalResult, ActiveControl.
  std::optional<std::string> get(std::string_view prop) const;
  bool set(std::string_view prop, std::string_view value);
  // close (close box), shortcut <text> (a menu shortcut), key <code>.
  bool act(std::string_view action, std::string_view arg);

 private:
  friend class Component;
  friend class Control;
  bool moveFocus(Control *to);
  void focusOnShow();
  void beginShow();
  void endShow();
  bool runCloseHandlers();

  std::string className_;
  std::string caption_;
  bool visible_ = false;
  bool modal_ = false;
  int modalResult_ = mrNone;
  Control *active_ = nullptr;  // focused control (when hasFocus_) or the one to focus on show
  bool hasFocus_ = false;
  bool closing_ = false;
  unsigned focusGeneration_ = 0;
  std::vector<Component *> components_;
  std::vector<std::pair<std::string, table::Table *>> tables_;
};

// Live forms of this library, oldest first.
const std::vector<Form *> &liveForms();
// The shown form of this class, else the newest live one; null when none.
Form *findForm(std::string_view className);
// Modal forms currently shown, outermost first.
const std::vector<Form *> &modalForms();

// ---------------------------------------------------------------- display font

// The pair of display fonts of a dialog's display-font switch: the TCVN3 font
// (check box checked) and the VNI font (unchecked).
struct FontPair {
  Font tcvn3;
  Font vni;
};
// Sets the font of each control to the pair's TCVN3 or VNI font. Fonts and
// sizes only; no text changes.
void applyDisplayFont(bool tcvn3, const FontPair &pair, const std::vector<Control *> &controls);
// Makes box switch the controls' font on every click (then runs the box's
// previous onClick, if any) and applies the box's current state now.
void bindDisplayFont(CheckBox &box, const FontPair &pair, std::vector<Control *> controls);

// ---------------------------------------------------------------- automation

// Another root of automation paths ("Excel"): rest is the path after the root
// name and its dot ("Workbooks.Count"). Unset functions answer "nothing".
struct AutomationRoot {
  std::function<std::optional<std::string>(std::string_view rest)> get;
  std::function<bool(std::string_view rest, std::string_view value)> set;
  std::function<bool(std::string_view rest, std::string_view action)> act;
};
void registerRoot(std::string_view name, AutomationRoot root);

// The automation calls behind LandUi_Get / LandUi_Set / LandUi_Do.
std::optional<std::string> automationGet(std::string_view path);
bool automationSet(std::string_view path, std::string_view value);
bool automationDo(std::string_view path, std::string_view action);

// Reads an integer / boolean property value ("1"/"0", "true"/"false").
std::optional<int> parseInt(std::string_view s);
std::optional<bool> parseBool(std::string_view s);

}  // namespace land::ui
