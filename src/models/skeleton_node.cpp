/*
 * Gives a model node its skeleton, animations and joint kinematics. The set-ups queue file
 * metadata on the skeleton component, have it create the resource, and then set the frame count.
 * CreateResource and the retargeting set-up do this through the other two. The kinematics
 * component is added by the first CreateJoint, and the other kinematics calls need it.
 */
#include "models/skeleton_node.h"

#include <stdexcept>
#include <tuple>

namespace kelsa::dorviknode {
namespace {

using namespace engine;

// The record's own scale flag picks the type here, whereas SetSkeletonAndAnims2 uses one flag for
// its whole list.
KeyframeFileMetadata keyframesOf(const AnimationRecord& animation) {
  return {skeletonTypeOf(animation.hasscale), animation.name};
}

}  // namespace

SkeletonNode::SkeletonNode(Context& context) : TransNode(context) {
  skeleton = &node->add<SkeletonComponent>(context.engine);
}

void SkeletonNode::SetSkeletonAndAnims(const std::string& skeletonpath,
                                       const std::optional<AnimationRecord>& aniInfo) {
  skeleton->PushMetadata(SkeletonFileMetadata{skeletonpath});
  if (aniInfo) skeleton->PushMetadata(keyframesOf(*aniInfo));
  // The result is dropped on purpose: a failure is logged and shows up again in UpdateAnimation.
  std::ignore = skeleton->CreateResource();
  if (aniInfo) useFrames(aniInfo->framecount);
}

void SkeletonNode::SetSkeletonAndAnims2(const std::string& skeletonpath,
                                        const std::vector<AnimationRecord>& aniInfo, bool hasScale,
                                        const std::string& originalName) {
  skeleton->PushMetadata(SkeletonFileMetadata{skeletonpath});
  for (const AnimationRecord& animation : aniInfo) {
    skeleton->PushMetadata(KeyframeFileMetadata{skeletonTypeOf(hasScale), animation.name});
    // Frames count from 0, so an animation of 30 frames gets the interval 0 to 29.
    skeleton->SetAnimationInterval(0, animation.framecount - 1);
  }
  std::ignore = skeleton->CreateResource();
  // An unknown default name falls back to the first entry. That entry has to exist, hence the
  // check for an empty list.
  if (!aniInfo.empty())
    useFrames(aniInfo[skeleton->SetDefaultAnimation(originalName).value_or(0)].framecount);
}

void SkeletonNode::SetRetargetSkeletonAndAnims(const std::string& skeletonpath,
                                               const AnimationRecord& aniInfo,
                                               const std::string& retarget_skeletonpath,
                                               const AnimationRecord& retarget_aniInfo) {
  // Queued first, because SetSkeletonAndAnims already creates the resource from what has been
  // queued by then.
  skeleton->PushMetadata(RetargetMetadata{{retarget_skeletonpath}, keyframesOf(retarget_aniInfo)});
  SetSkeletonAndAnims(skeletonpath, aniInfo);
  // Comes last to replace the count that SetSkeletonAndAnims has just taken from `aniInfo`.
  useFrames(retarget_aniInfo.framecount);
}

void SkeletonNode::CreateResource(const std::string& skeletonPath, SkeletonType skeletonType,
                                  const std::string& /*defaultAnimation*/,
                                  const std::vector<std::pair<std::string, int>>& animationList) {
  std::vector<AnimationRecord> animations;
  animations.reserve(animationList.size());
  // The scale flag is not filled in, as SetSkeletonAndAnims2 takes it from its own argument.
  for (const auto& [path, frames] : animationList) animations.push_back({path, frames});
  SetSkeletonAndAnims2(skeletonPath, animations, skeletonType == SkeletonType::WithScale,
                       animations.empty() ? "" : animations[0].name);
}

std::unique_ptr<TransNode> SkeletonNode::GetJoint(const std::string& name) const {
  if (auto joint = skeleton->GetJoint(name)) return std::make_unique<TransNode>(context_, std::move(joint));
  context_.log.ERROR("unkown joint with name '" + name + "'");
  return nullptr;
}

bool SkeletonNode::CreateJoint(const std::string& name, Vec3 rotlimlow, Vec3 rotlimup) {
  // One component serves all joints; later calls reuse it.
  if (!ik) ik = &node->add<KinematicsComponent>(context_.log, *skeleton);
  return ik->CreateJoint(name, rotlimlow, rotlimup);
}

// Turns a call made too early into an exception instead of a null dereference.
KinematicsComponent& SkeletonNode::kinematics() const {
  if (!ik) throw std::logic_error("kinematics need an earlier CreateJoint");
  return *ik;
}

}  // namespace kelsa::dorviknode
