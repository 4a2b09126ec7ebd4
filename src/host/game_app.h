#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kelsa::host {

/// The host application's native bridge. It outlives the bundle, which calls it on the script thread only.
struct GameApp {
  class Logic {
   public:
    virtual ~Logic() = default;

    /// Initialisation finished; nothing can be drawn yet.
    virtual void InitFinished(std::string_view text) = 0;
    /// The drawing surface is ready; the host may send data now.
    virtual void SurfaceUpdated() = 0;
    virtual void SendDataWithCode(int code, std::string_view text) = 0;
    /// The host answers later through the entry object's `onAppTaskFinish`, with the same id.
    virtual void DoTaskInApp(int opid, std::string_view text) = 0;
  };

  class Math {
   public:
    virtual ~Math() = default;

    virtual std::int32_t cand(std::int32_t a, std::int32_t b) = 0;
    virtual std::int32_t cor(std::int32_t a, std::int32_t b) = 0;
    virtual std::int32_t cxor(std::int32_t a, std::int32_t b) = 0;
    virtual std::int32_t cnot(std::int32_t a) = 0;
    virtual std::int32_t clshift(std::int32_t a, int n) = 0;
    virtual std::int32_t crshift(std::int32_t a, int n) = 0;
    virtual std::string ctohex(std::int32_t a) = 0;
  };

  Logic* logic = nullptr;
  Math* math = nullptr;
};

}  // namespace kelsa::host
