#pragma once

#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/gfx/gl_name.h"
#include "engine/gfx/slot.h"

namespace kelsa::engine {

/// Carries the compiler's or the linker's messages as they are.
class CompileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A linked GL program and the slots that it reads.
class Program {
 public:
  struct Attribute {
    Slot slot;
    unsigned location;
  };

  struct Uniform {
    Slot slot;
    int location;
    unsigned type;  ///< A GL constant.
    int numbers;    ///< In one value of that type; 0 for a sampler.
    int count;      ///< The length of an array; else 1.
    int unit;       ///< The texture unit of a sampler; else -1.
  };

  /// Registers the names it reads in `slots`. The context must be current. Throws CompileError.
  Program(GlNames& names, SlotTable& slots, const std::string& vertex, const std::string& fragment);

  void use() const;

  /// Sets a uniform that is not a sampler, of the program in use; numbers that `numbers` lacks are zero.
  void upload(const Uniform& uniform, std::span<const float> numbers) const;

  [[nodiscard]] bool reads(Slot slot) const;
  [[nodiscard]] std::span<const Attribute> attributes() const { return attributes_; }
  [[nodiscard]] std::span<const Uniform> uniforms() const { return uniforms_; }

 private:
  void findAttributes(SlotTable& slots);
  void findUniforms(SlotTable& slots);

  GlName name_;
  std::vector<Attribute> attributes_;
  std::vector<Uniform> uniforms_;
  mutable std::vector<float> padded_;
};

}  // namespace kelsa::engine
