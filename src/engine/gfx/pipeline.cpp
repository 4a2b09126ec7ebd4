/*
 * Turns a list of draw calls into GL draws, merging runs of similar neighbours into one mesh whose
 * positions are already in world space. Single calls and batches both end in submit, which applies
 * the state, selects the program, sets its uniforms and then draws the mesh. The world matrix goes
 * through the shared globals and is overwritten by each submit. The batch mesh is reused from one
 * batch to the next.
 */
#include "engine/gfx/pipeline.h"

#include <algorithm>

#include <GLES3/gl3.h>

#include "engine/gfx/graphics.h"

namespace kelsa::engine {
namespace {

using namespace ShaderEntity;

Mat4 meshToWorld(const DrawCall& call) {
  Mat4 matrix = call.world;
  // Scales the three axes and leaves the fourth column, the translation, as it is.
  for (int axis = 0; axis < 3; ++axis) matrix[axis] *= call.technique->mesh_scale;
  return matrix;
}

// Only positions are transformed, so lit meshes stay apart.
bool canBatch(const DrawCall& call) {
  // The program must read the world matrix, since the batch replaces it by the identity after
  // moving the positions here. Indices that do not fit would reach into a neighbour's vertices
  // once merged.
  const Mesh& mesh = *call.object->mesh();
  return call.batchable && mesh.mode() == RenderMode::RM_TRIANGLES && mesh.indices() &&
         mesh.vertices().find(ATTRIBUTE_POSITION) && !mesh.vertices().find(ATTRIBUTE_NORMAL) &&
         call.technique->program->reads(LOCALWORLD_TRANSFORM) && mesh.indicesFit();
}

// One submit serves the whole run with the first call's technique and values, so these must be
// equal throughout; only the world matrix may differ.
bool lookAlike(const DrawCall& a, const DrawCall& b) {
  return a.technique == b.technique && a.object->parameters() == b.object->parameters() &&
         a.pass->parameters == b.pass->parameters &&
         a.object->mesh()->vertices().hasLayoutOf(b.object->mesh()->vertices());
}

void startBatch(const VertexStream& model, VertexStream& batch) {
  const auto components = [](const VertexStream::Attribute& attribute) {
    // Transformed positions are stored with all four components of the matrix product, whatever
    // the model has.
    return attribute.slot == ATTRIBUTE_POSITION ? 4 : attribute.components;
  };
  const bool fits = std::ranges::equal(
      model.attributes(), batch.attributes(),
      [&](const auto& a, const auto& b) { return a.slot == b.slot && components(a) == b.components; });
  if (!fits) {
    batch = {};
    for (const auto& attribute : model.attributes())
      batch.SetVertexType(attribute.slot, components(attribute));
  }
  // Drops the vertices of the last batch but keeps the layout for the appends.
  batch.resize(0);
}

void appendToBatch(const DrawCall& call, VertexStream& vertices, IndicesStream& indices) {
  const Mesh& mesh = *call.object->mesh();
  const auto base = static_cast<std::uint32_t>(vertices.size());
  if (const auto& own = mesh.indices()) {
    // Shifts the mesh's indices past the vertices already there: with 4 in the batch, index 2
    // becomes 6. `base` is therefore taken before any vertex is appended.
    for (const std::uint32_t index : *own) indices.push_back(base + index);
  }

  const std::size_t count = mesh.vertices().size();
  const Mat4 world = meshToWorld(call);
  for (const auto& [slot, components, values] : mesh.vertices().attributes()) {
    if (slot == ATTRIBUTE_POSITION) {
      for (std::size_t i = 0; i < count; ++i)
        vertices.PushVertexData(slot, world * mesh.vertices().get(slot, i));
    } else {
      std::vector<float>& all = vertices.values(slot);
      all.insert(all.end(), values.data(), values.data() + count * components);
    }
  }
}

}  // namespace

Pipeline::Pipeline(Graphics& graphics) : graphics_(graphics), batch_({}) {}

void Pipeline::draw(const DrawCall& call) {
  graphics_.activate();
  // A mirroring transform turns the triangles round.
  glFrontFace(glm::determinant(Mat3(call.world)) < 0.0F ? GL_CW : GL_CCW);
  submit(call, *call.object->mesh(), meshToWorld(call));
}

void Pipeline::draw(std::span<const DrawCall> calls) {
  while (!calls.empty()) {
    std::size_t run = 1;
    // A batch does not set the front face for its members, and mirrored ones may be mixed in. That
    // makes no difference only while nothing is culled. The technique is shared by the run, so
    // checking the first call is enough.
    if (canBatch(calls[0]) && calls[0].technique->state.cull_face == 0) {
      while (run < calls.size() && lookAlike(calls[0], calls[run]) && canBatch(calls[run])) ++run;
    }
    if (run == 1) {
      draw(calls[0]);
    } else {
      drawBatch(calls.first(run));
    }
    calls = calls.subspan(run);
  }
}

void Pipeline::drawBatch(std::span<const DrawCall> calls) {
  VertexStream& vertices = batch_.editVertices();
  IndicesStream& indices = batch_.editIndices();
  startBatch(calls[0].object->mesh()->vertices(), vertices);
  indices.clear();
  for (const DrawCall& call : calls) appendToBatch(call, vertices, indices);
  // The identity, because the positions were transformed while appending.
  submit(calls[0], batch_, Mat4(1.0F));
}

void Pipeline::submit(const DrawCall& call, Mesh& mesh, const Mat4& world) {
  GlNames& names = graphics_.activate();
  const Program& program = *call.technique->program;
  call.technique->state.apply();
  program.use();
  // Set before the loop, where valueOf finds it among the globals.
  globals.set(LOCALWORLD_TRANSFORM, world);
  for (const Program::Uniform& uniform : program.uniforms()) {
    // Programs are shared, so a uniform without a value is reset rather than left to the last user.
    const Parameter* value = valueOf(uniform.slot, call);
    if (uniform.unit < 0) {
      program.upload(uniform, value ? numbersOf(*value) : std::span<const float>{});
    } else {
      // get_if gives null for a null `value` as well as for one of another type, so both bind no
      // texture.
      const auto* texture = std::get_if<TexturePtr>(value);
      graphics_.bindTexture(uniform.unit, texture ? texture->get() : nullptr);
    }
  }
  // Batchable meshes keep their streams, since a later batch reads the vertices on the CPU even if
  // this draw was a single one.
  mesh.draw(names, program, call.object->keepsSource() || call.batchable);
  ++draw_count_;
}

const Parameter* Pipeline::valueOf(Slot slot, const DrawCall& call) const {
  // The first source that holds the slot wins: pass, object, globals, and last the technique's
  // defaults.
  for (const Parameters* source : {&call.pass->parameters, &call.object->parameters(), &globals}) {
    if (const Parameter* value = source->find(slot)) return value;
  }
  return call.technique->defaults.find(slot);
}

}  // namespace kelsa::engine
