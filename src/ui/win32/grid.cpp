// Data grids: a virtual report list over the records in view. The current
// row follows the table's cursor and a row the user chooses moves the cursor;
// a cell of an editable column is edited in place and handed to the grid's
// own validation as typed text.
#include <algorithm>
#include <cstdint>

#include "base/numtext.h"
#include "table/table.h"
#include "ui/win32/text.h"
#include "ui/win32/window.h"
// After the model's headers (window.h): it brings <windows.h>.
#include "ui/win32/cell_editor.h"

#include <commctrl.h>

namespace land::ui::win32 {

namespace {

bool numeric(table::FieldType t) {
  using table::FieldType;
  return t == FieldType::Int16 || t == FieldType::Int32 || t == FieldType::Double || t == FieldType::AutoInc;
}

std::string columnsSignature(const DBGrid &g) {
  std::string s;
  for (const GridColumn &c : g.shownColumns()) s += c.field + "|" + c.title + "|" + std::to_string(c.width) + "|" + c.displayFormat + "\n";
  return s;
}

// A memo or picture field shows what it holds by its kind, as a grid
// cell has no room for its text or bytes.
std::wstring cellShownAs(table::FieldType type, bool empty) {
  if (type == table::FieldType::Memo) return empty ? L"(Memo)" : L"(MEMO)";
  return empty ? L"(Blob)" : L"(BLOB)";
}

// Columns of their own text colour (custom draw of the report list).
LRESULT columnColors(const DBGrid &g, NMLVCUSTOMDRAW *cd) {
  switch (cd->nmcd.dwDrawStage) {
    case CDDS_PREPAINT: return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT: return CDRF_NOTIFYSUBITEMDRAW;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      auto cols = g.shownColumns();
      size_t i = static_cast<size_t>(cd->iSubItem);
      std::uint32_t c = i < cols.size() ? cols[i].textColor : clWindowText;
      const bool selected = ListView_GetItemState(cd->nmcd.hdr.hwndFrom, static_cast<int>(cd->nmcd.dwItemSpec), LVIS_SELECTED);
      cd->clrText = (c & 0x80000000u) || selected ? CLR_DEFAULT : static_cast<COLORREF>(c);
      return CDRF_DODEFAULT;
    }
    default: return CDRF_DODEFAULT;
  }
}

// A cell's text as the column's display format shows it (number fields only).
std::string cellShown(const table::Table &t, int row, int field, const std::string &format) {
  std::string stored = t.asStringAt(row, field);
  double v = 0;
  if (format.empty() || stored.empty() || t.fieldDef(field).type != table::FieldType::Double ||
      !base::isNumber(stored, v))
    return stored;
  return formatDisplay(format, v);
}

}  // namespace

void FormWindow::createGrid(Item &it) {
  it.hwnd = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                            WS_CHILD | WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS,
                            0, 0, 0, 0, hwnd_, nullptr, moduleInstance(), nullptr);
  if (!it.hwnd) return;
  ListView_SetExtendedListViewStyle(it.hwnd, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  SendMessageW(it.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(dialogFont_), FALSE);
  std::wstring wname = utf8ToWide(it.control->name());
  SetPropW(it.hwnd, kNameProp, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(GlobalAddAtomW(wname.c_str()))));
  listenTo(static_cast<DBGrid *>(it.control)->table());
}

// The grid's rows are drawn again after every change of its table (once per table).
void FormWindow::listenTo(table::Table *t) {
  if (!t) return;
  for (auto &l : listeners_)
    if (l.first == t) return;
  int id = t->addListener([this](table::Event e) {
    if (e != table::Event::StateChanged) dirtyRows_ = true;
  });
  listeners_.emplace_back(t, id);
}

