#pragma once

#include "framework/app_invoker.h"
#include "framework/sprites/base_app_text_node.h"
#include "framework/sprites/base_net_image_node.h"

namespace kelsa {

/// Checks a host by eye: a developer makes one in an entry module and calls what is to be tried.
class Test {
 public:
  explicit Test(Context& context) : context_(context), root_(context), appinvoker_(context) {}

  void testAppTextNode(const std::string& str = "123 abc ABC 你好 😀🎲", Vec3 pos = {100, -100, 0});
  void testNetImage(const std::string& defaultimg, const std::string& url, double size = 100,
                    double radius = 50, Vec3 pos = {100, 100, 0});
  void setRootLocation(Vec3 pos = {100, 100, 0}) { root_.SetLocalPosition(pos); }

  /// Writes what the host's bit operations give to the debug log.
  void testMath() const;

 private:
  Context& context_;
  dorviknode::TransNode root_;
  AppInvoker appinvoker_;
  std::vector<std::unique_ptr<BaseAppTextNode>> texts_;
  std::vector<std::unique_ptr<BaseNetImageNode>> images_;
};

}  // namespace kelsa
