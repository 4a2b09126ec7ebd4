#pragma once

namespace kelsa::arbor {

/// Ordered by rank: the smallest of several statuses is the best of them.
enum class Status { SUCCESS = 1, FAILURE = 2, RUNNING = 3, ERROR = 4 };
using enum Status;

}  // namespace kelsa::arbor
