/*
 * Loads whole model folders and checks what becomes of their configuration: the nodes, materials,
 * outlines, boxes and error lines, and the drawn picture. Bad input is a good configuration or
 * mesh file with a JSON patch applied, so each case differs from a working model in a known way.
 * Failures are read from the world's log, which outlives the nodes, so loops clear it or look at
 * its last line. The later tests cover what stands beside a model: rigid bodies, blend shapes,
 * bare mesh nodes and preloading.
 */
#include <fstream>

#include "engine/physics/rigid_body_component.h"
#include "framework/nodes/node_utility.h"
#include "models/blendshape_node.h"
#include "models/preloading.h"
#include "tests/models/model_fixture.h"

namespace kelsa::test {
namespace {

using namespace dorviknode;
using namespace engine;
using testing::HasSubstr;

constexpr Rect kSquare{{-1, -1}, {1, 1}};

// Gives the path of the material that a pass was loaded from. A missing pass, or a material that
// has no path, throws and so fails the test.
std::string materialOf(const MeshNode& mesh, std::size_t pass = 0) {
  return std::get<PathMetadata>(mesh.render->passes().at(pass).metadata).path;
}

TEST_F(ModelTest, BuildsTheMeshesOfEveryGroupAndPassesOnItsControls) {
  json left = mesh("./left.mesh", plate({{-3, 0}, {-1, 1}}));
  left["material"]["pbrmetallicroughness"]["basecolortexture"] = texture("red.png", kRed);
  // Has to come before build(), as the vertices that GetVertexStream() reads below are kept while
  // loading.
  model.KeepSource(true);
  // Without a version the file counts as version 1, where meshes stand in groups of any name. A
  // group may be a list or an object, and both are used here.
  ASSERT_TRUE(build(model, {{"list", json::array({left})},
                            {"map", {{"any", mesh("right.mesh", plate({{1, -2}, {2, 0}}))}}}}))
      << errors();

  // The box round both plates, taken before the model is moved: x from the left plate's -3 to the
  // right one's 2, y from -2 to 1.
  EXPECT_EQ(model.GetBindBox(), (Box{{-3, -2, 0}, {2, 1, 0}}));
  // Meshes are found by the name in their record, just as it is written there, and not by the path
  // of their file.
  EXPECT_EQ(model.GetMeshNode(folder + "/./left.mesh"), nullptr);
  model.SetLocalPosition(0, 1, 0);
  draw();
  EXPECT_EQ(colorAt(-2, 1.5F), kRed);
  EXPECT_EQ(colorAt(1.5F, 0), kWhite);
  EXPECT_EQ(model.GetMeshNode("./left.mesh")->GetVertexStream()->size(), 4U);
  // A model without a skeleton can be updated all the same and reports that it stands still, but
  // asking for its joints is a mistake by the caller and throws.
  EXPECT_EQ(model.UpdateAnimation(1), AnimationState::AS_STOP);
  EXPECT_EQ(model.GetFrameCount(), 0);
  EXPECT_THROW(std::ignore = model.GetJointNames(), std::logic_error);

  // The new texture takes the place of the one that the left mesh got from its own record.
  model.SetParameter(
      ShaderEntity::TEXTURE_DIFFUSE,
      std::make_shared<TextureEntity>(std::make_shared<TextureStream>(solidImage({1, 1}, kBlue))));
  draw();
  EXPECT_EQ(colorAt(-2, 1.5F), kBlue);
  model.SetSequence(3);
  draw();
  EXPECT_EQ(colorAt(-2, 1.5F), kBlack);
  // Back to sequence 0 first, so that the black below comes from SetShow() and not from the
  // sequence.
  model.SetSequence(0);
  model.SetShow(false);
  draw();
  EXPECT_EQ(colorAt(1.5F, 0), kBlack);
}

// Goes through the rules that turn a record into the name of a material. Version, skeleton, bone
// count, textures, alpha mode and hasscale each have a say, and the cases cover where one of them
// outweighs another.
TEST_F(ModelTest, ChoosesAMaterialThatDraws) {
  const json pbr = {{"material",
                     {{"normaltexture", texture("normal.png", {128, 128, 255, 255})},
                      {"pbrmetallicroughness",
                       {{"basecolortexture", texture("white.png", kWhite)},
                        {"metallicroughnesstexture", texture("matt.png", kGreen)}}}}}};
  const json mirror = {{"material", {{"reflectiontexture", texture("sky.png", kRed)}}}};
  const auto alpha = [](int mode) { return json{{"material", {{"alphamode", mode}}}}; };
  const auto bones = [](int count) { return json{{"maxbonecnt", count}}; };
  // Version 1 keeps skeleton and animation in the mesh's record, while versions 2 and 3 share one
  // skeleton for the whole file.
  const json own = {
      {"skeleton", "limb.mesh"}, {"animation", "limb.mesh"}, {"framecount", 31}, {"maxbonecnt", 30}};
  // A skeleton without an animation, so there is no hasscale to read. These cases expect the
  // matrix kind of skinning.
  const json still = {{"name", "limb.mesh"}};
  const json no_file = {{"name", ""}};
  const json v2 = limbConfig(limb(), false)["skeleton"];
  const json v3 = json::parse(R"({"name": "limb.mesh", "animation": [{"name": "limb.mesh", "framecount": 31}],
                                  "originalani": {"original": ""}, "scale": {"hasscale": false}})");
  // "_t" follows from alpha mode 1 but not from 2. A skin needs both a skeleton and a bone count;
  // with one of them alone the mesh stays "nl_simple". A reflection texture outweighs the PBR
  // ones, but version 1 ignores it. The fallback serves a plain version-1 mesh and is passed over
  // for a PBR one.
  const struct {
    int version;
    json skeleton;
    std::vector<json> patches;
    std::string material;
    bool skinned = false;
    ModelNode::Path fallback;
  } cases[] = {
      {1, {}, {}, "nl_simple"},
      {1, {}, {mirror, bones(4)}, "nl_simple"},
      {1,
       {},
       {},
       "lightingonlywithoutdepth",
       false,
       "comm:documents/material/lightingonlywithoutdepth.material"},
      {1, {}, {pbr}, "pbr", false, "unused"},
      {1, {}, {own, alpha(1)}, "nl_skeleton30bdual_t", true},
      {1, {}, {own, pbr, {{"hasscale", true}}, alpha(2)}, "pbr_skeleton30bmatrix", true},
      {2, {}, {bones(4)}, "nl_simple"},
      {2, v2, {}, "nl_simple"},
      {2, still, {bones(4)}, "nl_skeleton4bmatrix", true},
      {2, no_file, {bones(4)}, "nl_skeleton4bdual", true},
      {2, v2, {bones(4), pbr, alpha(1)}, "pbr_skeleton4bdual_t", true},
      {2, v2, {bones(4), pbr, mirror}, "nl_reflection", true},
      {3, still, {bones(100), alpha(1)}, "nl_skeleton100bmatrix_t", true},
      {3, still, {bones(100'000), pbr}, "pbr_skeleton100000bmatrix", true},
      {3, still, {bones(1), pbr, alpha(1)}, "pbr_skeleton1bmatrix_t", true},
      {3, v3, {bones(60), pbr}, "pbr_skeleton60bdual", true},
  };
  int count = 0;
  for (const auto& [version, skeleton, patches, material, skinned, fallback] : cases) {
    SCOPED_TRACE(material);
    json record = mesh("limb.mesh", limb());
    // Patches apply in order, and objects merge member by member, so a PBR patch and an alpha mode
    // can both add to the same "material".
    for (const json& patch : patches) record.merge_patch(patch);
    json config = {{"meshes", json::array({record})}};
    // Cases that leave the skeleton out hold a JSON null, which merge_patch takes as a removal, so
    // their files have no "skeleton" at all.
    if (version > 1) config.merge_patch({{"version", version}, {"skeleton", skeleton}});
    // Each case gets a folder of its own, so no configuration from an earlier case can be found
    // under the same path.
    const std::string own_folder = folder + std::to_string(++count);
    // A plain copy takes the files of the folder but not its subfolders. That is enough, as mesh
    // and textures lie side by side.
    std::filesystem::copy(folder, own_folder);
    modelling::writeConfig(config, own_folder);

    ModelNode node(world.context);
    ASSERT_TRUE(node.CreateResource(own_folder, fallback)) << errors();
    EXPECT_EQ(materialOf(*node.GetMeshNode("limb.mesh")),
              "comm:documents/material/" + material + ".material");
    EXPECT_EQ(node.isSkined, skinned);
    draw();
    // The name alone is not enough: the material has to load and draw the bar, even with room for
    // 100000 bones.
    EXPECT_GT(colorAt(1.5F, 0)[0], 200);
    // The reflected picture is pure red, so blue is missing where it is used and nowhere else.
    EXPECT_EQ(colorAt(1.5F, 0)[2] == 0, material == "nl_reflection");
  }
}

TEST_F(ModelTest, OutlinesEachMeshWithItsOwnRecordOrElseTheFiles) {
  const auto ball = [](float x) {
    ModelFile file;
    modelling::addShape(file, modelling::ellipsoid({x, 0, 0}, Vec3(1)), {24, 12});
    return file;
  };
  const std::string material = "comm:documents/material/simpleoutline.material";
  // A mesh's own outline stands in for the file's. This one differs in colour and width, and its
  // minwidth is a zero that must not be taken for a missing value.
  const json thin = {{"material", material}, {"color", {0, 0, 1, 1}}, {"width", 0.2}, {"minwidth", 0}};
  ASSERT_TRUE(
      build(model, {{"version", 3},
                    {"outline", {{"material", material}, {"color", {1, 0, 0, 1}}, {"width", 0.4}}},
                    {"meshes", {mesh("a", ball(-1.5F)), mesh("b", ball(1.5F), {{"outline", thin}})}}}))
      << errors();
  draw();
  EXPECT_EQ(colorAt(-1.5F, 0.9F), kWhite);
  // The balls have a radius of 1. The file's outline reaches 1 + 0.4, so 1.3 is red on the first
  // ball. The second ball's own outline ends at 1 + 0.2, so there 1.1 is blue and 1.3 is empty.
  EXPECT_EQ(colorAt(-1.5F, 1.3F), kRed);
  EXPECT_EQ(colorAt(1.5F, 1.1F), kBlue);
  EXPECT_EQ(colorAt(1.5F, 1.3F), kBlack);

  // Reads a number straight from a pass, where pass 0 is the mesh and pass 1 its outline. An
  // absent parameter gives nullopt, which keeps it apart from a zero.
  const auto value = [&](const char* name, std::size_t pass, const char* slot) {
    const auto& values = model.GetMeshNode(name)->render->passes()[pass].parameters;
    const Parameter* found = values.find(*world.engine.graphics.materials.GetParameterSlot(slot));
    return found ? std::optional(std::get<float>(*found)) : std::nullopt;
  };
  // The file's outline gives none of these three, so they are filled in while loading.
  EXPECT_EQ(value("a", 1, "MIN_WIDTH"), 0.2F);
  EXPECT_EQ(value("a", 1, "RANGE_DISTANCE"), 2.0F);
  EXPECT_EQ(value("a", 1, "OFFSET_SCALE"), 1.0F);
  EXPECT_EQ(value("b", 1, "MIN_WIDTH"), 0.0F);
  // The outline's parameters must not leak into the pass that draws the mesh itself.
  EXPECT_EQ(value("a", 0, "MIN_WIDTH"), std::nullopt);
}

// Each patch breaks one rule of a working version-2 file. The complaint has to give the file and
// the path to the member, so that an artist can find it.
TEST_F(ModelTest, NamesTheFileAndTheMemberThatIsWrong) {
  const std::pair<const char*, const char*> cases[] = {
      {R"([{"op": "replace", "path": "/version", "value": 4}])", "version is not 1, 2 or 3"},
      {R"([{"op": "remove", "path": "/meshes"}])", "the file has no \"meshes\""},
      {R"([{"op": "remove", "path": "/meshes/0/boundingbox"}])", "meshes[0] has no \"boundingbox\""},
      {R"([{"op": "remove", "path": "/meshes/0/boundingbox/min/2"}])",
       "meshes[0].boundingbox.min does not hold 3"},
      {R"([{"op": "replace", "path": "/meshes/0/maxbonecnt", "value": 2.5}])",
       "maxbonecnt is not a whole number"},
      {R"([{"op": "add", "path": "/meshes/0/material/pbrmetallicroughness/metallicroughnesstexture", "value": {"path": "x"}}])",
       "pbrmetallicroughness has no \"basecolortexture\""},
      {R"([{"op": "replace", "path": "/version", "value": 3}])", "skeleton has no \"scale\""},
      {R"([{"op": "replace", "path": "/version", "value": 3}, {"op": "remove", "path": "/skeleton"}])",
       "the file has no \"skeleton\""},
      {R"([{"op": "remove", "path": "/version"}, {"op": "remove", "path": "/skeleton"},
           {"op": "add", "path": "/meshes/0/animation", "value": "limb.mesh"}])",
       "meshes[0] has no \"skeleton\""},
      {R"([{"op": "replace", "path": "", "value": null}])", "the file is not an object"},
      {R"([{"op": "replace", "path": "", "value": {"%s": [{"name": 5}]}}])", "aaa...[0].name is not a text"},
  };
  for (const auto& [patch, complaint] : cases) {
    ModelNode node(world.context);
    // All cases share one log, and the check below expects exactly one line in it.
    world.log.errors.clear();
    // The long name of a group of meshes, which an error line quotes only in part.
    std::string text = patch;
    // The marker stands for a name of 100,000 letters, too long to write out in the table. The
    // limit of 300 characters below shows that the line is cut.
    if (const std::size_t name = text.find("%s"); name != text.npos)
      text.replace(name, 2, std::string(100'000, 'a'));
    EXPECT_FALSE(build(node, limbConfig().patch(json::parse(text)))) << patch;
    EXPECT_THAT(world.log.errors,
                testing::ElementsAre(testing::AllOf(HasSubstr("model/config.json: "), HasSubstr(complaint),
                                                    testing::SizeIs(testing::Lt(300)))));
    // A refused configuration leaves no nodes behind, not even for the meshes that come before the
    // mistake.
    EXPECT_TRUE(node.nodes.empty());
  }

  EXPECT_FALSE(model.CreateResource("root:nowhere"));
  EXPECT_EQ(world.log.errors.back(), "json file:root:nowhere/config.json not exist");
  // A file that stops in the middle of its JSON is reported as malformed, unlike the one above,
  // which does not exist.
  world.root.write("cut/config.json", "{\"version\":");
  EXPECT_FALSE(model.CreateResource("root:cut"));
  EXPECT_THAT(world.log.errors.back(), HasSubstr("root:cut/config.json is malformed"));
}

TEST_F(ModelTest, NamesWhatAFileHoldsThatIsNotRead) {
  // Made once, ahead of the damaged files: another limbConfig() would write a good "limb.mesh"
  // over them.
  const json config = limbConfig();
  const std::string path = folder + "/limb.mesh";
  // The text form can be parsed and patched as JSON. In the binary form the same JSON sits inside
  // a container.
  modelling::writeGltf(limb(), path, modelling::GltfForm::Text);
  const json whole = json::parse(std::ifstream(path));
  const auto& primitive = "/meshes/0/primitives/0"_json_pointer;
  const json draco = {{"KHR_draco_mesh_compression", {{"bufferView", 0}, {"attributes", {{"POSITION", 0}}}}}};
  const auto requiring = [](const json& names) {
    return json{{"op", "add"}, {"path", "/extensionsRequired"}, {"value", names}};
  };
  const auto replace = [](const std::string& where, const json& value) {
    return json{{"op", "replace"}, {"path", where}, {"value", value}};
  };
  const json compress = {{"op", "add"}, {"path", "/meshes/0/primitives/0/extensions"}, {"value", draco}};
  // So that the primitive carries no uncompressed copy of its positions, or of its corners.
  const auto drop = [&](const char* accessor) {
    // Takes the data away from an accessor but leaves the accessor. The primitive names it by its
    // index, so if "/indices" holds 4, the patch removes "/accessors/4/bufferView". glTF allows
    // such an accessor and reads it as zeros, so the file would otherwise pass as a mesh with all
    // its points in one place.
    return json{
        {"op", "remove"},
        {"path", "/accessors/" + whole.at(primitive / json::json_pointer(accessor)).dump() + "/bufferView"}};
  };
  // Compression is noticed in either of two ways: the file requires the extension, or a primitive
  // uses it and has no plain positions. An extension that is read, such as KHR_mesh_quantization,
  // must not be blamed in place of the unknown one beside it. The version may be a text or a
  // number.
  const std::pair<std::vector<json>, const char*> cases[] = {
      {{requiring({"KHR_draco_mesh_compression"}), compress, drop("/indices"), drop("/attributes/POSITION")},
       "(Draco) meshes, which are not read"},
      {{requiring({"KHR_draco_mesh_compression"})}, "(Draco) meshes, which are not read"},
      {{compress, drop("/attributes/POSITION")}, "(Draco) meshes, which are not read"},
      // Such a file's buffer may be only the size of the uncompressed data.
      {{requiring({"EXT_meshopt_compression"}), replace("/buffers/0", {{"byteLength", 4}})},
       "(meshopt) meshes, which are not read"},
      {{requiring({"KHR_mesh_quantization", "KHR_technique_webgl"})},
       "requires the extension KHR_technique_webgl, which is not read"},
      {{replace("/asset/version", "1.0")}, "glTF 1.0, which is not read"},
      {{replace("/asset/version", 1)}, "glTF 1.0, which is not read"},
      {{replace("/meshes/0/primitives/0/mode", 0)}, "only points, which are not drawn"},
      {{replace("/meshes/0/primitives/0/mode", 1)}, "only lines, which are not drawn"},
      {{replace("/meshes/0/primitives/0/mode", 3)}, "only lines"},
      {{replace("/animations/0/channels/0/target/path", "weights")},
       "its animation moves only morph weights, which are not played"},
  };
  // Puts the bytes in place of the model's mesh, tries to load it and gives the last complaint. If
  // nothing was logged the result is empty, so the comparison fails with a readable message.
  const auto refusal = [&](const std::string& bytes) {
    world.root.write("model/limb.mesh", bytes);
    world.log.errors.clear();
    ModelNode node(world.context);
    EXPECT_FALSE(build(node, config));
    return world.log.errors.empty() ? std::string() : world.log.errors.back();
  };
  for (const auto& [patch, complaint] : cases) {
    EXPECT_THAT(refusal(whole.patch(json(patch)).dump()),
                testing::AllOf(HasSubstr("model/limb.mesh: "), HasSubstr(complaint)))
        << json(patch);
  }

  modelling::writeGltf(limb(), path, modelling::GltfForm::Binary);
  std::ifstream stream(path, std::ios::binary);
  std::string binary((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
  binary[4] = 1;  // The version of the container.
  EXPECT_THAT(refusal(binary), HasSubstr("limb.mesh: glTF 1.0, which is not read"));

  // "!" is not a base64 digit, so the buffer cannot be decoded. The limit below shows that the
  // line does not repeat the whole address.
  const std::string undecodable = "data:application/octet-stream;base64," + std::string(100'000, '!');
  EXPECT_THAT(
      refusal(whole.patch(json::array({replace("/buffers/0/uri", undecodable)})).dump()),
      testing::AllOf(HasSubstr("limb.mesh: not a whole glTF file: "), testing::SizeIs(testing::Lt(300))));

  // What they change is not read: the model's configuration gives the look.
  const json look = {"KHR_mesh_quantization", "KHR_materials_pbrSpecularGlossiness", "KHR_texture_transform"};
  // Requiring an extension is no reason to refuse the file when the mesh can be read without it.
  world.root.write("model/limb.mesh", whole.patch(json::array({requiring(look)})).dump());
  ModelNode node(world.context);
  EXPECT_TRUE(build(node, config)) << errors();
}

TEST_F(ModelTest, AFailedMeshKeepsTheLaterOnesFromLoading) {
  const json config = {
      {"version", 2},
      {"meshes", {mesh("a", plate(kSquare)), mesh("b", plate(kSquare)), mesh("c", plate({{2, 2}, {3, 3}}))}}};
  // Cut after mesh() has written it, so the record is still right and only the file is broken.
  std::filesystem::resize_file(folder + "/b", 200);
  EXPECT_FALSE(build(model, config));
  EXPECT_THAT(world.log.errors, testing::ElementsAre(HasSubstr("model/b: not a whole glTF file")));
  // The nodes are made from the records before any mesh file is read. That is why "c" has a node
  // but no mesh, and why its corner at (3, 3) still counts in the box.
  EXPECT_NE(model.GetMeshNode("a")->render->mesh(), nullptr);
  EXPECT_EQ(model.GetMeshNode("c")->render->mesh(), nullptr);
  EXPECT_EQ(model.GetBindBox().max, Vec3(3, 3, 0));
}

TEST_F(ModelTest, FitsOneRigidBodyToTheModel) {
  ASSERT_TRUE(build(model, {{"meshes", {mesh("a", plate(kSquare)), mesh("b", plate({{0, 0}, {1, 5}}))}}}));
  // A body in the shape of the mesh needs a single mesh to take it from, and this model has two.
  // Simple shapes need just the box round them.
  EXPECT_THAT([&] { model.RigidBodyComponent(ShapeType::CST_MESH, 1); },
              testing::ThrowsMessage<std::logic_error>("Physic component only support one mesh node model!"));
  model.RigidBodyComponent(ShapeType::CST_SPHERE, 1);
  model.RigidBodyComponent(ShapeType::CST_BOX, 2);
  // The box runs from (-1, -1) to (1, 5), so the sphere's radius is half the longest side, 6 / 2 =
  // 3. The later call for a box changes nothing: the first body stays, and std::get would throw if
  // it had been replaced.
  EXPECT_EQ(std::get<SphereShape>(model.rigid->shape()).radius, 3.0F);
}

TEST_F(ModelTest, BlendsTowardsItsTargetsByTheirWeights) {
  mesh("base.mesh", plate(kSquare));
  mesh("wide.mesh", plate({{-1, -1}, {3, 1}}));
  mesh("tall.mesh", plate({{-1, -1}, {1, 3}}));
  // The same square cut into 2 by 2 cells: it looks alike but has 9 vertices where the base has 4,
  // so they cannot be paired.
  mesh("fine.mesh", plate(kSquare, {2, 2}));
  BlendshapeNode face(world.context);
  ASSERT_TRUE(face.CreateResource(folder + "/base.mesh", "comm:documents/material/simple.material"));
  // Weights mean nothing before targets are attached, so this throws.
  EXPECT_THROW(face.UpdateBlendshape({}), std::logic_error);
  // Draws the node once in its plain form, so that the targets are attached to a mesh already in
  // use.
  draw();
  ASSERT_TRUE(face.AttachBlendshape(folder + '/', {"wide", "tall"}));
  // Targets are numbered from 1 in the order given.
  EXPECT_EQ(face.GetNameIndexMap(), (std::map<std::string, int>{{"wide", 1}, {"tall", 2}}));

  face.UpdateBlendshape(std::array{1.0F, 1.0F});
  // The second call gives one weight for two targets, and the missing one counts as 0 instead of
  // keeping its 1. The right edge moves half the way from 1 to 3, to 2, and the top edge returns
  // to 1.
  face.UpdateBlendshape(std::array{0.5F});
  draw();
  EXPECT_EQ(colorAt(1.9F, 0), kWhite);
  EXPECT_EQ(colorAt(2.1F, 0), kBlack);
  EXPECT_EQ(colorAt(0, 1.1F), kBlack);

  EXPECT_FALSE(face.AttachBlendshape(folder + '/', {"fine"}));
  EXPECT_THAT(errors(), HasSubstr("fine.mesh: has 9 vertices, but the mesh has 4"));
  // Folder and name are joined as they are, so without the slash the path leads to no file.
  EXPECT_FALSE(face.AttachBlendshape(folder, {"wide"}));
  face.UpdateBlendshape(std::array{1.0F});
  draw();
  // The failed calls leave the node without targets, so a full weight moves nothing. With "wide"
  // still attached the edge would be at 3.
  EXPECT_EQ(colorAt(1.1F, 0), kBlack);
}

TEST_F(ModelTest, MakesABareNodeFromAMeshFile) {
  mesh("a", plate(kSquare));
  texture("red.png", kRed);
  const char* material = "comm:documents/material/simple.material";
  const auto bare = NodeUtility::CreateMeshNode(world.context, folder + "/a", material, folder + "/red.png");
  // A mesh that cannot be read costs one line in the log, and the screen can still be drawn with
  // what was returned.
  const auto missing = NodeUtility::CreateMeshNode(world.context, folder + "/b", material);
  bare.trans->SetLocalPosition({2, 0, 0});
  draw();
  // The square, moved by 2, covers x from 1 to 3.
  EXPECT_EQ(colorAt(2.5F, 0), kRed);
  EXPECT_THAT(world.log.errors, testing::ElementsAre(HasSubstr("model/b: cannot read")));
}

TEST_F(ModelTest, PreloadsItsMaterialsAndRegistersTheirSlots) {
  pbrlighting::Initialize(world.context);
  EXPECT_EQ(world.engine.graphics.materials.kindOf("SKY_BOX"), SlotKind::UNIFORM);
  preloadservice::Loading(world.context);
  EXPECT_THAT(world.log.lines, testing::ElementsAre("preloading materials"));

  // collect() drops what nothing holds any more, so whatever is still there afterwards is really
  // kept by the preloading.
  world.engine.collect();
  const std::size_t before = world.engine.graphics.activate().created();
  for (const std::string name : {"simple", "nl_simple_nt", "nl_4bmatrixoutline", "simpleoutline",
                                 "edgedetection", "blendweight", "simplegamma", "neighborblend"}) {
    EXPECT_TRUE(
        world.engine.graphics.materials.load(PathMetadata{"comm:documents/material/" + name + ".material"}));
  }
  // The count of created objects has not risen, so each of these materials was at hand and nothing
  // had to be built for it.
  EXPECT_EQ(world.engine.graphics.activate().created(), before);
}

}  // namespace
}  // namespace kelsa::test
