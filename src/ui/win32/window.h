// The window of one form: a top-level window with a native control for each
// control of the model (and for each caption of the form's layout), placed by
// the form's declarative layout. It observes the model (sync) and turns what
// a person does into the same user actions the automation interface takes.
#pragma once

#include <memory>
#include <string>
#include <vector>

// The model's headers first: it names a few keys and message box codes as
// the platform does, which <windows.h> defines as macros.
#include "ui/layout.h"
#include "ui/ui.h"

#include <windows.h>

namespace land::ui::win32 {

enum class Type {
  Text, Label, Panel, Group, ToolBar, Pages, Sheet, Image, Edit, Memo, Button, Check, Radio, RadioGroup,
  RadioItem, ToolButton, Combo, List, CheckList, ListView, Spin, Grid, Navigator, NavButton, Drive, Dir,
};

// One native window of the form.
struct Item {
  Type type = Type::Text;
  Control *control = nullptr;          // null for the layout's own captions
  const layout::Node *node = nullptr;  // null when the layout does not place it
  Control *within = nullptr;           // a layout caption: the container control it lies in
  int sub = -1;                        // radio group item, navigator button
  HWND hwnd = nullptr;
  HWND spin = nullptr;                 // a spin edit's arrows
  layout::Rect dlu;                    // where the layout put it (DLU)
  // What the window shows, to write only what changed.
  std::wstring text;
  std::string itemsText;
  int state = -2, index = -2, count = -1;
  int shown = -1, enabled = -1, isDefault = -1;
  Font font;
  bool fontSet = false;
  std::vector<int> fields;  // a grid's shown columns: their field numbers
  std::vector<std::string> formats;  // and their display formats
};

class FormWindow {
 public:
  explicit FormWindow(Form &form);
  ~FormWindow();
  FormWindow(const FormWindow &) = delete;
  FormWindow &operator=(const FormWindow &) = delete;

  // Makes the window (hidden) over owner; false when no window can be made.
  bool create(HWND owner, bool modeless);
  void show(bool activate);
  // Brings every window in step with the model.
  void sync();
  // Keys and clicks before they reach the control: routed through the
  // model. True when the message was used up.
  bool preTranslate(MSG &msg);

  HWND hwnd() const { return hwnd_; }
  // The window's handle, known from its first message on.
  void attach(HWND h) {
    if (!hwnd_) hwnd_ = h;
  }
  Form *form() const { return form_; }
  // The model form went away (modeless windows): the window only waits to go.
  void detach() { form_ = nullptr; }
  bool owns(HWND h) const;

  LRESULT proc(UINT msg, WPARAM wp, LPARAM lp);

  // The window of a form, or null.
  static FormWindow *of(const Form &f);
  static const std::vector<FormWindow *> &all();

 private:
  void createItems();
  void createItem(Item &it);
  void createMenu();
  void createHints();  // hints.cpp
  void applyLayout();
  void fitWindow();
  layout::Size clientDlu() const;
  // The layout's size in pixels, and the work area of the window's monitor.
  SIZE naturalPixels();
  RECT workArea() const;
  // Scroll bars where the client area is smaller than the layout (a form
  // larger than the screen); the controls are placed shifted by their
  // positions.
  void updateScrollBars();
  void scrollBy(int bar, WPARAM request);
  void syncItem(Item &it);
  void syncFocus();
  void onCommand(Item &it, int code);
  LRESULT onNotify(Item &it, NMHDR *nm);
  Item *itemOf(HWND h);
  Item *itemOfControl(const Control *c, int sub = -1);
  Item *itemOfNode(const layout::Node *n);
  HFONT fontFor(const Font &f);
  bool vni(const Item &it) const;
  std::wstring shown(const Item &it, std::string_view bytes) const;
  std::string typed(const Item &it, std::wstring_view text) const;
  std::wstring windowText(HWND h) const;
  std::wstring windowCaption() const;
  void setText(Item &it, const std::wstring &w);
  // Grid (grid.cpp).
  void createGrid(Item &it);
  void syncGrid(Item &it);
  LRESULT gridNotify(Item &it, NMHDR *nm);
  void beginCellEdit(Item &it, int row, int col);
  void endCellEdit(bool commit);
  void listenTo(table::Table *t);
  // The model's measure of a node for the layout.
  layout::Metrics metrics();
  layout::Size measure(const layout::Node &n);
  int textWidthDlu(const std::wstring &s, HFONT f) const;

  Form *form_;
  HWND hwnd_ = nullptr;
  HWND owner_ = nullptr;
  bool modeless_ = false;
  HFONT dialogFont_ = nullptr;
  std::vector<std::pair<Font, HFONT>> fonts_;
  int baseX_ = 6, baseY_ = 13;  // dialog base units of the font, in pixels
  int dpi_ = 96;
  int scrollX_ = 0, scrollY_ = 0;  // pixels of the layout above and left of the client area
  bool inScrollUpdate_ = false;
  HMENU menu_ = nullptr;
  std::string menuSig_;
  std::vector<MenuItem *> menuItems_;  // id - kMenuBase
  std::vector<std::unique_ptr<Item>> items_;
  std::vector<std::pair<table::Table *, int>> listeners_;
  const layout::FormLayout *layout_ = nullptr;
  bool syncing_ = false;
  bool dirtyRows_ = true;
  // In-place cell editor of a grid.
  HWND cellEdit_ = nullptr;
  Item *cellGrid_ = nullptr;
  int cellCol_ = -1;
};

// The font a control shows in: a tool button has none of its own and takes
// its tool bar's.
const Font &shownFont(const Control &c);

// Dialog units to pixels and back, with the base units of the dialog font.
int dluX(int dlu, int baseX);
int dluY(int dlu, int baseY);

// The library's file name without its extension ("landreg"), the title of
// its windows that have none of their own.
std::wstring moduleTitle();

// The window class names of this library (unique to each DLL), registered
// on first use.
const wchar_t *formClassName();
// Unregisters the class when formClassName registered it (at unload).
void unregisterFormClass();
HINSTANCE moduleInstance();

// While it lives, this library's manifest (resource 2, the common controls
// of version 6) is the active one of the thread, so that the windows and
// dialogs made meanwhile draw in the system's current style whatever the
// host's own manifest asks for. Does nothing where the context cannot be made.
class ManifestScope {
 public:
  ManifestScope();
  ~ManifestScope();
  ManifestScope(const ManifestScope &) = delete;
  ManifestScope &operator=(const ManifestScope &) = delete;

 private:
  ULONG_PTR cookie_ = 0;
  bool active_ = false;
};

// Window property naming each control's model name (a global atom), for tests
// that drive the windows from outside.
inline constexpr wchar_t kNameProp[] = L"LandUi.Name";
inline constexpr UINT_PTR kMenuBase = 0x4000;
inline constexpr UINT_PTR kItemBase = 0x100;
// Posted to a detached window: it deletes itself.
inline constexpr UINT kDestroyLater = WM_APP + 1;

}  // namespace land::ui::win32
