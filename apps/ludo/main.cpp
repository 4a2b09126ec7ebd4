/*
 * Turns the command line into options and runs one of three things: the board model's checks, a
 * script of commands, or the playable match. Options are declared in groups, parsed, and then
 * resolved by sessionSettings into the folders, size, seed and entry loader that the modes draw
 * on. Exceptions thrown by the chosen mode end up in the log and in a failing exit code.
 */
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>

#include <CLI/CLI.hpp>

#include "apps/ludo/play/play_command.h"
#include "apps/ludo/script_host.h"
#include "desktop/tasks/data_dir.h"
#include "ludo/match/dev/logic_checks.h"
#include "ludo/match/dev/main_old.h"

namespace kelsa::ludo {
namespace {

namespace fs = std::filesystem;

// An optional or a vector stays empty when its option is not given, which lets sessionSettings
// tell a missing value from a chosen one, such as a seed of 0.
struct Options {
  play::PlayOptions play{.data_dir = desktop::defaultDataDir()};
  std::optional<std::string> script;
  std::vector<int> size;
  std::optional<std::uint32_t> seed;
  bool dev_entry = false;
  bool replay = false;
  bool logic_checks = false;
};

/// An option that takes one of a few words; the first is the default.
template <class Value>
CLI::Option* addChoice(CLI::App& app, const std::string& name, Value& target,
                       const std::vector<std::pair<std::string, Value>>& words,
                       const std::string& description) {
  // The parser calls this after addChoice has returned, so the words are copied, while the target
  // is a reference and must outlive the parsing. The IsMember check runs first and refuses unknown
  // words, so the search finds an entry.
  const auto store = [&target, words](const std::string& word) {
    target = std::ranges::find(words, word, &std::pair<std::string, Value>::first)->second;
  };
  // default_str sets just the text in the help. The target must already hold the first word's
  // value, as dev_entry holds false for "main".
  return app.add_option_function<std::string>(name, store, description)
      ->check(CLI::IsMember(words))
      ->type_name("WORD")
      ->default_str(words.front().first);
}

void declareMatchOptions(CLI::App& app, play::PlayOptions& options) {
  play::Setup& setup = options.setup;
  // The options are collected so that the loop below can bar each of them beside --resume, since a
  // saved match brings its own table.
  const std::array new_match{
      addChoice(app, "--mode", setup.mode,
                {{"computer", GAME_VS_COMPUTER},
                 {"local", GAME_VS_LOCAL},
                 {"online", GAME_VS_ONLINE},
                 {"audience", GAME_VS_AUDIENCE}},
                "Play the computer, friends at this screen or a stand-in server, or watch"),
      addChoice(app, "--game", setup.game,
                {{"classic", GAME_TYPE_LUDO_CLASSIC}, {"magic", GAME_MAGIC}, {"quick", GAME_QUICK}},
                "Magic adds props; in a quick match one piece wins"),
      app.add_option("--players", setup.players, "How many seats are taken")
          ->check(CLI::Range(2, kSeatCount))
          ->capture_default_str(),
      addChoice(app, "--color", setup.color,
                {{"blue", COLOR_BLUE}, {"red", COLOR_RED}, {"green", COLOR_GREEN}, {"yellow", COLOR_YELLOW}},
                "Your colour, at the bottom left"),
      app.add_option("--name", setup.names, "Your name; give it again for the next seats clockwise")
          ->allow_extra_args(false)};
  CLI::Option* resume = app.add_flag("--resume", options.resume, "Continue the saved match");
  for (CLI::Option* option : new_match) resume->excludes(option);
}

// --entry and --platform need --script, which itself needs --headless, so both work in a scripted
// run without a window.
void declareDevelopmentOptions(CLI::App& app, Options& options) {
  CLI::Option* script =
      app.add_option("--script", options.script,
                     "Obey JSON commands, one a line, instead of playing; - is standard input")
          ->type_name("FILE")
          ->needs("--headless")
          ->excludes("--screenshot", "--frames");
  addChoice(app, "--entry", options.dev_entry, {{"main", false}, {"dev", true}},
            "The game's entry object, or the one for development")
      ->needs(script);
  addChoice(app, "--platform", options.play.session.platform,
            {{"android", Platform::Android}, {"ios", Platform::Ios}, {"windows", Platform::Windows}},
            "The host's profile; only android gets messages")
      ->needs(script);
  app.add_flag("--replay", options.replay, "With --entry dev: replay the log in ./opeartion.txt");
  app.add_flag("--logic-checks", options.logic_checks, "Print the checks of the board model and stop");
}

void declareHostOptions(CLI::App& app, Options& options) {
  play::PlayOptions& play = options.play;
  app.add_option("--seed", options.seed, "Seed of everything random [a new one; 1 with --headless]");
  app.add_flag("--mute", play.mute, "No sound");
  app.add_option("--data-dir", play.data_dir, "Where the game keeps its files")
      ->type_name("DIR")
      ->capture_default_str();
  // "750x1180" is split at the x into 750 and 1180, and each number is checked against the range.
  // After parsing, the vector is therefore either empty or holds two values.
  app.add_option("--size", options.size, "Screen size in pixels")
      ->delimiter('x')
      ->expected(2)
      ->check(CLI::Range(1, engine::kMaxTextureSide))
      ->option_text("WxH [750x1180; 720x1280 with --script]");
  app.add_flag("--autoplay", play.autoplay, "Let the program click for the people");
  app.add_flag("--headless", play.headless, "Run without a window, at full speed");
  app.add_option("--screenshot", play.screenshot, "Save the last frame as a PNG file")->type_name("FILE");
  // The range refuses negative counts, and its blank description keeps the limits out of the help.
  app.add_option("--frames", play.frames, "Stop after this many frames")
      ->check(CLI::Range(0, std::numeric_limits<int>::max()).description(""))
      ->type_name("N");
}

// A group applies to the options added after it is set. The host options must also come before the
// development ones, because --script looks up --headless, --screenshot and --frames by name when
// it is declared.
void declareOptions(CLI::App& app, Options& options) {
  app.option_defaults()->group("The match");
  declareMatchOptions(app, options.play);
  app.option_defaults()->group("The host");
  declareHostOptions(app, options);
  app.option_defaults()->group("Development");
  declareDevelopmentOptions(app, options);
}

SessionSettings::Loader bundleLoader(const Options& options) {
  if (!options.dev_entry) {
    // Tested here because the answer depends on the value of --entry: "--entry main --replay"
    // fails just as a lone --replay does.
    if (options.replay) throw std::runtime_error("--replay needs --entry dev");
    return loadEntryModule;
  }
  // Standard output is kept for the script's answers.
  return [replay = options.replay](Context& context) {
    return std::make_unique<main_old>(context, replay, std::cerr);
  };
}

SessionSettings sessionSettings(const Options& options) {
  SessionSettings settings = options.play.session;
  settings.load_bundle = bundleLoader(options);
  // Later lines win. A script replaces the player's window size with the session default of
  // 720x1280, and --size replaces either: --script with --size 400x600 gives 400x600.
  if (options.script) settings.size = SessionSettings().size;
  if (!options.size.empty()) settings.size = {options.size[0], options.size[1]};
  settings.folders = engine::Folders::besideProgram(desktop::sharedFolder(options.play.data_dir));
  // A given seed wins, even 0. Otherwise a headless run takes 1 and so can be repeated, and a run
  // with a window draws a number from 0 to 999,999.
  settings.seed = options.seed.value_or(options.play.headless ? 1 : std::random_device()() % 1'000'000);
  return settings;
}

void runChecks(Log& log, const engine::Folders& folders) {
  engine::Engine engine(log, {.folders = folders});
  Context context(engine, {});
  LogicChecks(context, std::cout).runAll();
}

void runScript(Log& log, const SessionSettings& settings, const std::string& script) {
  std::ifstream file;
  // A directory can open without an error on some systems, so it is tested for separately.
  if (script != "-") {
    file.open(script);
    if (!file || fs::is_directory(script)) throw std::runtime_error("cannot read the script " + script);
  }
  ScriptHost(log, settings, std::cout).run(file.is_open() ? file : std::cin);
}

void run(Log& log, Options options) {
  // All three modes read the resolved session, so this comes first. If both are given,
  // --logic-checks wins over --script.
  options.play.session = sessionSettings(options);
  if (options.logic_checks) return runChecks(log, options.play.session.folders);
  if (options.script) return runScript(log, options.play.session, *options.script);
  log.threshold = LogLevel::Warning;  // The game logs every message, which is nothing for a player to read.
  play::runPlay(log, options.play, std::cout);
}

}  // namespace
}  // namespace kelsa::ludo

int main(int argc, char** argv) {
  CLI::App app("Ludo for two to four. With no options, you play three computer seats.");
  app.failure_message([](const CLI::App*, const CLI::Error& error) {
    return std::string("error: ") + error.what() + " (see --help)\n";
  });
  kelsa::ludo::Options options;
  kelsa::ludo::declareOptions(app, options);
  // On a parse error or --help this macro prints the text and returns from main, so nothing below
  // it runs.
  CLI11_PARSE(app, argc, argv);

  kelsa::Log log;
  try {
    kelsa::ludo::run(log, options);
  } catch (const std::exception& error) {
    log.ERROR(error.what());
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
