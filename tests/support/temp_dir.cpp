/*
 * Gives a test its own uniquely named folder under the system temp directory and deletes it on
 * destruction.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace kelsa::test {

TempDir::TempDir() {
  std::string name = (std::filesystem::temp_directory_path() / "kelsa-XXXXXX").string();
  // mkdtemp fills in the X's in place, so name then holds the real path.
  if (mkdtemp(name.data()) == nullptr) throw std::runtime_error("cannot create " + name);
  path_ = name;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path TempDir::write(const std::filesystem::path& name, std::string_view content) const {
  std::filesystem::path file = path_ / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
  return file;
}

}  // namespace kelsa::test
