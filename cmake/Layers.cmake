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
# Every layer compiles against an include folder of its own that holds only
# itself and the layers below it (links into src/), so a header that runs the
# wrong way is not found and the build stops there.
#
# Set before this file: EMBERKIN_PLATFORM_LIBS (what the platform links: SDL2,
# its image and mixer libraries, JSON, XML), EMBERKIN_XML_LIBS (the XML reader
# of the assets), optionally EMBERKIN_PLATFORM_EXCLUDE (files of src/ the
# platform leaves out); the target emberkin_embedded (the media compiled in).
set(EMBERKIN_LAYER_INCLUDES ${CMAKE_BINARY_DIR}/layers)
function(emberkin_include_root name)
  # emberkin_include_root(NAME DIR... [FILES dir/File.h...]): the folder
  # ${EMBERKIN_LAYER_INCLUDES}/NAME with those folders and single headers of src/.
  cmake_parse_arguments(R "" "" "FILES" ${ARGN})
  set(root ${EMBERKIN_LAYER_INCLUDES}/${name})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(dir IN LISTS R_UNPARSED_ARGUMENTS)
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${dir} ${root}/${dir} SYMBOLIC)
  endforeach()
  foreach(header IN LISTS R_FILES)
    get_filename_component(folder ${header} DIRECTORY)
    file(MAKE_DIRECTORY ${root}/${folder})
    file(CREATE_LINK ${PROJECT_SOURCE_DIR}/src/${header} ${root}/${header} SYMBOLIC)
  endforeach()
endfunction()

function(emberkin_layer name)
  # emberkin_layer(NAME SOURCES glob... SEES dir... [HEADERS dir/File.h...]
  #                [EXCLUDE dir/File.cpp...] [LINKS target...])
  cmake_parse_arguments(L "" "" "SOURCES;SEES;HEADERS;EXCLUDE;LINKS" ${ARGN})
  set(sources "")
  foreach(pattern IN LISTS L_SOURCES)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${pattern})
    list(APPEND sources ${found})
  endforeach()
  foreach(file IN LISTS L_EXCLUDE)
    list(REMOVE_ITEM sources ${PROJECT_SOURCE_DIR}/src/${file})
  endforeach()
  emberkin_include_root(${name} ${L_SEES} FILES ${L_HEADERS})
  add_library(emberkin_${name} STATIC ${sources})
  target_include_directories(emberkin_${name} PRIVATE ${EMBERKIN_LAYER_INCLUDES}/${name})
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
target_include_directories(emberkin_embedded PRIVATE ${EMBERKIN_LAYER_INCLUDES}/assets)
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
emberkin_include_root(all engine platform data assets framework screens gameplay app)
set(EMBERKIN_ALL_INCLUDES ${EMBERKIN_LAYER_INCLUDES}/all)
