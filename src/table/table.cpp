// Temporary stub: the engine follows shortly.
#include "table/table.h"

namespace land::table {

namespace {
[[noreturn]] void todo() { throw Error("table engine not built yet"); }
}  // namespace

std::string_view typeName(FieldType) { return "String"; }
FieldDef FieldDef::range(double lo, double hi) const { FieldDef f = *this; f.hasRange = true; f.minValue = lo; f.maxValue = hi; return f; }
FieldDef FieldDef::label(std::string text) const { FieldDef f = *this; f.displayLabel = std::move(text); return f; }
static FieldDef mk(std::string n, FieldType t, int s = 0) { FieldDef f; f.name = std::move(n); f.type = t; f.size = s; return f; }
FieldDef stringField(std::string name, int size) { return mk(std::move(name), FieldType::String, size); }
FieldDef int16Field(std::string name) { return mk(std::move(name), FieldType::Int16); }
FieldDef int32Field(std::string name) { return mk(std::move(name), FieldType::Int32); }
FieldDef doubleField(std::string name) { return mk(std::move(name), FieldType::Double); }
FieldDef boolField(std::string name) { return mk(std::move(name), FieldType::Bool); }
FieldDef autoIncField(std::string name) { return mk(std::move(name), FieldType::AutoInc); }
FieldDef memoField(std::string name) { return mk(std::move(name), FieldType::Memo); }
FieldDef blobField(std::string name) { return mk(std::move(name), FieldType::Blob); }

int64_t Value::asInt() const { return i_; }
double Value::asDouble() const { return d_; }
bool Value::asBool() const { return i_ != 0; }
std::string Value::asString() const { return s_; }
bool operator==(const Value &a, const Value &b) { return a.kind_ == b.kind_ && a.i_ == b.i_ && a.d_ == b.d_ && a.s_ == b.s_; }

struct Table::Impl { std::string name; std::string empty; std::vector<FieldDef> fields; };
Table::Table(std::string name) : d_(std::make_unique<Impl>()) { d_->name = std::move(name); }
Table::Table(std::string name, std::vector<FieldDef> fields, std::vector<IndexDef>) : Table(std::move(name)) { d_->fields = std::move(fields); }
Table::~Table() = default;
const std::string &Table::name() const { return d_->name; }
void Table::defineFields(std::vector<FieldDef> fields) { d_->fields = std::move(fields); }
void Table::addField(FieldDef field) { d_->fields.push_back(std::move(field)); }
int Table::fieldCount() const { return int(d_->fields.size()); }
const FieldDef &Table::fieldDef(int field) const { return d_->fields.at(size_t(field)); }
const std::vector<FieldDef> &Table::fieldDefs() const { return d_->fields; }
int Table::findField(std::string_view) const { return -1; }
int Table::fieldIndex(std::string_view) const { todo(); }
void Table::addIndex(std::string_view, std::string_view, unsigned, std::string_view, std::string_view) {}
void Table::addIndex(const IndexDef &) {}
void Table::addIndexes(std::initializer_list<IndexDef>) {}
bool Table::deleteIndex(std::string_view) { return false; }
void Table::deleteAllIndexes() {}
bool Table::hasIndex(std::string_view) const { return false; }
std::vector<IndexDef> Table::indexDefs() const { return {}; }
void Table::setIndexName(std::string_view) {}
const std::string &Table::indexName() const { return d_->empty; }
int Table::indexFieldCount() const { return 0; }
int Table::indexField(int) const { todo(); }
bool Table::isNull(int) const { return true; }
std::string Table::asString(int) const { return {}; }
std::string_view Table::text(int) const { return {}; }
int Table::asInt(int) const { return 0; }
double Table::asDouble(int) const { return 0; }
bool Table::asBool(int) const { return false; }
Value Table::value(int) const { return {}; }
void Table::setString(int, std::string_view) { todo(); }
void Table::setInt(int, int) { todo(); }
void Table::setDouble(int, double) { todo(); }
void Table::setBool(int, bool) { todo(); }
void Table::setNull(int) { todo(); }
void Table::setValue(int, const Value &) { todo(); }
std::string Table::recordLine(char) const { return {}; }
void Table::append() { todo(); }
void Table::insert() { todo(); }
void Table::edit() { todo(); }
bool Table::post() { return true; }
bool Table::tryPost(std::string *, bool *) { return true; }
void Table::cancel() {}
void Table::deleteRecord() {}
void Table::emptyTable() {}
bool Table::appendRecord(std::initializer_list<Value>) { todo(); }
State Table::state() const { return State::Browse; }
bool Table::modified() const { return false; }
void Table::disableConstraints() {}
void Table::enableConstraints() {}
bool Table::constraintsEnabled() const { return true; }
void Table::first() {}
void Table::last() {}
void Table::next() {}
void Table::prior() {}
int Table::moveBy(int) { return 0; }
bool Table::bof() const { return true; }
bool Table::eof() const { return true; }
bool Table::isEmpty() const { return true; }
int Table::recordCount() const { return 0; }
int Table::totalCount() const { return 0; }
int Table::recNo() const { return 0; }
bool Table::setRecNo(int) { return false; }
Bookmark Table::bookmark() const { return {}; }
bool Table::bookmarkValid(Bookmark) const { return false; }
bool Table::gotoBookmark(Bookmark) { return false; }
bool Table::findKey(const std::vector<Value> &) { return false; }
bool Table::findNearest(const std::vector<Value> &) { return false; }
bool Table::locate(std::string_view, const std::vector<Value> &, unsigned) { return false; }
Value Table::lookup(std::string_view, const std::vector<Value> &, std::string_view) const { return {}; }
bool Table::setFilter(std::string_view, std::string *) { return true; }
const std::string &Table::filter() const { return d_->empty; }
void Table::setFiltered(bool) {}
bool Table::filtered() const { return false; }
void Table::setFilterOptions(unsigned) {}
unsigned Table::filterOptions() const { return 0; }
bool Table::checkFilter(std::string_view, std::string *) const { return true; }
bool Table::currentPassesFilter() const { return true; }
void Table::setRange(const std::vector<Value> &, const std::vector<Value> &) {}
void Table::cancelRange() {}
bool Table::hasRange() const { return false; }
int Table::addListener(Listener) { return 0; }
void Table::removeListener(int) {}
void Table::disableControls() {}
void Table::enableControls() {}
bool Table::controlsDisabled() const { return false; }
bool Table::saveToFile(const std::string &, std::string *) { return false; }
bool Table::loadFromFile(const std::string &, std::string *, LoadFields) { return false; }
void Table::assignFrom(const Table &) {}

}  // namespace land::table
