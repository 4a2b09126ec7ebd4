#pragma once

#include <filesystem>

#include <nlohmann/json_fwd.hpp>

#include "engine/model/model_file.h"

/// Makes the files of a model folder. Every writer makes the folders it needs, and throws std::runtime_error.
///
///     engine::ModelFile ball;
///     addShape(ball, ellipsoid({0, 0, 0}, Vec3(0.5F)), {32, 16});
///     writeGltf(ball, folder / "ball.mesh");
///     writeConfig({{"version", 2}, {"meshes", {meshRecord("ball.mesh", ball, "ball.png")}}}, folder);
namespace kelsa::modelling {

enum class GltfForm { Binary, Text };

/// Writes whichever of mesh, skin, joints and animation the model has.
void writeGltf(const engine::ModelFile& model, const std::filesystem::path& file,
               GltfForm form = GltfForm::Binary);

/// An entry of "meshes" with the mesh's box and, unless it is empty, a base-colour texture.
[[nodiscard]] nlohmann::json meshRecord(const std::string& name, const engine::ModelFile& mesh,
                                        const std::string& basecolor = {});

/// Writes the folder's "config.json".
void writeConfig(const nlohmann::json& config, const std::filesystem::path& folder);

}  // namespace kelsa::modelling
