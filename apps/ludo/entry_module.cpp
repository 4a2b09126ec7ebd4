/*
 * Sets the base constants before it builds the entry object, whose constructor takes the same
 * context, and gives it factories that make a new controller at each call.
 */
#include "apps/ludo/entry_module.h"

#include "framework/kelsamain.h"

namespace kelsa::ludo {

std::unique_ptr<Entry> loadEntryModule(Context& context) {
  context.basedefine.designwidth = 750;
  context.basedefine.is_debug = false;

  auto entry = std::make_unique<kelsamain>(context);
  entry->logicControllerCreator = [] { return std::make_shared<LogicControllerBase>(); };
  entry->renderControllerCreator = [] { return std::make_shared<RenderControllerBase>(); };
  return entry;
}

}  // namespace kelsa::ludo
