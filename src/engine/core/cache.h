#pragma once

namespace kelsa::engine {

/// The shared resource under `key` in a map, made on first use. Nothing is stored when `make` throws.
template <class Map, class Make>
typename Map::mapped_type findOrMake(Map& cache, const typename Map::key_type& key, const Make& make) {
  const auto found = cache.find(key);
  return found != cache.end() ? found->second : cache.emplace(key, make()).first->second;
}

/// Removes the shared resources that only the map holds.
template <class Map>
void dropUnheld(Map& cache) {
  for (auto entry = cache.begin(); entry != cache.end();) {
    entry = entry->second.use_count() <= 1 ? cache.erase(entry) : ++entry;
  }
}

}  // namespace kelsa::engine
