#pragma once

#include <filesystem>

namespace kelsa::modelling {

/// Turns the rasterised drawings into the textures of the toon types.
void writeCartoonTextures(const std::filesystem::path& drawings, const std::filesystem::path& folder);

/// The six faces of a summer sky.
void writeSkybox(const std::filesystem::path& folder);

/// Writes "figure", "figure_toon" and "cheer", a taller skeleton whose animation is there to be retargeted.
void writeFigures(const std::filesystem::path& cartoon, const std::filesystem::path& models);

/// A glazed and gilded urn, for the physically based material.
void writeUrn(const std::filesystem::path& folder);

}  // namespace kelsa::modelling
