#pragma once

#include <filesystem>

#include <nlohmann/json_fwd.hpp>

#include "fitting/tensor/tensor.h"

namespace kelsa::fitting {

/// A tensor as a member of a record: {"shape": [...], "values": [...]}. Its numbers must be finite.
nlohmann::json tensorToJson(const Tensor& tensor);
Tensor tensorFromJson(const nlohmann::json& member);

/// The tensor that evenly nested lists of numbers spell out.
Tensor tensorFromLists(const nlohmann::json& lists);

/// Writes a record of numbers and tensors, which reads back exactly, through `engine::replaceFile`. When that
/// fails, it throws with the system's reason, and an older file stays as it was.
void saveRecord(const std::filesystem::path& file, const nlohmann::json& record);

/// Throws, naming the file, when it is missing, cut short, of another kind or of another version.
nlohmann::json loadRecord(const std::filesystem::path& file);

/// Any JSON file. Throws, naming the file, when it cannot be read.
nlohmann::json readJson(const std::filesystem::path& file);

}  // namespace kelsa::fitting
