// The command line. Each subcommand is an options record and a function in a file of its own; here it gets a
// `declare` function that binds its arguments.

#include <iostream>

#include <CLI/CLI.hpp>

#include "apps/effects/command_log.h"
#include "apps/effects/filter_command.h"
#include "effects/module_table.h"

namespace kelsa::desktop {
namespace {

/// Adds a subcommand that calls `run(log, options)` once its arguments are parsed.
template <class Options>
std::pair<CLI::App&, Options&> addCommand(CLI::App& app, CommandLog& log, const char* name,
                                          const char* summary, void (*run)(CommandLog&, const Options&)) {
  const auto options = std::make_shared<Options>();
  return {*app.add_subcommand(name, summary)->callback([=, &log] { run(log, *options); }), *options};
}

void declareList(CLI::App& app) {
  app.add_subcommand("list", "Print the names of the post effects and filters")->callback([] {
    for (const std::string& name : listModules()) std::cout << name << '\n';
  });
}

void declareFilter(CLI::App& app, CommandLog& log) {
  auto [command, options] = addCommand(app, log, "filter", "Run a chain of modules over an image", runFilter);
  command.add_option("IN", options.input, "A PNG or JPEG file")->required();
  command.add_option("OUT", options.output, "The PNG file to write")->required();
  command.add_option("CHAIN", options.chain, "MODULE [NAME=VALUE...] [MODULE ...]; @FILE is a texture")
      ->required();
}

void run(CommandLog& log, int argc, char** argv) {
  CLI::App app("Camera effects on the desktop");
  app.require_subcommand(0, 1);  // With a minimum, a mistyped name would go unmentioned.
  declareList(app);
  declareFilter(app, log);
  try {
    app.parse(argc, argv);
    log.require(!app.get_subcommands().empty(), "a subcommand is required; --help lists them");
  } catch (const CLI::Success& help) {
    app.exit(help);
  }
}

}  // namespace
}  // namespace kelsa::desktop

int main(int argc, char** argv) {
  using namespace kelsa::desktop;
  return runCommand(std::cerr, [&](CommandLog& log) { run(log, argc, argv); });
}
