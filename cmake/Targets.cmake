# The engine, the game and the program, each a target that links only the one below it:
#   evacsquad (main) -> evacsquad_app -> evacsquad_game -> evacsquad_engine -> libraries
# Every module folder is picked up by a glob, so a new file needs no edit here.
include(GNUInstallDirs)
set(EVACSQUAD_INSTALL_ASSETS_DIR ${CMAKE_INSTALL_DATADIR}/evacsquad/assets)

# scripts/check-layers refuses includes that cross the layers (a game file including SDL, Box2D,
# SQLite... or an engine detail/ header; an engine file including a game header). It runs at every
# build, before anything of ours compiles.
add_custom_target(evacsquad_layer_check
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-layers
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  VERBATIM)

# src/platform: the engine. Its libraries are private: game code that includes one of their
# headers does not compile (or, for headers in /usr/include, is refused by scripts/check-layers).
file(GLOB_RECURSE EVACSQUAD_ENGINE_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/*.cpp)
add_library(evacsquad_engine STATIC ${EVACSQUAD_ENGINE_SOURCES})
target_include_directories(evacsquad_engine PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_compile_options(evacsquad_engine PRIVATE ${EVACSQUAD_WARNINGS})
# Templates and level layouts are JSON that the game reads through the engine's readers.
target_link_libraries(evacsquad_engine PUBLIC nlohmann_json::nlohmann_json PRIVATE evacsquad_platform_libraries)
add_dependencies(evacsquad_engine evacsquad_layer_check)

# What the tests and benchmarks need to reach the engine's internals (its detail/ headers and the
# libraries themselves). The game never links it.
add_library(evacsquad_engine_internals INTERFACE)
target_link_libraries(evacsquad_engine_internals INTERFACE evacsquad_engine evacsquad_platform_libraries)

# Every other folder of src/ but app/: the game.
file(GLOB_RECURSE EVACSQUAD_GAME_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp)
list(FILTER EVACSQUAD_GAME_SOURCES EXCLUDE REGEX "/src/(platform|app)/")
add_library(evacsquad_game STATIC ${EVACSQUAD_GAME_SOURCES})
target_compile_options(evacsquad_game PRIVATE ${EVACSQUAD_WARNINGS})
target_link_libraries(evacsquad_game PUBLIC evacsquad_engine)
add_dependencies(evacsquad_game evacsquad_layer_check)

# src/app: the command line and the run loops, in a library that the tests link too; main() alone
# makes the program.
file(GLOB EVACSQUAD_APP_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/app/*.cpp)
list(FILTER EVACSQUAD_APP_SOURCES EXCLUDE REGEX "/src/app/main\\.cpp$")
add_library(evacsquad_app STATIC ${EVACSQUAD_APP_SOURCES})
target_compile_options(evacsquad_app PRIVATE ${EVACSQUAD_WARNINGS})
# The program looks for its assets beside itself, then where `cmake --install` puts them (this far
# from the executable), then in the source tree.
file(RELATIVE_PATH EVACSQUAD_INSTALLED_ASSETS "/${CMAKE_INSTALL_BINDIR}" "/${EVACSQUAD_INSTALL_ASSETS_DIR}")
target_compile_definitions(evacsquad_app PRIVATE
  EVACSQUAD_VERSION="${PROJECT_VERSION}"
  EVACSQUAD_INSTALLED_ASSETS="${EVACSQUAD_INSTALLED_ASSETS}"
  EVACSQUAD_SOURCE_ASSETS="${PROJECT_SOURCE_DIR}/assets")
target_link_libraries(evacsquad_app PUBLIC evacsquad_game)

add_executable(evacsquad ${PROJECT_SOURCE_DIR}/src/app/main.cpp)
target_compile_options(evacsquad PRIVATE ${EVACSQUAD_WARNINGS})
target_link_libraries(evacsquad PRIVATE evacsquad_app)

# `cmake --install build --prefix DIR` makes a runnable game: DIR/bin/evacsquad and its assets.
install(TARGETS evacsquad RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${EVACSQUAD_INSTALL_ASSETS_DIR})