void FormWindow::syncGrid(Item &it) {
  auto *g = static_cast<DBGrid *>(it.control);
  table::Table *t = g->table();
  // A data source given another table (or none) shows that table's fields.
  std::string sig = columnsSignature(*g) + std::to_string(reinterpret_cast<uintptr_t>(t));
  listenTo(t);
  if (sig != it.itemsText) {
    it.itemsText = sig;
    while (ListView_DeleteColumn(it.hwnd, 0)) {
    }
    it.fields.clear();
    it.formats.clear();
    int i = 0;
    for (const GridColumn &c : g->shownColumns()) {
      int f = t ? t->findField(c.field) : -1;
      it.fields.push_back(f);
      it.formats.push_back(c.displayFormat);
      std::wstring title = shown(it, c.title);
      // The column's own width (pixels at 96 DPI), at least its title's.
      int w = std::max(MulDiv(c.width, dpi_, 96), ListView_GetStringWidth(it.hwnd, title.c_str()) + 16);
      LVCOLUMNW lc{};
      lc.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
      lc.fmt = f >= 0 && numeric(t->fieldDef(f).type) && i > 0 ? LVCFMT_RIGHT : LVCFMT_LEFT;
      lc.cx = w;
      lc.pszText = title.data();
      ListView_InsertColumn(it.hwnd, i++, &lc);
    }
    it.count = -1;
  }
  int count = t ? t->recordCount() : 0;
  if (count != it.count) {
    it.count = count;
    ListView_SetItemCountEx(it.hwnd, count, LVSICF_NOSCROLL);
    it.index = -2;
    dirtyRows_ = true;
  }
  int row = t && !t->isEmpty() ? t->recNo() - 1 : -1;
  if (row != it.index) {
    it.index = row;
    ListView_SetItemState(it.hwnd, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    if (row >= 0) {
      ListView_SetItemState(it.hwnd, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      ListView_EnsureVisible(it.hwnd, row, FALSE);
    }
  }
  if (dirtyRows_) {
    dirtyRows_ = false;
    InvalidateRect(it.hwnd, nullptr, FALSE);
  }
}

LRESULT FormWindow::gridNotify(Item &it, NMHDR *nm) {
  auto *g = static_cast<DBGrid *>(it.control);
  table::Table *t = g->table();
  if (nm->code == LVN_GETDISPINFOW) {
    auto *di = reinterpret_cast<NMLVDISPINFOW *>(nm);
    if ((di->item.mask & LVIF_TEXT) && di->item.cchTextMax > 0) {
      std::wstring w;
      int col = di->item.iSubItem;
      if (t && col >= 0 && col < static_cast<int>(it.fields.size()) && it.fields[static_cast<size_t>(col)] >= 0) {
        const int row = di->item.iItem + 1, f = it.fields[static_cast<size_t>(col)];
        const table::FieldType type = t->fieldDef(f).type;
        if (type == table::FieldType::Memo || type == table::FieldType::Blob)
          w = cellShownAs(type, t->asStringAt(row, f).empty());
        else
          w = shown(it, cellShown(*t, row, f, it.formats[static_cast<size_t>(col)]));
      }
      size_t n = std::min(w.size(), static_cast<size_t>(di->item.cchTextMax - 1));
      w.copy(di->item.pszText, n);
      di->item.pszText[n] = L'\0';
    }
    return 0;
  }
  if (nm->code == NM_CUSTOMDRAW) return columnColors(*g, reinterpret_cast<NMLVCUSTOMDRAW *>(nm));
  if (syncing_ || !t) return 0;
  auto choose = [&](int row) {
    if (row >= 0 && row + 1 != t->recNo()) g->set("RecNo", std::to_string(row + 1));
  };
  switch (nm->code) {
    case LVN_ITEMCHANGED: {
      auto *lv = reinterpret_cast<NMLISTVIEW *>(nm);
      if (lv->iItem >= 0 && (lv->uNewState & LVIS_SELECTED) && !(lv->uOldState & LVIS_SELECTED)) choose(lv->iItem);
      break;
    }
    case NM_CLICK: {
      auto *ia = reinterpret_cast<NMITEMACTIVATE *>(nm);
      if (ia->iItem < 0) break;
      choose(ia->iItem);
      if (ia->iSubItem >= 0) g->act("cellclick", std::to_string(ia->iSubItem));
      break;
    }
    case NM_DBLCLK: {
      auto *ia = reinterpret_cast<NMITEMACTIVATE *>(nm);
      if (ia->iItem < 0) break;
      choose(ia->iItem);
      g->act("dblclick", std::to_string(std::max(0, ia->iSubItem)));
      sync();
      // A double click handler that took the focus elsewhere (a calculator
      // taking the cell's text) keeps it: no cell editor then.
      if (g->focused()) beginCellEdit(it, ia->iItem, std::max(0, ia->iSubItem));
      return 0;
    }
    case LVN_COLUMNCLICK: g->act("titleclick", std::to_string(reinterpret_cast<NMLISTVIEW *>(nm)->iSubItem)); break;
    default: return 0;
  }
  sync();
  return 0;
}

void FormWindow::beginCellEdit(Item &it, int row, int col) {
  auto *g = static_cast<DBGrid *>(it.control);
  auto cols = g->shownColumns();
  if (g->readOnly || col < 0 || col >= static_cast<int>(cols.size()) || cols[static_cast<size_t>(col)].readOnly ||
      !g->userCanAct() || cellEdit_)
    return;
  RECT rc{};
  if (!ListView_GetSubItemRect(it.hwnd, row, col, LVIR_LABEL, &rc)) return;
  MapWindowPoints(it.hwnd, hwnd_, reinterpret_cast<POINT *>(&rc), 2);
  const GridColumn &column = cols[static_cast<size_t>(col)];
  std::wstring w = shown(it, g->cellText(column.field));
  std::vector<std::wstring> picks;
  for (const std::string &p : column.pickList) picks.push_back(shown(it, p));
  cellEdit_ = createCellEditor(hwnd_, rc, w, picks, moduleInstance());
  if (!cellEdit_) return;
  SetWindowPos(cellEdit_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SendMessageW(cellEdit_, WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(g->font())), FALSE);
  if (picks.empty()) SendMessageW(cellEdit_, EM_SETSEL, 0, -1);
  else SendMessageW(cellEdit_, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
  cellGrid_ = &it;
  cellCol_ = col;
  SetFocus(cellEdit_);
}

void FormWindow::endCellEdit(bool commit) {
  if (!cellEdit_) return;
  HWND e = cellEdit_;
  Item *it = cellGrid_;
  cellEdit_ = nullptr;
  cellGrid_ = nullptr;
  std::wstring w = windowText(e);
  DestroyWindow(e);
  if (!it || !form_) return;
  auto *g = static_cast<DBGrid *>(it->control);
  SetFocus(it->hwnd);
  if (commit) {
    if (g->selectedIndex() != cellCol_) g->act("cellclick", std::to_string(cellCol_));
    g->userText(typed(*it, w));
  }
  sync();
}

}  // namespace land::ui::win32
