# The game for web browsers, built with emcmake from the same sources as the
# desktop. scripts/web.sh prepares what this file needs:
#   EMBERKIN_WEB_DEPS   prefix holding SDL2, SDL2_image, SDL2_mixer and pugixml
#                       built for the web (include/, include/SDL2/, lib/)
#   EMBERKIN_HOST_BUILD a native build folder in which the media tool has run
#                       (media/, generated/EmbeddedMediaData.cpp) and the
#                       icon program was built
#   EMBERKIN_WEB_OUTPUT where the page, its script, module and data go
# No tests, benchmarks or media tool here: they run on the host.
set(EMBERKIN_WEB_DEPS "" CACHE PATH "SDL2, SDL2_image, SDL2_mixer and pugixml built for the web")
set(EMBERKIN_HOST_BUILD "" CACHE PATH "Native build folder holding the generated media")
set(EMBERKIN_WEB_OUTPUT "${PROJECT_SOURCE_DIR}/build/web" CACHE PATH "Folder of the page and its files")
set(EMBERKIN_JSON_INCLUDE "/usr/include" CACHE PATH "Folder holding nlohmann/json.hpp (header only)")
# Browsers only run threads on cross-origin-isolated pages; the web build
# keeps every optional thread off.
set(EMBERKIN_THREADS OFF CACHE BOOL "Decode on worker threads" FORCE)
foreach(required EMBERKIN_WEB_DEPS EMBERKIN_HOST_BUILD)
  if(NOT ${required})
    message(FATAL_ERROR "${required} is not set: build the web version with scripts/web.sh")
  endif()
endforeach()
set(media_dir ${EMBERKIN_HOST_BUILD}/media)
set(embedded_cpp ${EMBERKIN_HOST_BUILD}/generated/EmbeddedMediaData.cpp)
foreach(input ${media_dir}/Library.xml ${embedded_cpp})
  if(NOT EXISTS ${input})
    message(FATAL_ERROR "${input} is missing: run the media tool of ${EMBERKIN_HOST_BUILD} first")
  endif()
endforeach()

# Only nlohmann/ of the host's headers: the rest of /usr/include would shadow
# emscripten's own C library.
set(json_include ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${json_include})
file(CREATE_LINK ${EMBERKIN_JSON_INCLUDE}/nlohmann ${json_include}/nlohmann SYMBOLIC)

add_library(emberkin_flags INTERFACE)
target_compile_options(emberkin_flags INTERFACE -Wall -Wextra -Wno-missing-field-initializers
  $<$<BOOL:${EMBERKIN_WERROR}>:-Werror> -fexceptions)
# Our SDL2 folders come before the sysroot, which carries SDL 1.2 headers of
# the same names (SDL_image.h, SDL_mixer.h).
target_include_directories(emberkin_flags INTERFACE
  ${EMBERKIN_WEB_DEPS}/include/SDL2 ${EMBERKIN_WEB_DEPS}/include)
target_include_directories(emberkin_flags SYSTEM INTERFACE ${json_include})

add_library(emberkin_web_sdl INTERFACE)
target_link_libraries(emberkin_web_sdl INTERFACE
  ${EMBERKIN_WEB_DEPS}/lib/libSDL2_image.a ${EMBERKIN_WEB_DEPS}/lib/libSDL2_mixer.a
  ${EMBERKIN_WEB_DEPS}/lib/libSDL2.a ${EMBERKIN_WEB_DEPS}/lib/libpugixml.a)

add_library(emberkin_embedded STATIC ${embedded_cpp})

# The same layers as on the desktop (cmake/Layers.cmake), on SDL2 built for
# the web; the platform leaves out its command-line entry: the page is the
# browser's entry.
set(EMBERKIN_PLATFORM_LIBS emberkin_web_sdl)
set(EMBERKIN_XML_LIBS emberkin_web_sdl)
# Pictures are decoded by SDL_image alone there.
set(EMBERKIN_PLATFORM_EXCLUDE platform/shell/Application.cpp platform/sdl/PngDecode.cpp
  platform/sdl/JpegDecode.cpp)
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)

