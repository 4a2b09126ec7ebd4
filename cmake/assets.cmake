# The programs read the finished assets from the folder beside bin/.
set(KELSA_ASSETS ${PROJECT_BINARY_DIR}/assets)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
add_custom_target(assets ALL)

# kelsa_assets(NAME files...): makes outputs of this folder's custom commands part of the assets.
function(kelsa_assets name)
  add_custom_target(assets_${name} DEPENDS ${ARGN})
  add_dependencies(assets assets_${name})
endfunction()

# kelsa_rasterise(SVG PNG [rsvg-convert options...])
function(kelsa_rasterise svg png)
  cmake_path(GET png PARENT_PATH folder)
  add_custom_command(OUTPUT ${png} DEPENDS ${svg} VERBATIM
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
                     COMMAND ${RSVG_CONVERT} ${ARGN} --output ${png} ${svg})
endfunction()
