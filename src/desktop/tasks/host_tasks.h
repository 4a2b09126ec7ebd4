#pragma once

#include <string_view>

#include "framework/context.h"

namespace kelsa::desktop {

/// A desktop host's DoTaskInApp. It renders texts and prepares local images into the shared folder, and
/// answers the entry object at the start of the next frame. Any other task, and any bad one, is answered with
/// failure and the reason, which also goes to the log.
void startTask(Context& context, int opid, std::string_view text);

}  // namespace kelsa::desktop
