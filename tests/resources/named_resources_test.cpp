// Every resource that the code names is among the built assets, and loads as its user would load it.

#include <gmock/gmock.h>

#include "effects/module_table.h"
#include "engine/text/text_set.h"
#include "framework/nodes/camera_node.h"
#include "framework/nodes/defiend.h"
#include "framework/nodes/post_effect.h"
#include "framework/nodes/sdf_text_node.h"
#include "framework/nodes/spine_node.h"
#include "ludo/view/ludo_defined.h"
#include "models/model_node.h"
#include "models/particles/particle_node.h"
#include "models/toon/toonshader.h"
#include "tests/support/world.h"

namespace kelsa::test {
namespace {

namespace fs = std::filesystem;
using Ludo = ludo::LudoDefined;

struct NamedResources : testing::Test {
  // Turns every logged error into a failure, so a load that returns true but complains still
  // counts, as do calls whose result a test does not check.
  void TearDown() override { EXPECT_THAT(world.log.errors, testing::IsEmpty()); }

  /// The resource paths of the files under the assets whose names end so.
  [[nodiscard]] std::vector<std::string> filesEndingIn(std::string_view ending) const {
    std::vector<std::string> paths;
    for (const std::string scheme : {"comm:", "docs:"}) {
      // value() throws when a scheme does not resolve, which ends the test instead of skipping a
      // folder.
      const fs::path folder = world.engine.files.PathAssembly(scheme).value();
      for (const fs::path& file : fs::recursive_directory_iterator(folder)) {
        // Builds the name back as a user would write it: material/overlay.material under the docs
        // folder becomes docs:material/overlay.material.
        if (file.native().ends_with(ending))
          paths.push_back(scheme + file.lexically_relative(folder).string());
      }
    }
    // Without this, a wrong folder or ending would let the caller's loop pass with nothing to
    // load.
    EXPECT_THAT(paths, testing::Not(testing::IsEmpty())) << ending;
    return paths;
  }

