# Imported targets for the Debian packages the project builds on (tools/setup.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(GLES REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(EGL REQUIRED IMPORTED_TARGET egl)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
pkg_check_modules(RSVG REQUIRED IMPORTED_TARGET librsvg-2.0)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)

find_package(box2d REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(glm REQUIRED)
find_package(GTest REQUIRED)
if(FIZZ_BUILD_BENCH)
  find_package(benchmark REQUIRED)
endif()

# Header-only stb (stb_rect_pack, stb_image_write) from libstb-dev.
find_path(STB_INCLUDE_DIR stb_rect_pack.h PATHS /usr/include/stb REQUIRED)
add_library(fizz_stb INTERFACE)
target_include_directories(fizz_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
