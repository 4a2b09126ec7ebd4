#include <cstdlib>
#include <fstream>
#include <iostream>

#include <CLI/CLI.hpp>

#include "apps/ludo/script_host.h"
#include "desktop/tasks/data_dir.h"
#include "ludo/match/dev/logic_checks.h"
#include "ludo/match/dev/main_old.h"

namespace kelsa::ludo {
namespace {

namespace fs = std::filesystem;

struct Options {
  std::string script;
  std::vector<int> size{720, 1280};
  std::uint32_t seed = 1;
  std::string data_dir = desktop::defaultDataDir();
};

void declareOptions(CLI::App& app, Options& options) {
  app.add_flag("--headless")->description("Run without a window")->required();
  app.add_option("--script", options.script, "JSON commands, one a line; - is standard input")
      ->type_name("FILE")
      ->required();
  app.add_option("--size", options.size, "Screen size in pixels")
      ->delimiter('x')
      ->expected(2)
      ->check(CLI::Range(1, engine::kMaxTextureSide))
      ->option_text("WxH [720x1280]");
  app.add_option("--seed", options.seed, "Seed of everything random")->capture_default_str();
  app.add_option("--data-dir", options.data_dir, "Where the game keeps its files")
      ->type_name("DIR")
      ->capture_default_str();
}

void runScript(Log& log, const Options& options) {
  std::ifstream file;
  if (options.script != "-") {
    file.open(options.script);
    if (!file || fs::is_directory(options.script)) {
      throw std::runtime_error("cannot read the script " + options.script);
    }
  }
  const ScriptSettings settings{
      .size = {options.size[0], options.size[1]},
      .folders = engine::Folders::besideProgram(desktop::sharedFolder(options.data_dir)),
      .seed = options.seed};
  ScriptHost(log, settings, std::cout).run(file.is_open() ? file : std::cin);
}

}  // namespace
}  // namespace kelsa::ludo

int main(int argc, char** argv) {
  CLI::App app("Ludo for four seats");
  kelsa::ludo::Options options;
  kelsa::ludo::declareOptions(app, options);
  CLI11_PARSE(app, argc, argv);

  kelsa::Log log;
  try {
    kelsa::ludo::runScript(log, options);
  } catch (const std::exception& error) {
    log.ERROR(error.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
