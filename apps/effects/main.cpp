// The command line. Each subcommand is an options record and a function in a file of its own; here it gets a
// `declare` function that binds its arguments.

#include <iostream>

#include <CLI/CLI.hpp>

#include "apps/effects/camera_command.h"
#include "apps/effects/command_log.h"
#include "apps/effects/detect_command.h"
#include "apps/effects/face_command.h"
#include "apps/effects/filter_command.h"
#include "apps/effects/model_command.h"
#include "apps/effects/particles_command.h"
#include "behavior/runtime/self_check.h"
#include "desktop/vision/capture.h"
#include "effects/module_table.h"

namespace kelsa::desktop {
namespace {

/// Adds a subcommand that calls `run(log, options)` once its arguments are parsed.
template <class Options>
std::pair<CLI::App&, Options&> addCommand(CLI::App& app, CommandLog& log, const char* name,
                                          const char* summary, void (*run)(CommandLog&, const Options&)) {
  // The callback holds a copy of the shared pointer, so the options live as long as the subcommand
  // does, and the returned reference stays good while parsing fills them. The log is held by
  // reference and has to outlive the app.
  const auto options = std::make_shared<Options>();
  return {*app.add_subcommand(name, summary)->callback([=, &log] { run(log, *options); }), *options};
}

void declareDetect(CLI::App& app, CommandLog& log) {
  // The options type is spelled out because it cannot be deduced from a lambda. The lambda is
  // there to print the string that runDetect returns, where the runners that return nothing are
  // passed directly.
  auto [command, options] = addCommand<DetectOptions>(
      app, log, "detect", "Find the faces in a picture or video",
      [](CommandLog& log, const DetectOptions& options) { std::cout << runDetect(log, options) << '\n'; });
  command.add_option("SOURCE", options.source, "A picture, a video or a camera's number")->required();
  command.add_option("OUT", options.output, "The PNG file to write")->required();
  command.add_option("--mask", options.mask, "Write this mask in place of the key points")
      ->check(CLI::IsMember({"body", "hair"}));
}

void declareReplay(CLI::App& app, CommandLog& log) {
  auto [command, options] = addCommand<ReplayOptions>(
      app, log, "replay", "Show a frame of an annotated image sequence",
      [](CommandLog& log, const ReplayOptions& options) { std::cout << runReplay(log, options) << '\n'; });
  // Arguments without dashes are filled in the order they are added, so moving these lines would
  // change the command line.
  command.add_option("FOLDER", options.folder, "The folder of the frames")->required();
  command.add_option("PATTERN", options.pattern, "Their names from 1 on, such as output%04d.png")->required();
  command.add_option("ANNOTATIONS", options.annotations, "The annotation file in that folder")->required();
  command.add_option("OUT", options.output, "The PNG file to write")->required();
  // At least 1, since runReplay asks for one frame fewer than this in its timed run, and 0 would
  // make that -1.
  command.add_option("--frames", options.frames, "How many frames to play")->check(CLI::Range(1, 1'000'000));
}

void declareFace(CLI::App& app, CommandLog& log) {
  auto [command, options] = addCommand(app, log, "face", "Reshape the faces in a picture", runFace);
  command.add_option("IN", options.input, "A PNG or JPEG file")->required();
  command.add_option("OUT", options.output, "The PNG file to write")->required();
  // This list takes however many words are left, so it comes after the two single files. A
  // negative level such as TF_EYE=-60 does not begin with a dash and so is not mistaken for an
  // option.
  auto* levels =
      command.add_option("LEVELS", options.levels, "Such as TF_EYE=60 TF_FACE=80, from -100 to 100");
  // Excludes the levels because runFace ignores them once a quad level is given; the user hears of
  // it this way.
  command.add_option("--quad", options.quad, "Use the older quad at this level; 5 is the full effect")
      ->check(CLI::Range(0.0, 100.0))
      ->excludes(levels);
}

void declareCamera(CLI::App& app, CommandLog& log) {
  // Nothing is required here, as runCamera has a meaning for each option left out: no source looks
  // for a camera, no effect plays the sample, and no output opens a window.
  auto [command, options] =
      addCommand(app, log, "camera", "Play a camera effect; a click switches the denoising", runCamera);
  command.add_option("--source", options.source, "A camera's number, a video or a picture");
  command.add_option("--effect", options.effect, "The effect's JSON file");
  // The check matters because cameraSettings compares only with "android" and would take any other
  // word for Windows.
  command.add_option("--platform", options.platform, "Whose host to act as")
      ->check(CLI::IsMember({"windows", "android"}));
  auto* output =
      command.add_option("--output", options.output, "Write the last frame here, and open no window");
  // Needs the output, since the window runs until it is closed and never looks at a frame count.
  command.add_option("--frames", options.frames, "How many frames to run")
      ->check(CLI::Range(1, 1'000'000))
      ->needs(output);
}

void declareList(CLI::App& app) {
  app.add_subcommand("list", "Print the names of the post effects and filters")->callback([] {
    // These are the same names that createModule accepts for the filter command.
    for (const std::string& name : listModules()) std::cout << name << '\n';
  });
}

void declareFilter(CLI::App& app, CommandLog& log) {
  auto [command, options] = addCommand(app, log, "filter", "Run a chain of modules over an image", runFilter);
  command.add_option("IN", options.input, "A PNG or JPEG file")->required();
  command.add_option("OUT", options.output, "The PNG file to write")->required();
  // The last argument takes all the remaining words. The parser only sees to it that there is at
  // least one; createChain tells modules from parameters and reports what does not fit.
  command.add_option("CHAIN", options.chain, "MODULE [NAME=VALUE...] [MODULE ...]; @FILE is a texture")
      ->required();
}

void declareModel(CLI::App& app, CommandLog& log) {
  auto [command, options] = addCommand(app, log, "model", "Draw a model folder", runModel);
  command.add_option("FOLDER", options.folder, "A folder with a config.json, such as docs:models/figure")
      ->required();
  command.add_option("OUT", options.output, "The PNG file to write")->required();
  // Has no range here, because the number of frames is known only once the model has loaded;
  // checkModel tests it then.
  command.add_option("--frame", options.frame, "The frame of its animation");
  auto* toon = command.add_flag("--toon", options.toon, "Shade it as a toon character");
  // The two cannot be combined, so a toon model is never asked to take another folder's animation.
  command.add_option("--retarget", options.retarget, "A folder whose animation drives the model")
      ->excludes(toon);
}

void declareParticles(CLI::App& app, CommandLog& log) {
  auto [command, options] = addCommand(app, log, "particles", "Draw a particle description", runParticles);
  command.add_option("FILE", options.file, "The description, such as docs:particles/flame.json")->required();
  command.add_option("OUT", options.output, "The PNG file to write")->required();
  // Unlike the frame counts of the other commands, this one may be 0. The default is shown in the
  // help, taken from the options record as it stands at this point.
  command.add_option("--frames", options.frames, "Steps of 1/30 second to make first")
      ->check(CLI::Range(0, 100'000))
      ->capture_default_str();
}

void declareTreeCheck(CLI::App& app) {
  app.add_subcommand("tree-check", "Print the behaviour-tree classes and tick a small tree")->callback([] {
    // Takes no log, but what it throws still passes through run to runCommand.
    arbor::runSelfCheck(std::cout);
  });
}

void run(CommandLog& log, int argc, char** argv) {
  CLI::App app("Camera effects on the desktop");
  app.require_subcommand(0, 1);  // With a minimum, a mistyped name would go unmentioned.
  declareDetect(app, log);
  declareReplay(app, log);
  declareFace(app, log);
  declareCamera(app, log);
  declareList(app);
  declareFilter(app, log);
  declareModel(app, log);
  declareParticles(app, log);
  declareTreeCheck(app);
  try {
    // The chosen subcommand runs inside this call, through its callback, so its exceptions come
    // out here too. Only CLI::Success, which help requests throw, is caught below; parse errors
    // and failed commands go on to runCommand, which prints them and returns a failure.
    app.parse(argc, argv);
    // Reached only when parsing did not throw, so --help without a subcommand does not end in this
    // message.
    log.require(!app.get_subcommands().empty(), "a subcommand is required; --help lists them");
  } catch (const CLI::Success& help) {
    // Prints the help text. The status it returns is dropped, as run then ends normally and
    // runCommand reports success.
    app.exit(help);
  }
}

}  // namespace
}  // namespace kelsa::desktop

int main(int argc, char** argv) {
  using namespace kelsa::desktop;
  silenceVideoLibraries();
  // Messages go to the error stream, so standard output carries only results such as the JSON of
  // detect, ready to be piped.
  return runCommand(std::cerr, [&](CommandLog& log) { run(log, argc, argv); });
}
