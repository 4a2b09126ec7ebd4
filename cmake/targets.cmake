include(GNUInstallDirs)
find_package(GTest REQUIRED)
include(GoogleTest)

function(kelsa_subdirectories)
  foreach(folder IN LISTS ARGN)
    add_subdirectory(${folder})
  endforeach()
endfunction()

# The listed SOURCES, or else every .cpp of the current folder and of the given FOLDERS below it.
macro(kelsa_collect_sources)
  if(NOT arg_SOURCES)
    list(TRANSFORM arg_FOLDERS APPEND /*.cpp)
    file(GLOB arg_SOURCES CONFIGURE_DEPENDS *.cpp ${arg_FOLDERS})
  endif()
endmacro()

# kelsa_headers(NAME PUBLIC|INTERFACE): headers are included by their path below src/, here and when installed.
function(kelsa_headers name scope)
  target_include_directories(${name} ${scope} $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}/src>
                             $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}/kelsa>)
  target_compile_features(${name} ${scope} cxx_std_20)
endfunction()

# kelsa_library(NAME [SOURCES ...] [FOLDERS ...] [PUBLIC libraries...] [PRIVATE libraries...])
function(kelsa_library name)
  cmake_parse_arguments(arg "" "" "SOURCES;FOLDERS;PUBLIC;PRIVATE" ${ARGN})
  kelsa_collect_sources()
  add_library(${name} STATIC ${arg_SOURCES})
  kelsa_headers(${name} PUBLIC)
  target_link_libraries(${name} PUBLIC ${arg_PUBLIC} PRIVATE ${arg_PRIVATE})
endfunction()

add_custom_target(worker_tests)

# kelsa_tests(NAME [WORKERS] [SOURCES ...] [FOLDERS ...] LINK libraries...)
# WORKERS marks tests that start threads: only those are built and run under the thread sanitizer.
function(kelsa_tests name)
  cmake_parse_arguments(arg "WORKERS" "" "SOURCES;FOLDERS;LINK" ${ARGN})
  kelsa_collect_sources()
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LINK} kelsa_test_basics GTest::gmock GTest::gtest_main)
  # Test bodies run once; optimising them only lengthens the build.
  target_compile_options(${name} PRIVATE -O0)
  add_dependencies(${name} assets)
  set(label plain)
  if(arg_WORKERS)
    set(label workers)
    add_dependencies(worker_tests ${name})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                       PROPERTIES LABELS ${label})
endfunction()
