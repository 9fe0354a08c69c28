# fizz_module(<target> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...]) - one static library per folder.
# Headers are included by their path from the repository root: #include "engine/core/Log.h".
# Folders usually glob their own sources: file(GLOB X CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp).
# A folder with no sources yet (headers only) becomes an interface library, so the build still configures.
function(fizz_module target)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT M_SOURCES)
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${M_DEPS})
    return()
  endif()
  add_library(${target} STATIC ${M_SOURCES})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
endfunction()