  World world;
  // This and the next member refer into world, so world has to be declared first.
  Context& context = world.context;
  engine::Graphics& graphics = world.engine.graphics;
};

TEST_F(NamedResources, EveryMaterialCompiles) {
  std::vector<std::string> paths = filesEndingIn(".material");
  // A file for every bone count is named by a number.
  for (std::string& path : paths) {
    // Only the N goes, so skeletonNb becomes skeleton60b.
    if (const std::size_t n = path.find("Nb"); n != path.npos) path.replace(n, 1, "60");
  }
  // Those that no module loads, and other spellings of a path.
  for (const std::string name :
       {"sprite", "sprite_pixel", "sprite_add", "font", "imageblit", "pointrender", "pbr", "nl_simple",
        "nl_simple_nt", "nl_reflection", "simple", "simpleoutline", "nl_4bmatrixoutline",
        "nl_skeleton4bmatrix", "nl_skeleton30bdual_t", "pbr_skeleton4bdual_t", "lightingonlywithoutdepth",
        "biggereyes"}) {
    // Some of these names already have a bone count filled in, such as 4b or 30b, so they try
    // other numbers than the 60 used above.
    paths.push_back("comm:documents/material/" + name + ".material");
  }
  paths.emplace_back(Ludo::shadowmatrial);
  for (const std::string& path : paths)
    EXPECT_TRUE(graphics.materials.load(engine::PathMetadata{path})) << path;
}

TEST_F(NamedResources, EveryModuleStarts) {
  installPostEffects(world.engine);
  world.start({8, 8});
  dorviknode::CameraNode camera(context);
  camera.Activate();
  std::vector<std::string> names = listModules();
  names.emplace_back("posteffect/facelift/pfacelifting");
  for (const std::string& name : names) {
    dorviknode::PostEffect effect(context);
    EXPECT_TRUE(effect.CreateResource(modulePath(name))) << name;
    // The effect lives for one turn of the loop while the camera lasts, so it must be detached
    // before the closing brace. Drawing in between brings out errors that CreateResource alone may
    // not meet, and these reach TearDown through the log.
    camera.AttachPostEffect(&effect);
    world.engine.draw();
    camera.DetachPostEffect(effect);
  }
}

TEST_F(NamedResources, EveryToonTypeHasItsShadersAndTextures) {
  for (const auto& [name, type] : toontype::shaderTypes()) {
    toonshader shader(context);
    shader.Parse(&type);
    // Compiles the generated source itself, with no properties given to Parse.
    EXPECT_TRUE(graphics.materials.load(engine::StringBufferMetadata{shader.GetMatSrc()})) << name;
  }
  // No result is checked here, so a texture that fails to load has to show in the log.
  for (const auto& [name, type] : toontype::wrapperTypes())
    toonshader(context).AddProperties(type.Properties);
}

TEST_F(NamedResources, EveryImageLoads) {
  using namespace defiend;
  std::vector<std::string_view> paths = {Ludo::background,
                                         Ludo::playarea,
                                         Ludo::leave,
                                         Ludo::name_plate,
                                         Ludo::kuang_btns.btn_cancel,
                                         Ludo::kuang_btns.btn_sure,
                                         Ludo::props.diceagain,
                                         Ludo::props.controlldice,
                                         Ludo::props.props.sys,
                                         Ludo::props.props.edit,
                                         Ludo::props.props.final,
                                         Ludo::barrier.pic,
                                         dorviknode::SDFTextNode::lutPath,
                                         skybox_left,
                                         skybox_right,
                                         skybox_top,
                                         skybox_bottom,
                                         skybox_front,
                                         skybox_back,
                                         "comm:documents/noise/output0001.png"};
  using Group = std::span<const std::string_view>;
  // Spans let arrays of different lengths stand in one list.
  for (const Group group :
       std::initializer_list<Group>{Ludo::rank, Ludo::dicesresult, Ludo::shadowimage.items,
                                    Ludo::subbase.items, Ludo::subpath.items}) {
    paths.insert(paths.end(), group.begin(), group.end());
  }
  // EXPECT lets the loop go on, so one run names every image that fails.
  for (const std::string_view path : paths) EXPECT_TRUE(graphics.loadTexture({std::string(path)})) << path;
}

TEST_F(NamedResources, EverySkeletonFontModelAndEmitterLoads) {
  // The element type is deduced from this list, and the move_chess items appended below have to
  // fit it.
  std::vector skeletons{Ludo::highlight,   Ludo::select,         Ludo::arrive_at,
                        Ludo::barrier_ani, Ludo::gezi_highlight, Ludo::props.obs_ani};
  skeletons.insert(skeletons.end(), Ludo::move_chess.items.begin(), Ludo::move_chess.items.end());
  for (const auto& [atlas, skel, material] : skeletons) {
    EXPECT_TRUE(dorviknode::SpineNode(context).CreateResource(atlas, skel, material)) << skel;
  }

  // The test looks at no result of this font or of the text node after it, so trouble shows only
  // as an exception or in the log that TearDown reads.
  const engine::TextSetEntity font(world.log, world.engine.files, std::string(Ludo::font.default_font));
  dorviknode::SDFTextNode(context, "docs:font/sdf.json").CreateResource("Kelsa");

  for (const std::string folder : {"models/figure", "models/urn", "mienlift/football/ball"}) {
    // The node is a temporary, gone before the next folder loads. A model is named by its folder,
    // not by a file in it.
    EXPECT_TRUE(dorviknode::ModelNode(context).CreateResource("docs:" + folder)) << folder;
  }
  for (const std::string name : {"flame", "snow", "sparks"}) {
    EXPECT_TRUE(
        dorviknode::particlenode::ParticleNode(context).CreateResource("docs:particles/" + name + ".json"));
  }
}

}  // namespace
}  // namespace kelsa::test
