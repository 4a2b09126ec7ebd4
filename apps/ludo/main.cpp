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
  std::string entry = "main";
  std::string platform = "android";
  bool replay = false;
  bool logic_checks = false;
};

const std::map<std::string, Platform> kPlatforms{
    {"android", Platform::Android}, {"ios", Platform::Ios}, {"windows", Platform::Windows}};

void declareDevelopmentOptions(CLI::App& app, Options& options) {
  CLI::App& group = *app.add_option_group("Development");
  group.add_option("--entry", options.entry, "The game's entry object, or the one for development")
      ->check(CLI::IsMember({"main", "dev"}))
      ->capture_default_str();
  group.add_option("--platform", options.platform, "The host's profile; only android gets messages")
      ->check(CLI::IsMember(kPlatforms))
      ->capture_default_str();
  group.add_flag("--replay", options.replay, "With --entry dev: replay the log in ./opeartion.txt");
  group.add_flag("--logic-checks", options.logic_checks, "Print the checks of the board model and stop");
}

void declareOptions(CLI::App& app, Options& options) {
  CLI::Option* headless = app.add_flag("--headless")->description("Run without a window");
  app.add_option("--script", options.script, "JSON commands, one a line; - is standard input")
      ->type_name("FILE")
      ->needs(headless);
  app.add_option("--size", options.size, "Screen size in pixels")
      ->delimiter('x')
      ->expected(2)
      ->check(CLI::Range(1, engine::kMaxTextureSide))
      ->option_text("WxH [720x1280]");
  app.add_option("--seed", options.seed, "Seed of everything random")->capture_default_str();
  app.add_option("--data-dir", options.data_dir, "Where the game keeps its files")
      ->type_name("DIR")
      ->capture_default_str();
  declareDevelopmentOptions(app, options);
}

engine::Folders folders(const Options& options) {
  return engine::Folders::besideProgram(desktop::sharedFolder(options.data_dir));
}

ScriptSettings::Loader bundleLoader(const Options& options) {
  if (options.entry != "dev") {
    if (options.replay) throw std::runtime_error("--replay needs --entry dev");
    return loadEntryModule;
  }
  // Standard output is kept for the script's answers.
  return [replay = options.replay](Context& context) {
    return std::make_unique<main_old>(context, replay, std::cerr);
  };
}

void runChecks(Log& log, const Options& options) {
  engine::Engine engine(log, {.folders = folders(options)});
  Context context(engine, {});
  LogicChecks(context, std::cout).runAll();
}

void runScript(Log& log, const Options& options) {
  if (options.script.empty()) throw std::runtime_error("nothing to do: give --headless --script FILE");
  std::ifstream file;
  if (options.script != "-") {
    file.open(options.script);
    if (!file || fs::is_directory(options.script)) {
      throw std::runtime_error("cannot read the script " + options.script);
    }
  }
  const ScriptSettings settings{.size = {options.size[0], options.size[1]},
                                .folders = folders(options),
                                .seed = options.seed,
                                .load_bundle = bundleLoader(options),
                                .platform = kPlatforms.at(options.platform)};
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
    options.logic_checks ? kelsa::ludo::runChecks(log, options) : kelsa::ludo::runScript(log, options);
  } catch (const std::exception& error) {
    log.ERROR(error.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
