#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace kelsa::engine {

enum class GlKind { Buffer, Texture, Sampler, Framebuffer, Renderbuffer, Program };

/// Makes GL objects and deletes the dropped ones. Deletion waits for `sweep`, so an owner may go on any
/// thread, and also after the context.
class GlNames : public std::enable_shared_from_this<GlNames> {
 public:
  /// Owns one GL object.
  class Name {
   public:
    Name() = default;
    Name(Name&& other) noexcept { swap(other); }
    Name& operator=(Name other) noexcept {
      swap(other);
      return *this;
    }
    ~Name();

    [[nodiscard]] unsigned id() const { return id_; }
    explicit operator bool() const { return id_ != 0; }

   private:
    friend class GlNames;
    void swap(Name& other) noexcept;

    std::shared_ptr<GlNames> names_;
    GlKind kind_ = GlKind::Buffer;
    unsigned id_ = 0;
  };

  /// These two need the context to be current.
  [[nodiscard]] Name create(GlKind kind);
  void sweep();

  /// How many objects were ever made. It stands still while nothing in the scene changes.
  [[nodiscard]] std::size_t created() const { return created_; }

 private:
  std::mutex mutex_;
  std::vector<std::pair<GlKind, unsigned>> dropped_;
  std::size_t created_ = 0;
};

using GlName = GlNames::Name;

}  // namespace kelsa::engine
