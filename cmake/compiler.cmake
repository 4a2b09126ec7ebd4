set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
# A static library needs its dependencies' headers, not their archives, so all folders compile side by side.
set(CMAKE_OPTIMIZE_DEPENDENCIES ON)

# Relative paths let several checkouts share one cache, and an invariant names its file from the top folder.
add_compile_options(-fmacro-prefix-map=${PROJECT_SOURCE_DIR}/=)
find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

# Records are filled with designated initialisers, which leave members out on purpose.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers)
option(KELSA_WERROR "Treat warnings as errors" "$ENV{CI}")
if(KELSA_WERROR)
  add_compile_options(-Werror)
endif()

set(KELSA_SANITIZERS "" CACHE STRING "Value for -fsanitize")
if(KELSA_SANITIZERS)
  add_compile_options(-fsanitize=${KELSA_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${KELSA_SANITIZERS})
endif()

# Every library records coverage for libFuzzer; only the fuzzers link its driver.
option(KELSA_FUZZERS "Build the fuzzers, with clang" OFF)
if(KELSA_FUZZERS)
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Gold cannot export the local symbols of clang's address sanitizer.
find_program(GOLD ld.gold)
if(GOLD AND NOT KELSA_FUZZERS)
  add_link_options(-fuse-ld=gold)
endif()

find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json REQUIRED)
