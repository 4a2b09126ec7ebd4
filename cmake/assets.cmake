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

# kelsa_sounds(NAME SOURCE FOLDER sounds...): builds SOURCE, whose main calls synth::writeAll, and has it write
# each of the sounds as a WAV file into FOLDER of the assets.
function(kelsa_sounds name source folder)
  add_executable(make_${name} ${source})
  target_link_libraries(make_${name} PRIVATE kelsa_synth)
  set_target_properties(make_${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  list(TRANSFORM ARGN REPLACE ".+" "${KELSA_ASSETS}/${folder}/\\0.wav" OUTPUT_VARIABLE files)
  add_custom_command(OUTPUT ${files} DEPENDS make_${name} COMMAND make_${name} ${files} VERBATIM)
  kelsa_assets(${name} ${files})
endfunction()
