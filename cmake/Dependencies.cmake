# Every dependency comes from Debian's packages (see .ci/run and scripts/install-deps).
find_package(PkgConfig REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
# The physics layer reaches into Box2D 2.4's structures (physics/detail/Box2dInternals.h).
find_package(box2d 2.4...<2.5 REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
pkg_check_modules(GLESV2 REQUIRED IMPORTED_TARGET glesv2)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)

# Recast/Detour ships no CMake config: an imported target of our own.
find_path(RECAST_INCLUDE_DIR DetourCrowd.h PATH_SUFFIXES recastnavigation REQUIRED)
set(RECAST_LIBS)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(RECAST_${lib}_LIBRARY ${lib} REQUIRED)
  list(APPEND RECAST_LIBS ${RECAST_${lib}_LIBRARY})
endforeach()
add_library(recast_detour INTERFACE)
target_include_directories(recast_detour SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(recast_detour INTERFACE ${RECAST_LIBS})

# The libraries under the engine. Only the engine links them (PRIVATE); the tests and benchmarks
# that look at its internals take them through evacsquad_engine_internals.
add_library(evacsquad_platform_libraries INTERFACE)
target_link_libraries(evacsquad_platform_libraries INTERFACE
  SDL2::SDL2 SDL2_mixer::SDL2_mixer PkgConfig::SDL2_TTF PkgConfig::GLESV2 PkgConfig::STB
  SQLite::SQLite3 box2d::box2d recast_detour)