# Like src/main.cpp on the desktop, the page's entry hands the game to the
# platform, so it sees every layer.
file(GLOB EMBERKIN_WEB_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/platform/web/*.cpp)
add_executable(emberkin ${EMBERKIN_WEB_SOURCES})
target_include_directories(emberkin PRIVATE ${EMBERKIN_ALL_INCLUDES})
target_link_libraries(emberkin PRIVATE emberkin_game emberkin_platform)
set_target_properties(emberkin PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${EMBERKIN_WEB_OUTPUT})
# SDL2 built outside emscripten's ports calls these from its JavaScript; a
# file, because their names begin with a dollar sign.
set(library_funcs ${CMAKE_BINARY_DIR}/library-funcs.json)
file(WRITE ${library_funcs} "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
# The first download holds what the game needs up to the island map: the
# library and the pictures of the welcome set (Assets::welcomeSet()) and the
# credits, packaged as emberkin.data under /media, where the game reads them
# with the same code as on the desktop. Every other picture of the library
# (the stages', the comics', those no scene asks for) stays a file of its own
# in media/textures beside the page, downloaded the first time a request
# needs it (src/platform/web/WebFiles.h).
set(first_download_entries ButtonAtlas BgMenuScreen BgMenuScreen2 WelcomeAtlas BgScreenSelect
  BgScreenIsland StageAtlas DragonAtlas BgSummary BgSummary2 QuitAtlas BgCredit)
file(READ ${media_dir}/Library.xml library_xml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${media_dir}/Library.xml)
string(REGEX MATCHALL "<image [^>]*>" library_entries "${library_xml}")
set(first_download_files)
set(later_files)
foreach(entry ${library_entries})
  string(REGEX MATCH "name=\"([^\"]*)\"" _ "${entry}")
  set(entry_name ${CMAKE_MATCH_1})
  set(entry_files)
  foreach(attribute src xml)
    if(entry MATCHES " ${attribute}=\"([^\"]*)\"")
      list(APPEND entry_files ${CMAKE_MATCH_1})
    endif()
  endforeach()
  if(entry_name IN_LIST first_download_entries)
    list(APPEND first_download_files ${entry_files})
  else()
    list(APPEND later_files ${entry_files})
  endif()
endforeach()
list(REMOVE_DUPLICATES later_files)
list(LENGTH first_download_files first_count)
list(LENGTH first_download_entries first_wanted)
if(first_count LESS first_wanted)
  message(FATAL_ERROR "${media_dir}/Library.xml lacks some of: ${first_download_entries}")
endif()
# The media tool deflates its PNGs quickly rather than tightly; a phone
# downloads every byte, so the browser build takes them packed again by
# optipng. The pixels are the same, and so are the colour type and depth
# (-nx), so the decoder takes the same path as on the desktop.
find_program(EMBERKIN_OPTIPNG optipng REQUIRED)
set(web_media ${CMAKE_BINARY_DIR}/web-media/textures)
set(web_packed)
# web_picture(FILE VAR): VAR is the path of media/textures/FILE as the site holds it.
function(web_picture f var)
  if(NOT f MATCHES "\\.png$")
    set(${var} ${media_dir}/textures/${f} PARENT_SCOPE)
    return()
  endif()
  get_filename_component(folder ${web_media}/${f} DIRECTORY)
  add_custom_command(OUTPUT ${web_media}/${f}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${EMBERKIN_OPTIPNG} -quiet -o2 -nx -clobber -out ${web_media}/${f} ${media_dir}/textures/${f}
    DEPENDS ${media_dir}/textures/${f} VERBATIM)
  set(${var} ${web_media}/${f} PARENT_SCOPE)
  set(web_packed ${web_packed} ${web_media}/${f} PARENT_SCOPE)
endfunction()
set(preload_options "SHELL:--preload-file ${media_dir}/Library.xml@/media/Library.xml"
  "SHELL:--preload-file ${media_dir}/Icon.png@/media/Icon.png")
set(first_packed)
foreach(f ${first_download_files})
  web_picture(${f} picture)
  list(APPEND preload_options "SHELL:--preload-file ${picture}@/media/textures/${f}")
  list(APPEND first_packed ${picture})
endforeach()
# The packed pictures exist before the module is linked around them.
add_custom_target(emberkin_web_first_media DEPENDS ${web_packed})
add_dependencies(emberkin emberkin_web_first_media)
set_property(TARGET emberkin APPEND PROPERTY LINK_DEPENDS ${first_packed})
target_link_options(emberkin PRIVATE
  -fexceptions
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=2
  -sEXPORTED_FUNCTIONS=_main -sEXPORTED_RUNTIME_METHODS=ccall
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${library_funcs}
  -lidbfs.js
  ${preload_options})
set_property(TARGET emberkin APPEND PROPERTY LINK_DEPENDS ${media_dir}/Library.xml)

# The page, its manifest and icons beside the module.
set(web_page_files ${PROJECT_SOURCE_DIR}/web/index.html ${PROJECT_SOURCE_DIR}/web/page.css
  ${PROJECT_SOURCE_DIR}/web/page.js ${PROJECT_SOURCE_DIR}/web/manifest.webmanifest)
set(web_copied)
foreach(f ${web_page_files})
  get_filename_component(name ${f} NAME)
  add_custom_command(OUTPUT ${EMBERKIN_WEB_OUTPUT}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${f} ${EMBERKIN_WEB_OUTPUT}/${name}
    DEPENDS ${f} VERBATIM)
  list(APPEND web_copied ${EMBERKIN_WEB_OUTPUT}/${name})
endforeach()
# The icons the manifest names, drawn by the host's icon program.
set(icon_tool ${EMBERKIN_HOST_BUILD}/packaging/emberkin_icon)
if(NOT EXISTS ${icon_tool})
  message(FATAL_ERROR "${icon_tool} is missing: build emberkin_icon in ${EMBERKIN_HOST_BUILD} first")
endif()
set(web_icons)
foreach(icon "192" "512" "512 --maskable")
  separate_arguments(icon_args UNIX_COMMAND "${icon}")
  list(GET icon_args 0 icon_size)
  if(icon MATCHES "maskable")
    set(icon_name icon-maskable-${icon_size}.png)
  else()
    set(icon_name icon-${icon_size}.png)
  endif()
  add_custom_command(OUTPUT ${EMBERKIN_WEB_OUTPUT}/${icon_name}
    COMMAND ${icon_tool} ${EMBERKIN_WEB_OUTPUT}/${icon_name} ${icon_args}
    DEPENDS ${icon_tool} VERBATIM)
  list(APPEND web_icons ${EMBERKIN_WEB_OUTPUT}/${icon_name})
endforeach()
# The pictures downloaded when first needed, beside the page.
set(later_copied)
foreach(f ${later_files})
  web_picture(${f} picture)
  add_custom_command(OUTPUT ${EMBERKIN_WEB_OUTPUT}/media/textures/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${picture} ${EMBERKIN_WEB_OUTPUT}/media/textures/${f}
    DEPENDS ${picture} VERBATIM)
  list(APPEND later_copied ${EMBERKIN_WEB_OUTPUT}/media/textures/${f})
endforeach()
add_custom_target(emberkin_web_page ALL DEPENDS ${web_copied} ${web_icons} ${later_copied})

# The offline worker with the build's version and file lists, and compressed
# copies of the big files; after everything else is in the folder.
# EMBERKIN_WEB_LATER_FILES names (as globs) files the game fetches when it
# needs them rather than at the first start.
set(EMBERKIN_WEB_LATER_FILES "" CACHE STRING "Globs of site files not needed to start")
# The pictures downloaded when first needed are always among them.
set(web_later)
foreach(glob "media/textures/*" ${EMBERKIN_WEB_LATER_FILES})
  list(APPEND web_later --later ${glob})
endforeach()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_command(OUTPUT ${EMBERKIN_WEB_OUTPUT}/sw.js
  COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/web/site.py ${EMBERKIN_WEB_OUTPUT}
    ${PROJECT_SOURCE_DIR}/web/sw.js ${web_later}
  DEPENDS emberkin $<TARGET_FILE:emberkin> ${web_copied} ${web_icons} ${later_copied}
    ${PROJECT_SOURCE_DIR}/web/site.py ${PROJECT_SOURCE_DIR}/web/sw.js
  COMMENT "Writing the offline worker and the compressed copies"
  VERBATIM)
add_custom_target(emberkin_web_site ALL DEPENDS ${EMBERKIN_WEB_OUTPUT}/sw.js)
