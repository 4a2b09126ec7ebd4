#include "framework/sprites/test_harness.h"

namespace kelsa {

void Test::testAppTextNode(const std::string& str, Vec3 pos) {
  BaseAppTextNode& text = *texts_.emplace_back(std::make_unique<BaseAppTextNode>(context_));
  text.CreateResource(str, 12, {85, 184, 61, 255}, "", 250, BaseAppTextNode::ALIGNMENT_LEFT, true,
                      [&log = context_.log] { log.debug_log("[app-task] test text is ready"); });
  text.SetShow(true);
  text.SetLocalPosition(pos);
  text.SetLayer(100);
  root_.AttachNode(text);
}

void Test::testNetImage(const std::string& defaultimg, const std::string& url, double size, double radius,
                        Vec3 pos) {
  BaseNetImageNode& image = *images_.emplace_back(std::make_unique<BaseNetImageNode>(context_));
  image.CreateResource(defaultimg, url, size, radius, &root_);
  image.SetLocalPosition(pos);
  image.SetShow(true);
  image.SetLayer(101);
  root_.AttachNode(image);
}

void Test::testMath() const {
  Log& log = context_.log;
  log.debug_log("cand(100, 200) = %d", appinvoker_.cand(100, 200));
  log.debug_log("cor(100, 200) = %d", appinvoker_.cor(100, 200));
  log.debug_log("cxor(100, 200) = %d", appinvoker_.cxor(100, 200));
  log.debug_log("cnot(100) = %d", appinvoker_.cnot(100));
  log.debug_log("clshift(100, 2) = %d", appinvoker_.clshift(100, 2));
  log.debug_log("crshift(100, 2) = %d", appinvoker_.crshift(100, 2));
  log.debug_log("ctohex(100) = %s", appinvoker_.ctohex(100));
}

}  // namespace kelsa
