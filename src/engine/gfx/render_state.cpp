/*
 * Turns the words of a material definition into flags and GL constants, and later hands them to
 * GL. RenderState::set() chooses a branch by key, checks the number of words first and then finds
 * each word in a constant table, so the stored values come from those tables. A word that is not
 * in its table ends in std::invalid_argument. apply() writes the stored values into the context
 * that is current, all except the queue, which GL has no use for.
 */
#include "engine/gfx/render_state.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <stdexcept>

#include <GLES3/gl3.h>
#include <fmt/core.h>

namespace kelsa::engine {
namespace {

struct Word {
  std::string_view name;
  unsigned value;
};

constexpr Word kQueues[] = {{"BACKGROUND", kBackgroundQueue},
                            {"OPAQUE", kOpaqueQueue},
                            {"TRANSPARENT", kTransparentQueue},
                            {"OVERLAY", kOverlayQueue}};
constexpr Word kColorMasks[] = {
    {"COLOR_RGBA", 0b1111}, {"COLOR_RGB", 0b0111}, {"COLOR_A", 0b1000}, {"COLOR_NONE", 0}};
constexpr Word kBlendSwitches[] = {{"ALPAH_OFF", 0}, {"ALPAH_BLEND", 1}};
constexpr Word kBlendFactors[] = {
    {"ZERO", GL_ZERO},           {"ONE", GL_ONE},
    {"SRC_COLOR", GL_SRC_COLOR}, {"ONE_MINUS_SRC_COLOR", GL_ONE_MINUS_SRC_COLOR},
    {"SRC_ALPHA", GL_SRC_ALPHA}, {"ONE_MINUS_SRC_ALPHA", GL_ONE_MINUS_SRC_ALPHA},
    {"DST_COLOR", GL_DST_COLOR}, {"ONE_MINUS_DST_COLOR", GL_ONE_MINUS_DST_COLOR},
    {"DST_ALPHA", GL_DST_ALPHA}, {"ONE_MINUS_DST_ALPHA", GL_ONE_MINUS_DST_ALPHA}};
constexpr Word kCullModes[] = {
    {"CULL_FACE_OFF", 0}, {"CULL_FACE_BACK", GL_BACK}, {"CULL_FACE_FRONT", GL_FRONT}};
constexpr Word kDepthMasks[] = {{"DEPTH_MASK_OFF", 0}, {"DEPTH_MASK_ON", 1}};
constexpr Word kDepthTests[] = {{"DEPTH_TEST_OFF", 0}, {"DEPTH_TEST_ON", 1}};
constexpr Word kDepthFunctions[] = {{"DEPTH_FUNCTION_LESS", GL_LESS},
                                    {"DEPTH_FUNCTION_LEQUAL", GL_LEQUAL},
                                    {"DEPTH_FUNCTION_ALWAYS", GL_ALWAYS}};
constexpr Word kStencilModes[] = {{"STENCIL_OFF", 0}};

// The list of accepted names grows during the search, so it is complete exactly when nothing
// matched and the message needs it.
unsigned lookUp(std::span<const Word> table, std::string_view name) {
  std::string expected;
  for (const Word& word : table) {
    if (word.name == name) return word.value;
    expected += fmt::format("{}{}", expected.empty() ? "" : ", ", word.name);
  }
  throw std::invalid_argument(fmt::format("expected one of {} but found \"{}\"", expected, name));
}

// A name with an optional offset, such as TRANSPARENT+1.
int parseQueue(std::string_view word) {
  const std::size_t sign = word.find_first_of("+-");
  // Without a sign, find_first_of() gives npos, and substr(0, npos) is the whole word.
  const int base = static_cast<int>(lookUp(kQueues, word.substr(0, sign)));
  if (sign == word.npos) return base;
  unsigned short offset = 0;
  const char* end = word.data() + word.size();
  // The unsigned type makes from_chars refuse a second sign, and a value above 65535 is an error
  // as well. An empty offset, as in OPAQUE+, fails too, and the comparison with end refuses
  // trailing characters, as in OPAQUE+1x.
  const auto parsed = std::from_chars(word.data() + sign + 1, end, offset);
  if (parsed.ec != std::errc{} || parsed.ptr != end)
    throw std::invalid_argument("expected a whole number as offset");
  // The offset is promoted to int: TRANSPARENT+1 gives 3001, and BACKGROUND-2000 gives -1000
  // without wrapping.
  return word[sign] == '+' ? base + offset : base - offset;
}

void expectCount(std::span<const std::string> words, std::size_t count) {
  if (words.size() != count)
    throw std::invalid_argument(fmt::format("expected {} words but found {}", count, words.size()));
}

void enable(GLenum capability, bool on) {
  (on ? glEnable : glDisable)(capability);
}

}  // namespace

// LEQUAL, unlike GL's own default of LESS, lets a later pass draw the same surface again at equal
// depth.
RenderState::RenderState() : depth_function(GL_LEQUAL) {}

bool RenderState::set(std::string_view key, std::span<const std::string> words) {
  if (key == "RENDER_QUEUE") {
    expectCount(words, 1);
    queue = parseQueue(words[0]);
  } else if (key == "COLOR_MASK") {
    expectCount(words, 1);
    const unsigned bits = lookUp(kColorMasks, words[0]);
    // Bit 0 is red and bit 3 is alpha, so 0b0111 writes the colour and leaves alpha alone.
    for (int i = 0; i < 4; ++i) color_mask[i] = (bits >> i & 1U) != 0;
  } else if (key == "ALPAH_MODE") {
    // ALPAH_OFF may stand alone; anything else needs the switch and four factors. An empty list
    // fails here, before words[0] is used below.
    if (words.size() != 1 || words[0] != "ALPAH_OFF") expectCount(words, 5);
    blend = lookUp(kBlendSwitches, words[0]) != 0;
    for (std::size_t i = 1; i < words.size(); ++i) blend_factors[i - 1] = lookUp(kBlendFactors, words[i]);
  } else if (key == "DRAW_MODE") {
    // The members are assigned one by one, so when a later word throws, the earlier ones have
    // already changed.
    expectCount(words, 4);
    cull_face = lookUp(kCullModes, words[0]);
    depth_mask = lookUp(kDepthMasks, words[1]) != 0;
    depth_test = lookUp(kDepthTests, words[2]) != 0;
    depth_function = lookUp(kDepthFunctions, words[3]);
  } else if (key == "STENCIL_MODE") {
    expectCount(words, 1);
    // Nothing is stored; the call is there to refuse any word but STENCIL_OFF.
    lookUp(kStencilModes, words[0]);
  } else {
    return false;
  }
  return true;
}

void RenderState::apply() const {
  glColorMask(color_mask[0], color_mask[1], color_mask[2], color_mask[3]);
  enable(GL_BLEND, blend);
  if (blend) glBlendFuncSeparate(blend_factors[0], blend_factors[1], blend_factors[2], blend_factors[3]);
  enable(GL_CULL_FACE, cull_face != 0);
  // GL takes no 0 here, so "off" is expressed by the capability alone.
  if (cull_face != 0) glCullFace(cull_face);
  enable(GL_DEPTH_TEST, depth_test);
  // GL writes no depth while the depth test is disabled, so this mask matters only together with
  // depth_test.
  glDepthMask(depth_mask);
  glDepthFunc(depth_function);
}

// The default state qualifies, since its depth test is off and depth_function then plays no part.
// With COLOR_RGB the old alpha would stay, so the answer is false.
bool RenderState::overwrites() const {
  return !blend && cull_face == 0 && std::ranges::all_of(color_mask, std::identity()) &&
         (!depth_test || depth_function == GL_ALWAYS);
}

}  // namespace kelsa::engine
