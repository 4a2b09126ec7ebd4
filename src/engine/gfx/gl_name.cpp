/*
 * Makes GL objects through a table indexed by kind and parks the dropped ones in a locked list
 * until sweep deletes them with the context current.
 */
#include "engine/gfx/gl_name.h"

#include <GLES3/gl3.h>

namespace kelsa::engine {
namespace {

struct GlFunctions {
  void (*create)(GLsizei, GLuint*);
  void (*destroy)(GLsizei, const GLuint*);
};

// In the order of GlKind.
constexpr GlFunctions kFunctions[] = {
    {glGenBuffers, glDeleteBuffers},
    {glGenTextures, glDeleteTextures},
    {glGenSamplers, glDeleteSamplers},
    {glGenFramebuffers, glDeleteFramebuffers},
    {glGenRenderbuffers, glDeleteRenderbuffers},
    {[](GLsizei, GLuint* id) { *id = glCreateProgram(); },
     [](GLsizei, const GLuint* id) { glDeleteProgram(*id); }},
};

}  // namespace

GlNames::Name::~Name() {
  // A default or moved-from name has no maker and drops nothing.
  if (!names_) return;
  const std::scoped_lock lock(names_->mutex_);
  names_->dropped_.emplace_back(kind_, id_);
}

void GlNames::Name::swap(Name& other) noexcept {
  std::swap(names_, other.names_);
  std::swap(kind_, other.kind_);
  std::swap(id_, other.id_);
}

GlName GlNames::create(GlKind kind) {
  Name name;
  // The name keeps its maker alive, so the list it drops into still exists; this requires the
  // maker to be held by a shared_ptr.
  name.names_ = shared_from_this();
  name.kind_ = kind;
  kFunctions[static_cast<int>(kind)].create(1, &name.id_);
  ++created_;
  return name;
}

void GlNames::sweep() {
  const std::scoped_lock lock(mutex_);
  for (const auto& [kind, id] : dropped_) kFunctions[static_cast<int>(kind)].destroy(1, &id);
  dropped_.clear();
}

}  // namespace kelsa::engine
