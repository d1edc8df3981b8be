// Opening any table file as a packet, and converting between the forms.
#include "landtable.h"

#include "port/port.h"

namespace landtable {

using land::table::FileForm;
using land::table::LoadFields;
using land::table::Table;

namespace {

std::string cannotRead(const std::string &path, const std::string &why) {
  return "Cannot read \"" + path + "\": " + why;
}

}  // namespace

bool open(const std::string &path, Opened &out, std::string &error) {
  out = Opened{};
  std::string why;
  switch (land::port::kindOf(path)) {
    case land::port::FileKind::None: error = cannotRead(path, "the file does not exist"); return false;
    case land::port::FileKind::Directory: error = cannotRead(path, "it is a folder"); return false;
    default: break;
  }
  if (!land::port::readFile(path, out.bytes, &why)) {
    error = cannotRead(path, why);
    return false;
  }
  out.form = land::table::fileFormOf(out.bytes);
  if (out.form == FileForm::Unknown) {
    error = cannotRead(path, "it is not a table file");
    return false;
  }
  if (out.form == FileForm::Sqlite) {
    // The 1.0 file as the packet its table saves as.
    Table t(land::port::fileNameOf(path));
    if (!t.loadFromFile(path, &error, LoadFields::FromFile)) return false;
    out.indexes = t.indexDefs();
    if (!t.toPacket(out.bytes, &why)) {
      error = cannotRead(path, why);
      return false;
    }
  }
  if (!land::table::packet::read(out.bytes, out.packet, why)) {
    error = cannotRead(path, why);
    return false;
  }
  return true;
}

bool convert(const std::string &in, const std::string &out, FileForm form, std::string &error) {
  Table t(land::port::fileNameOf(in));
  return t.loadFromFile(in, &error, LoadFields::FromFile) && t.saveToFile(out, &error, form);
}

}  // namespace landtable
