// Makes the toon textures, the skybox and the sample model folders.

#include <iostream>

#include "assets/generators/models/samples.h"

int main(int argc, char** argv) {
  using namespace kelsa::modelling;
  try {
    if (argc != 3) throw std::invalid_argument("usage: make_models DRAWINGS ASSETS");
    const std::filesystem::path assets = argv[2];
    const auto cartoon = assets / "comm/documents/tex/cartoon";
    // Fills the folder that writeFigures is given below.
    writeCartoonTextures(argv[1], cartoon);
    writeSkybox(assets / "comm/documents/skybox");
    writeFigures(cartoon, assets / "docs/models");
    writeUrn(assets / "docs/models/urn");
  } catch (const std::exception& error) {
    // A wrong call and a failed writer both end here, with one line of text and status 1; files
    // written before the failure stay.
    std::cerr << error.what() << '\n';
    return 1;
  }
}
