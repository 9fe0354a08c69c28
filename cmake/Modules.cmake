# The heavy headers almost every file includes, precompiled once for the whole build (FIZZ_PCH, on
# by default) and shared by every target: one precompiled header per target would cost more disk
# than the rest of the build.
option(FIZZ_PCH "Precompile the common headers once and share them across targets" ON)
if(FIZZ_PCH)
  add_library(fizz_common_headers STATIC ${CMAKE_CURRENT_LIST_DIR}/CommonHeaders.cpp)
  target_include_directories(fizz_common_headers PRIVATE ${CMAKE_SOURCE_DIR})
  target_precompile_headers(fizz_common_headers PRIVATE ${CMAKE_CURRENT_LIST_DIR}/CommonHeaders.h)
endif()
function(fizz_common_headers target)
  if(FIZZ_PCH)
    target_precompile_headers(${target} REUSE_FROM fizz_common_headers)
  endif()
endfunction()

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
  fizz_common_headers(${target})
  target_link_libraries(${target} PUBLIC ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
endfunction()
