// Pieces the parcel editor's files share (not for other subsystems).
#pragma once

#include <string>
#include <string_view>

namespace land::parcel_register {

class TFqlThua;

// Creates the register's form when it does not exist; created tells whether
// it was made now.
TFqlThua &createQlThuaForm(bool &created);

// "Thửa <parcel> thuộc tờ <sheet> đã có. ..." : the duplicate sheet and parcel
// warning of the keyboard path and of Update.
std::string duplicateMessage(std::string_view parcel, std::string_view sheet);

// The note text after the abbreviation rule: the part after the first "="
// when abbreviated, else the part before it; a text without "=" unchanged.
std::string noteAbbreviation(std::string_view note, bool abbreviated);

// Registers the editor's window layout (TFqlThua_layout.cpp) once; the form's
// constructor calls it, so that every program with the form has its layout.
bool registerEditorLayout();

}  // namespace land::parcel_register
