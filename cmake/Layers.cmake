# The game's layers, for the desktop and the browser build alike: one library
# per folder of src/, each linking only the layers below it:
#
#   engine                          display tree, events, touch, tweens, clock (no SDL, no game)
#   platform   -> engine            SDL2, the headless driver (knows no game): its
#                                   SDL backend (sdl/), the driver (headless/),
#                                   the command-line shell (shell/), the page's
#                                   entry (web/)
#   data       -> engine            progress record
#   assets     -> engine            asset facade, loader, embedded media, pixel cache
#   framework  -> assets, data      level contract, counters, tutorial, summary, store links
#   screens    -> framework         loading overlay and menus
#   gameplay   -> framework         the thirty levels
#   app        -> screens, gameplay entry object, director, quit dialog, scene registry
#   emberkin   -> app, platform     the executable (src/main.cpp, in the browser
#                                   src/platform/web), which hands the game to the platform
#
# Every layer compiles against src/ itself, so that the compiler's messages
# name the real files; before a layer compiles, a build step reads the
# includes of its files (cmake/LayerCheck.cmake) and stops the build at one
# that runs the wrong way, naming its file and line.
#
# Set before this file: EMBERKIN_PLATFORM_LIBS (what the platform links: SDL2,
# its image and mixer libraries, JSON, XML), EMBERKIN_XML_LIBS (the XML reader
# of the assets), optionally EMBERKIN_PLATFORM_EXCLUDE (files of src/ the
# platform leaves out); the target emberkin_embedded (the media compiled in).
set(EMBERKIN_LAYER_FOLDERS engine platform data assets framework screens gameplay app)
function(emberkin_layer name)
  # emberkin_layer(NAME SOURCES glob... SEES dir... [EXCLUDE dir/File.cpp...]
  #                [LINKS target...])
  cmake_parse_arguments(L "" "" "SOURCES;SEES;EXCLUDE;LINKS" ${ARGN})
  set(sources "")
  set(checked "")
  foreach(pattern IN LISTS L_SOURCES)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${pattern})
    list(APPEND sources ${found})
    # The headers beside the sources are checked with them.
    get_filename_component(folder ${pattern} DIRECTORY)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${pattern}
      ${PROJECT_SOURCE_DIR}/src/${folder}/*.h ${PROJECT_SOURCE_DIR}/src/${folder}/*.inc)
    list(APPEND checked ${found})
  endforeach()
  foreach(file IN LISTS L_EXCLUDE)
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/src/${file})
  endforeach()
  set(list ${CMAKE_BINARY_DIR}/layers/${name}.files)
  string(REPLACE ";" "\n" lines "${checked}")
  file(CONFIGURE OUTPUT ${list} CONTENT "${lines}\n" @ONLY)
  set(stamp ${CMAKE_BINARY_DIR}/layers/${name}.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYER=${name} "-DSEES=${L_SEES}"
            "-DLAYERS=${EMBERKIN_LAYER_FOLDERS}" -DFILES=${list} -DSTAMP=${stamp}
            -P ${PROJECT_SOURCE_DIR}/cmake/LayerCheck.cmake
    DEPENDS ${checked} ${list} ${PROJECT_SOURCE_DIR}/cmake/LayerCheck.cmake
    COMMENT "Checking what the ${name} layer includes"
    VERBATIM)
  add_custom_target(emberkin_${name}_includes DEPENDS ${stamp})
  add_library(emberkin_${name} STATIC ${sources})
  add_dependencies(emberkin_${name} emberkin_${name}_includes)
  target_include_directories(emberkin_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(emberkin_${name} PUBLIC emberkin_flags ${L_LINKS})
endfunction()

# Edition, advert and version settings of the build.
add_library(emberkin_settings INTERFACE)
target_compile_definitions(emberkin_settings INTERFACE ${EMBERKIN_BUILD_DEFINITIONS})

emberkin_layer(engine SOURCES engine/*.cpp SEES engine)

# The platform sees the engine and nothing of the game.
emberkin_layer(platform SOURCES platform/sdl/*.cpp platform/headless/*.cpp platform/shell/*.cpp
  SEES engine platform
  EXCLUDE ${EMBERKIN_PLATFORM_EXCLUDE}
  LINKS emberkin_engine emberkin_settings ${EMBERKIN_PLATFORM_LIBS})

emberkin_layer(data SOURCES data/*.cpp SEES engine data
  LINKS emberkin_engine emberkin_settings)
# The assets know no progress record: the sound setting is handed in from above.
emberkin_layer(assets SOURCES assets/*.cpp SEES engine assets
  LINKS emberkin_engine emberkin_embedded ${EMBERKIN_XML_LIBS})
target_include_directories(emberkin_embedded PRIVATE ${PROJECT_SOURCE_DIR}/src)
emberkin_layer(framework SOURCES framework/*.cpp SEES engine data assets framework
  LINKS emberkin_assets emberkin_data)
emberkin_layer(screens SOURCES screens/*.cpp SEES engine data assets framework screens
  LINKS emberkin_framework)
emberkin_layer(gameplay SOURCES gameplay/*.cpp gameplay/*/*.cpp
  SEES engine data assets framework gameplay
  LINKS emberkin_framework)
emberkin_layer(app SOURCES app/*.cpp SEES engine data assets framework screens gameplay app
  LINKS emberkin_screens emberkin_gameplay)

# The whole game, for whoever runs it (the executable, tests, benchmarks).
add_library(emberkin_game INTERFACE)
target_link_libraries(emberkin_game INTERFACE emberkin_app)

# Tests, benchmarks and the executable see every layer.
set(EMBERKIN_ALL_INCLUDES ${PROJECT_SOURCE_DIR}/src)
