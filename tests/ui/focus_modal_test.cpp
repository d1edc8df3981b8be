// The focus model, modal show (nested forms, close query, close box) and
// user actions that a disabled or hidden control refuses.
#include <gtest/gtest.h>

#include <stdexcept>

#include "driver.h"
#include "ui/ui.h"

using namespace land::ui;

namespace {

// Shows a small form, plainly or modally, and checks where the focus goes, which handlers run and
// how the show ends. The edits append their enter and exit events to log, which is compared as a
// whole, so the order counts. In the modal tests a Driver stands for the user: its onForm entry
// runs inside showModal, so those checks are done before showModal returns.
struct TFboxes : Form {
  TFboxes() : Form("TFboxes", "Boxes") {
    for (Edit *e : {&E1, &E2, &E3}) {
      e->onEnter = [this, e] { log += "enter " + e->name() + ";"; };
      e->onExit = [this, e] { log += "exit " + e->name() + ";"; };
    }
    BOK.modalResult = mrOk;
    // Within the panel, E3 follows the panel's visibility while keeping its own Visible setting.
    E3.setParent(&P1);
  }
  // The order of declaration is the tab order: E1, E2, then E3 inside the panel, then BOK.
  Edit E1{*this, "E1"};
  Edit E2{*this, "E2"};
  Panel P1{*this, "P1"};
  Edit E3{*this, "E3"};
  Button BOK{*this, "BOK", "OK"};
  std::string log;
};

}  // namespace

TEST(Focus, MovingRunsExitThenEnter) {
  TFboxes f;
  f.show();
  EXPECT_EQ(f.log, "enter E1;");  // the first control in tab order
  EXPECT_TRUE(f.E1.focused());
  EXPECT_TRUE(f.E3.userFocus());
  EXPECT_EQ(f.log, "enter E1;exit E1;enter E3;");
  EXPECT_TRUE(automationSet("TFboxes.E2.Text", "x"));  // typing moves the focus first
  EXPECT_EQ(f.log, "enter E1;exit E1;enter E3;exit E3;enter E2;");
  EXPECT_EQ(automationGet("TFboxes.ActiveControl").value_or(""), "E2");
  EXPECT_TRUE(f.E2.userKey(VK_TAB));
  EXPECT_TRUE(f.E3.focused());
  EXPECT_TRUE(f.E3.userKey(VK_TAB, ssShift));
  EXPECT_TRUE(f.E2.focused());
}

TEST(Focus, AnExitHandlerCanKeepTheFocus) {
  TFboxes f;
  f.E1.onExit = [&] {
    f.log += "exit E1;";
    // Taking the focus back during exit cancels the move: the caller gets false and the other
    // control's enter does not run.
    if (f.E1.text() == "1000") f.E1.setFocus();
  };
  f.show();
  f.E1.setText("1000");
  EXPECT_FALSE(f.E2.userFocus());
  EXPECT_FALSE(automationDo("TFboxes.E2", "focus"));
  EXPECT_TRUE(f.E1.focused());
  EXPECT_EQ(f.log, "enter E1;exit E1;exit E1;");  // E2's enter never ran
  // A click on a button needs the focus too.
  int clicks = 0;
  f.BOK.onClick = [&] { ++clicks; };
  EXPECT_FALSE(f.BOK.userClick());
  EXPECT_EQ(clicks, 0);
  f.E1.setText("5");
  EXPECT_TRUE(f.E2.userFocus());
  // Four exits: two refused moves to E2, the refused click on BOK, and the move that succeeds once
  // the text is 5.
  EXPECT_EQ(f.log, "enter E1;exit E1;exit E1;exit E1;exit E1;enter E2;");
}

TEST(Focus, EnterKeyReachesKeyDownOrTheDefaultButton) {
  TFboxes f;
  int seen = 0;
  f.E1.onKeyDown = [&](int &key, ShiftState) {
    seen = key;
    if (key == VK_RETURN) {
      f.E2.setFocus();
      // The key is passed by reference, and setting it to 0 marks it as handled.
      key = 0;
    }
  };
  f.show();
  EXPECT_TRUE(automationDo("TFboxes.E1", "enter"));
  EXPECT_EQ(seen, 13);
  EXPECT_TRUE(f.E2.focused());
  // With a default button, Enter clicks it and the key handler sees nothing.
  int clicks = 0;
  f.BOK.isDefault = true;
  f.BOK.onClick = [&] { ++clicks; };
  seen = 0;
  EXPECT_TRUE(f.E1.userKey(VK_RETURN));
  EXPECT_EQ(seen, 0);
  EXPECT_EQ(clicks, 1);
}

