#pragma once

namespace kelsa {

/// The kind of host the engine runs in. It is a value given at start, so every branch runs on any machine.
enum class Platform { Android, Ios, Windows, Other };

}  // namespace kelsa
