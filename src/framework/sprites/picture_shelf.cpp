#include "framework/sprites/picture_shelf.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/core/file_system.h"

namespace kelsa {

namespace fs = std::filesystem;

void PictureShelf::hold(const std::string& dest) {
  ++held_[dest];
}

void PictureShelf::release(const std::string& dest) {
  const auto found = held_.find(dest);
  if (found != held_.end() && --found->second == 0) held_.erase(found);
}

bool PictureShelf::await(const std::string& dest, Ready ready) {
  const auto [found, fresh] = waiting_.try_emplace(dest);
  found->second.push_back(std::move(ready));
  return fresh;
}

std::vector<PictureShelf::Ready> PictureShelf::answered(const std::string& dest) {
  const auto found = waiting_.find(dest);
  if (found == waiting_.end()) return {};
  std::vector<Ready> waited = std::move(found->second);
  waiting_.erase(found);
  return waited;
}

void PictureShelf::trim(const engine::FileSystem& files, std::string_view dest) const {
  const fs::path folder_name = fs::path(dest).parent_path();
  const auto folder = files.PathAssembly("root:" + folder_name.string());
  if (!folder) return;
  std::size_t count = 0;
  std::vector<std::pair<fs::file_time_type, fs::path>> unheld;
  std::error_code error;
  // Only whole pictures: a host may be writing a draft beside them.
  for (fs::directory_iterator file(*folder, error), end; file != end; file.increment(error)) {
    if (file->path().extension() != ".png" || !file->is_regular_file(error)) continue;
    ++count;
    if (!held_.contains((folder_name / file->path().filename()).string()))
      unheld.emplace_back(file->last_write_time(error), file->path());
  }
  if (count <= kMostPictures) return;
  const std::size_t leaving = std::min(count - kMostPictures, unheld.size());
  std::ranges::partial_sort(unheld, unheld.begin() + static_cast<std::ptrdiff_t>(leaving));
  for (std::size_t i = 0; i < leaving; ++i) fs::remove(unheld[i].second, error);
}

}  // namespace kelsa