TEST(Focus, DisabledOrHiddenControlsRefuse) {
  TFboxes f;
  int changes = 0;
  f.E2.onChange = [&] { ++changes; };
  EXPECT_FALSE(automationSet("TFboxes.E2.Text", "a")) << "form not shown";
  f.show();
  f.E2.setEnabled(false);
  // Hiding the panel is enough to make E3 refuse, although E3 itself still reads Visible as 1 and
  // only Showing as 0.
  f.P1.setVisible(false);
  struct Case {
    const char *path, *value;
  } refused[] = {{"TFboxes.E2.Text", "a"}, {"TFboxes.E3.Text", "a"}, {"TFboxes.E2.Focused", "1"}};
  for (auto &c : refused) EXPECT_FALSE(automationSet(c.path, c.value)) << c.path;
  EXPECT_FALSE(automationDo("TFboxes.E3", "click"));
  EXPECT_FALSE(f.E2.userFocus());
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(f.E2.text(), "");
  // Reading is always possible.
  EXPECT_EQ(automationGet("TFboxes.E2.Enabled").value_or("?"), "0");
  EXPECT_EQ(automationGet("TFboxes.E3.Visible").value_or("?"), "1");
  EXPECT_EQ(automationGet("TFboxes.E3.Showing").value_or("?"), "0");
  // Tab skips what cannot take the focus.
  EXPECT_TRUE(f.E1.userKey(VK_TAB));
  // From E1, Tab passes the disabled E2 and the E3 in the hidden panel, and lands on the button.
  EXPECT_TRUE(f.BOK.focused());
  // An unknown control or form gives no value at all, which differs from an empty text.
  EXPECT_FALSE(automationGet("TFboxes.Nothing.Text"));
  EXPECT_FALSE(automationGet("TFnowhere.E1"));
}

TEST(Modal, TheHandlerActsAndTheResultIsReturned) {
  uitest::Driver d;
  TFboxes f;
  d.onForm["TFboxes"] = [&] {
    EXPECT_TRUE(f.modal());
    EXPECT_TRUE(automationSet("TFboxes.E2.Text", "abc"));
    EXPECT_TRUE(automationDo("TFboxes.BOK", "click"));
    EXPECT_FALSE(f.visible());
    EXPECT_FALSE(automationSet("TFboxes.E1.Text", "late")) << "closed forms refuse";
  };
  EXPECT_EQ(f.showModal(), mrOk);
  EXPECT_EQ(f.E2.text(), "abc");
  EXPECT_EQ(f.E1.text(), "");
  EXPECT_EQ(d.forms, std::vector<std::string>{"TFboxes"});
  // The last exit comes from the click, which moves the focus from E2 to BOK. The button has no
  // enter handler to log.
  EXPECT_EQ(f.log, "enter E1;exit E1;enter E2;exit E2;");
}

TEST(Modal, WithoutHandlerOrActionsTheFormClosesAsByItsCloseBox) {
  TFboxes f;
  int queries = 0, closes = 0;
  f.onCloseQuery = [&](bool &) { ++queries; };
  f.onClose = [&](CloseAction &) { ++closes; };
  EXPECT_EQ(f.showModal(), mrCancel);
  {
    // This driver has no entry for the form, so the form is reported but nothing acts on it.
    // Leaving the scope removes the handler again.
    uitest::Driver d;  // a user who does nothing
    EXPECT_EQ(f.showModal(), mrCancel);
    EXPECT_EQ(d.forms.size(), 1u);
  }
  // One query and one close for each of the two shows.
  EXPECT_EQ(queries, 2);
  EXPECT_EQ(closes, 2);
  EXPECT_FALSE(f.visible());
}

