// make_sdf_atlas FONT TABLE ATLAS: the printable Latin-1 characters as distance fields, and their table.

#include <cstdlib>

#include <fmt/format.h>
#include <fmt/os.h>

#include "engine/core/file_system.h"
#include "engine/text/glyph_page.h"

namespace kelsa::engine {
namespace {

constexpr int kSide = 1024;
// An SDF text stands every rectangle on one line, so they all have the full height.
constexpr GlyphStyle kStyle{.size = {48, 48}, .whole_line = true};

void makeAtlas(Font& font, const char* table_file, const char* atlas_file) {
  GlyphPage page(kSide);
  std::vector<std::string> rows;
  for (unsigned code = 0x20; code <= 0xFF; ++code) {
    if (code >= 0x7F && code < 0xA0) continue;
    const Vec4 uv = page.add(font.rasterise(code, kStyle)).value().uv;
    rows.push_back(fmt::format("[{}, {}, {}, {}, {}]", code, uv.x, uv.y, uv.z - uv.x, uv.w - uv.y));
  }
  writePng(page.pixels(), atlas_file);
  fmt::output_file(table_file).print("[{}]\n", fmt::join(rows, ",\n "));
}

}  // namespace
}  // namespace kelsa::engine

int main(int argc, char** argv) {
  kelsa::Log log;
  try {
    if (argc != 4) throw std::invalid_argument("usage: make_sdf_atlas FONT TABLE ATLAS");
    kelsa::engine::Font font(kelsa::engine::FileSystem(log, {}), argv[1]);
    kelsa::engine::makeAtlas(font, argv[2], argv[3]);
  } catch (const std::exception& error) {
    log.ERROR(error.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
