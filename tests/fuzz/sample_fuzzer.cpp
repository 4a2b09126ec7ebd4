// One sample file, as coverage leads it astray, loaded as its user loads it. A refusal must name the file,
// and no exception may reach a guard.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/guarded.h"
#include "tests/fuzz/fuzzing.h"
#include "tests/resources/stage.h"

namespace kelsa::test {
namespace {

constexpr std::string_view kName = KELSA_SAMPLE;

const SampleFile& sample() {
  static const SampleFile* const found = [] {
    const auto files = sampleFiles();
    const auto named = std::ranges::find_if(files, [](const SampleFile& file) { return file.name == kName; });
    if (named == files.end()) std::abort();
    return &*named;
  }();
  return *found;
}

Stage& stage() {
  static Stage stage;
  return stage;
}

}  // namespace
}  // namespace kelsa::test

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  using namespace kelsa::test;
  seedCorpus(*argc, *argv, {stage().read(sample().path)});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kelsa::test;
  Stage& on = stage();
  CapturedLog& log = on.log();
  log.clear();
  const int caught = log.caught();
  on.write(sample().path, std::string(reinterpret_cast<const char*>(data), size));
  bool loaded = false;
  kelsa::runRefusing(log, "loading", [&] { loaded = (on.*sample().use)(sample().path); });
  if ((!loaded || !log.errors.empty()) && !namesTheFile(log.errors, sample().path)) {
    fault("a refusal that does not name the file", log);
  }
  if (log.caught() != caught) fault("an exception escaped the loading", log);
  return 0;
}
