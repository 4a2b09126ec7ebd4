#pragma once

#include <algorithm>

#include "camera/segment/androidcnnseg.h"
#include "camera/segment/detectservice.h"
#include "camera/segment/mlseg.h"

namespace kelsa {

/// Puts a worker behind the registry's operations, and runs it at the first fetch after a new frame.
template <class Worker>
class SegWrapper : public Segmenter {
 public:
  using GetSegCls = Worker;

  void SetType(SegCode type) { worker_.SetType(type); }

  void SetCnnSegMark(bool mark) override { worker_.SetCnnSegMark(mark); }
  [[nodiscard]] bool GetSegmentMark() const override { return worker_.marked(); }
  [[nodiscard]] bool IsInitialize() const override { return worker_.initialised(); }
  void OnResizeView(int w, int h) override { worker_.OnResizeView(w, h); }

  void Update(engine::TextureStreamPtr ts, double def) override {
    if (!GetSegmentMark()) return;
    ts_ = std::move(ts);
    def_ = def;
    worker_.startNewUpdate();
  }

  void RunSeg() override {
    // Over a copy: a judge may register another.
    if (!GetSegmentMark() || std::ranges::none_of(std::vector(judges_), &Judge::wantsRun)) return;
    worker_.startNewUpdate();
    fetch();
  }

  void RegisterCnnSegJudgeFunc(std::weak_ptr<void> obj, std::weak_ptr<SegJudge> func) override {
    std::erase_if(judges_, [](const Judge& judge) { return judge.owner.expired() || judge.func.expired(); });
    judges_.push_back({std::move(obj), std::move(func)});
  }

 protected:
  using Result = std::remove_cvref_t<decltype(std::declval<Worker>().Update(nullptr, 0))>;

  explicit SegWrapper(Worker worker) : worker_(std::move(worker)) {}

  [[nodiscard]] bool awaitsInit() const { return GetSegmentMark() && !IsInitialize(); }
  Result fetch() { return GetSegmentMark() && IsInitialize() ? worker_.Update(ts_, def_) : Result{}; }

  Worker worker_;

 private:
  struct Judge {
    [[nodiscard]] bool wantsRun() const {
      const auto held_owner = owner.lock();
      const auto held_func = func.lock();
      return held_owner && held_func && (*held_func)(held_owner.get());
    }

    std::weak_ptr<void> owner;
    std::weak_ptr<SegJudge> func;
  };

  engine::TextureStreamPtr ts_;
  double def_ = 0;
  std::vector<Judge> judges_;
};

/// The upper-body mask.
class facecnnseg : public SegWrapper<androidcnnseg> {
 public:
  explicit facecnnseg(Context& context) : SegWrapper(androidcnnseg(context)) {}

  void Initialize(int w, int h) override;
  SegMask GetSegTexture() override { return {fetch()}; }
};

/// The hair mask with its boxes. `faces` must live for as long as results are fetched.
class haircnnseg : public SegWrapper<mlseg> {
 public:
  haircnnseg(Context& context, KeyPointSource& faces) : SegWrapper(mlseg(context, faces)) {}

  void Initialize(int w, int h) override;
  SegMask GetSegTexture() override { return fetch(); }
  SegMask GetSegTextureAndBox() override { return fetch(); }
};

/// Points or hands. `faces` must live for as long as results are fetched.
class facecnndetect : public SegWrapper<detectservice> {
 public:
  facecnndetect(Context& context, KeyPointSource& faces);

  void Initialize(int w, int h) override;
  const std::vector<Vec2>* GetSegKeypointArray() override { return fetch(); }

 private:
  Context& context_;
};

}  // namespace kelsa
