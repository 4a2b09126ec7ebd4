/*
 * Each Initialize passes through awaitsInit, so calling it in every frame costs little and repeats
 * only what failed or was reset.
 */
#include "camera/segment/wrappers.h"

#include "framework/context.h"

namespace kelsa {

void facecnnseg::Initialize(int w, int h) {
  if (awaitsInit()) worker_.InitCnnSeg(w, h);
}

void haircnnseg::Initialize(int w, int h) {
  if (awaitsInit()) worker_.InitCnnSeg(w, h);
}

facecnndetect::facecnndetect(Context& context, KeyPointSource& faces)
    : SegWrapper(detectservice(context, faces)), context_(context) {}

void facecnndetect::Initialize(int w, int h) {
  // Only logs; awaitsInit is false as well when the mark is off.
  if (!GetSegmentMark()) context_.log.ERROR("facecnndetect:Initialize cnndetectmark is false");
  if (awaitsInit()) worker_.InitCnnDetection(w, h);
}

}  // namespace kelsa
