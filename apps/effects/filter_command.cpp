/*
 * Runs an image through a chain of post effects and saves what comes out. The words of the chain
 * are read from left to right: a plain word creates a module, and NAME=VALUE sets a parameter of
 * the module before it. The image is read before the engine is made, since its size becomes the
 * size of the screen and of the queue.
 */
#include "apps/effects/filter_command.h"

#include <algorithm>
#include <charconv>

#include <fmt/core.h>

#include "apps/effects/offscreen_host.h"
#include "effects/filterqueue.h"
#include "effects/module_table.h"
#include "framework/utility.h"

namespace kelsa::desktop {
namespace {

using namespace engine;
using dorviknode::PostEffect;

// Nothing for a word that can only be text.
std::optional<PostEffect::Value> parseValue(const FileSystem& files, const std::string& word) {
  // Tested first, so "@a.png" always means the file a.png and is never tried as a number or a
  // vector.
  if (word.starts_with('@')) return Parameter(TextureEntity::fromFile(files, {word.substr(1)}));
  if (word == "true" || word == "false") return word == "true";
  double number = 0;
  const char* end = word.data() + word.size();
  const auto parsed = std::from_chars(word.data(), end, number);
  // The number has to fill the whole word. "0.5" is taken here, but in "0.5,1" the parse stops at
  // the comma, and the word goes on to the vector parser.
  if (parsed.ec == std::errc{} && parsed.ptr == end) return number;
  const auto vector = string::tovector(word);
  if (!vector) return std::nullopt;
  // The variant holds one of several types, and visit wraps whichever it is in a Parameter.
  return std::visit([](auto numbers) { return Parameter(numbers); }, *vector);
}

// A word such as 2025 is a number, unless the parameter takes only text.
bool setParameter(PostEffect& effect, const std::string& name, const std::string& word) {
  effect.RegisterParameter(name);
  const auto value = parseValue(effect.post->engine.files, word);
  try {
    // The parsed value is tried first and the raw word second, so 2025 still reaches a parameter
    // that refuses numbers. A word with @ is never passed as text, which would set the file's name
    // in place of its texture.
    return (value && effect[name](*value)) || (!word.starts_with('@') && effect[name](word));
  } catch (const std::invalid_argument&) {
    return false;  // A material takes no text.
  }
}

std::shared_ptr<PostEffect> createModule(OffscreenHost& host, const std::string& name) {
  const std::vector<std::string> known = listModules();
  // Checked against the list beforehand, so a mistyped name gets a hint on where to find the names
  // and not a failed resource.
  if (std::ranges::find(known, name) == known.end()) {
    throw std::runtime_error(fmt::format("unknown module {}; \"effects list\" prints the names", name));
  }
  auto effect = std::make_shared<PostEffect>(host.context);
  host.log.require(effect->CreateResource(modulePath(name)), "cannot create " + name);
  return effect;
}

// The words A x=1 y=2 B make two modules, with x and y both set on A. Only the first equals sign
// splits a word, so x=a=b sets x to "a=b".
filterqueue::Chain createChain(OffscreenHost& host, const std::vector<std::string>& words) {
  filterqueue::Chain chain;
  std::string module;
  for (const std::string& word : words) {
    const std::size_t sign = word.find('=');
    if (sign == word.npos) {
      // The name is kept as well, for the message when one of the module's parameters is refused.
      chain.push_back(createModule(host, module = word));
      continue;
    }
    const std::string name = word.substr(0, sign), value = word.substr(sign + 1);
    // This throws before the next statement calls back(), which must not be called on an empty
    // chain.
    host.log.require(!chain.empty(), word + " comes before any module");
    host.log.require(setParameter(*chain.back(), name, value),
                     fmt::format("{} has no parameter {} that takes \"{}\"", module, name, value));
  }
  return chain;
}

}  // namespace

void runFilter(CommandLog& log, const FilterOptions& options) {
  OffscreenSettings settings;
  auto image = std::make_shared<TextureStream>(readImage(FileSystem(log, settings.folders), options.input));
  image->flipVertically();  // The queue takes its source the way up that a render target has.
  // Copied now, because the image is moved into the texture further down and the pointer is null
  // after that.
  settings.size = image->size;

  OffscreenHost host(log, settings);
  dorviknode::CameraNode maincamera(host.context);
  filterqueue queue(host.context);
  queue.Initialize(maincamera, 1, settings.size);
  queue.SetCustomTexture(std::make_shared<TextureEntity>(std::move(image)));
  queue.Createfilter(createChain(host, options.chain));
  host.engine.draw();
  // The result is read from the queue's first camera and not from the engine's screen.
  host.savePng(queue.cameras().front().rendertarget->read(), options.output);
}

}  // namespace kelsa::desktop
