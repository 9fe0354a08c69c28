# The sprite atlas's test. Included from tests/tools/CMakeLists.txt:
#   include(${CMAKE_CURRENT_SOURCE_DIR}/atlas.cmake)
if(NOT TARGET fizz_atlas)
  return()
endif()
if(NOT DEFINED FIZZ_ATLAS_DIR)
  set(FIZZ_ATLAS_DIR "${FIZZ_GENERATED_ASSETS}/atlas")
endif()
fizz_test(AtlasTest SOURCES ${CMAKE_CURRENT_LIST_DIR}/AtlasTest.cpp
          LIBS fizz_stb nlohmann_json::nlohmann_json LABELS tools)
target_compile_definitions(AtlasTest PRIVATE FIZZ_ATLAS_DIR="${FIZZ_ATLAS_DIR}"
                                             FIZZ_ATLAS_TOOL="$<TARGET_FILE:fizz_atlas>")
add_dependencies(AtlasTest atlas)
