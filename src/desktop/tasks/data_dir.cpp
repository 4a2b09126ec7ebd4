/*
 * Joins a fixed folder name to GLib's user data directory.
 */
#include "desktop/tasks/data_dir.h"

#include <glib.h>

namespace kelsa::desktop {

std::filesystem::path defaultDataDir() {
  return std::filesystem::path(g_get_user_data_dir()) / "kelsa";
}

}  // namespace kelsa::desktop
