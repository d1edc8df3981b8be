// What a Windows DLL exports and imports, read from its image as the loader
// mapped it: the names of its export table and the DLLs of its import table.
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <set>
#include <stdexcept>
#include <string>

namespace landtest {

class ModuleImage {
 public:
  explicit ModuleImage(const char *dll) : module_(LoadLibraryA(dll)) {
    if (!module_) throw std::runtime_error(std::string("cannot load ") + dll);
  }
  ~ModuleImage() { FreeLibrary(module_); }
  ModuleImage(const ModuleImage &) = delete;
  ModuleImage &operator=(const ModuleImage &) = delete;

  // The names of the export table (decorated as they stand there).
  std::set<std::string> exportedNames() const {
    std::set<std::string> names;
    const IMAGE_DATA_DIRECTORY &d = directory(IMAGE_DIRECTORY_ENTRY_EXPORT);
    if (!d.VirtualAddress) return names;
    const auto *table = at<IMAGE_EXPORT_DIRECTORY>(d.VirtualAddress);
    const auto *nameRvas = at<DWORD>(table->AddressOfNames);
    for (DWORD i = 0; i < table->NumberOfNames; ++i) names.insert(at<char>(nameRvas[i]));
    return names;
  }

  // The DLLs of the import table, in lower case.
  std::set<std::string> importedDlls() const {
    std::set<std::string> dlls;
    const IMAGE_DATA_DIRECTORY &d = directory(IMAGE_DIRECTORY_ENTRY_IMPORT);
    if (!d.VirtualAddress) return dlls;
    for (const auto *imp = at<IMAGE_IMPORT_DESCRIPTOR>(d.VirtualAddress); imp->Name; ++imp) {
      std::string name = at<char>(imp->Name);
      for (char &c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
      dlls.insert(name);
    }
    return dlls;
  }

 private:
  template <class T>
  const T *at(DWORD rva) const {
    return reinterpret_cast<const T *>(reinterpret_cast<const unsigned char *>(module_) + rva);
  }
  const IMAGE_DATA_DIRECTORY &directory(int entry) const {
    const auto *dos = at<IMAGE_DOS_HEADER>(0);
    const auto *nt = at<IMAGE_NT_HEADERS>(static_cast<DWORD>(dos->e_lfanew));
    return nt->OptionalHeader.DataDirectory[entry];
  }

  HMODULE module_;
};

}  // namespace landtest