TEST(Modal, CloseQueryCanRefuseAndOnClickCanVeto) {
  uitest::Driver d;
  TFboxes f;
  int queries = 0, closes = 0;
  // Refuses the first query and allows the second.
  f.onCloseQuery = [&](bool &can) { can = ++queries > 1; };
  f.onClose = [&](CloseAction &) { ++closes; };
  // The button's modal result is set before its handler runs, which can take it back.
  f.BOK.onClick = [&] {
    if (f.E1.text().empty()) {
      messageBox("empty", "check");
      f.setModalResult(mrNone);
    }
  };
  d.onForm["TFboxes"] = [&] {
    EXPECT_TRUE(automationDo("TFboxes.BOK", "click"));  // vetoed by onClick
    EXPECT_EQ(queries, 0);
    EXPECT_TRUE(automationSet("TFboxes.E1.Text", "x"));
    EXPECT_TRUE(automationDo("TFboxes.BOK", "click"));  // refused by the close query
    EXPECT_TRUE(f.visible());
    // The refused close has reset the result to 0, so the next click starts afresh and asks the
    // query a second time.
    EXPECT_EQ(automationGet("TFboxes.ModalResult").value_or(""), "0");
    EXPECT_TRUE(automationDo("TFboxes.BOK", "click"));
    EXPECT_FALSE(f.visible());
  };
  EXPECT_EQ(f.showModal(), mrOk);
  EXPECT_EQ(queries, 2);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(d.messages, std::vector<std::string>{"empty"});
}

TEST(Modal, ACloseBoxRefusedAfterTheHandlerStillEndsTheShow) {
  uitest::Driver d;
  TFboxes f;
  f.onCloseQuery = [](bool &can) { can = false; };
  // Once the handler has returned, no user is left to act, so a refusal at this point does not
  // keep the show open.
  EXPECT_EQ(f.showModal(), mrCancel);
  EXPECT_FALSE(f.visible());
  EXPECT_TRUE(modalForms().empty());
}

TEST(Modal, AResultSetWhileShowingClosesBeforeTheUserIsAsked) {
  uitest::Driver d;
  TFboxes f;
  // The result is already set when the show would turn to the user, so the driver is not called
  // and forms stays empty.
  f.onShow = [&] { f.setModalResult(mrOk); };
  EXPECT_EQ(f.showModal(), mrOk);
  EXPECT_TRUE(d.forms.empty());
}

TEST(Modal, NestedFormsAndTheFormBelowRefusesTheUser) {
  uitest::Driver d;
  TFboxes inner;
  struct TFouter : Form {
    TFouter() : Form("TFouter") {}
    Button BOpen{*this, "BOpen"};
    Button BOK{*this, "BOK"};
  } outer;
  outer.BOK.modalResult = mrYes;
  int innerResult = -1;
  // The inner show runs within the outer button's click, so that click returns only after the
  // inner form has closed and innerResult is set.
  outer.BOpen.onClick = [&] { innerResult = inner.showModal(); };
  std::vector<std::string> order;
  d.onForm["TFouter"] = [&] {
    order.push_back("outer");
    EXPECT_TRUE(automationDo("TFouter.BOpen", "click"));
    EXPECT_EQ(innerResult, mrOk);
    EXPECT_TRUE(outer.visible());
    EXPECT_TRUE(automationDo("TFouter.BOK", "click"));
  };
  d.onForm["TFboxes"] = [&] {
    order.push_back("inner");
    EXPECT_EQ(modalForms().size(), 2u);
    // The outer form stays visible but refuses clicks while the inner one is open. The same click
    // succeeds later, after the inner show has ended.
    EXPECT_FALSE(automationDo("TFouter.BOK", "click")) << "below a modal form";
    EXPECT_EQ(automationGet("TFouter.Visible").value_or(""), "1");
    EXPECT_TRUE(automationDo("TFboxes.BOK", "click"));
    order.push_back("inner closed");
  };
  EXPECT_EQ(outer.showModal(), mrYes);
  EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner", "inner closed"}));
  EXPECT_EQ(d.forms, (std::vector<std::string>{"TFouter", "TFboxes"}));
  EXPECT_TRUE(modalForms().empty());
}

TEST(Modal, AHandlerExceptionBecomesAMessageAndTheFormStays) {
  uitest::Driver d;
  TFboxes f;
  // Without this, the button's mrOk would be set before the handler throws, and the test could not
  // tell the exception's effect from the button's.
  f.BOK.modalResult = mrNone;
  f.BOK.onClick = [] { throw std::runtime_error("'x' is not a valid integer value"); };
  d.onForm["TFboxes"] = [&] {
    // The exception does not reach the caller: the click still returns true and the text goes to
    // the message box. The form then has to be closed explicitly, which gives mrCancel.
    EXPECT_TRUE(automationDo("TFboxes.BOK", "click"));
    EXPECT_TRUE(f.visible());
    EXPECT_TRUE(automationDo("TFboxes", "close"));
  };
  EXPECT_EQ(f.showModal(), mrCancel);
  EXPECT_EQ(d.messages, std::vector<std::string>{"'x' is not a valid integer value"});
}
