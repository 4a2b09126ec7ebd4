# `cmake --install build/release --prefix PREFIX` installs the game for hosts outside this tree: its libraries,
# their headers, the assets and a package, so that a host's CMakeLists.txt needs only `find_package(Kelsa)`.
include(CMakePackageConfigHelpers)

# The game and all that it links, bottom first. Each is `Kelsa::` and its name without "kelsa_", also here.
set(kelsa_game_libraries
    kelsa_log kelsa_json kelsa_replace_file kelsa_core kelsa_gfx kelsa_scene kelsa_text kelsa_spine kelsa_model
    kelsa_physics kelsa_host kelsa_framework kelsa_ludo_protocol kelsa_ludo_rules kelsa_ludo_view kelsa_ludo_match)
foreach(library IN LISTS kelsa_game_libraries)
  string(REGEX REPLACE "^kelsa_" "" name ${library})
  set_target_properties(${library} PROPERTIES EXPORT_NAME ${name})
  add_library(Kelsa::${name} ALIAS ${library})
endforeach()
# Instrumented archives need the sanitizers' run-time in the program that links them.
if(KELSA_SANITIZERS)
  target_link_options(kelsa_log INTERFACE $<INSTALL_INTERFACE:-fsanitize=${KELSA_SANITIZERS}>)
endif()

set(kelsa_package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/Kelsa)
set(KELSA_INSTALLED_ASSETS ${CMAKE_INSTALL_DATADIR}/kelsa)
install(TARGETS ${kelsa_game_libraries} EXPORT KelsaTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(EXPORT KelsaTargets NAMESPACE Kelsa:: DESTINATION ${kelsa_package_folder})
install(DIRECTORY src/engine src/framework src/host src/ludo DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/kelsa
        FILES_MATCHING PATTERN "*.h")
install(DIRECTORY ${KELSA_ASSETS}/comm ${KELSA_ASSETS}/docs DESTINATION ${KELSA_INSTALLED_ASSETS})
configure_package_config_file(cmake/KelsaConfig.cmake.in ${PROJECT_BINARY_DIR}/KelsaConfig.cmake
                              INSTALL_DESTINATION ${kelsa_package_folder} PATH_VARS KELSA_INSTALLED_ASSETS)
install(FILES ${PROJECT_BINARY_DIR}/KelsaConfig.cmake DESTINATION ${kelsa_package_folder})

# What the package sets, for the hosts in this tree.
set(Kelsa_ASSETS_DIR ${KELSA_ASSETS})
