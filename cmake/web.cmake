# The web edition, built with Emscripten in a build folder of its own:
#
#   emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release
#   cmake --build build-web -j8
#
# gives build-web/site/ (index.html, orbelia.js, orbelia.wasm: the program
# for any web server) and build-web/orbelia-report.js with its .wasm, the
# report command for Node. The same sources as the desktop build; the
# platform is platform/web instead of the SDL window, and there is no PNG
# writer (libpng is desktop only).

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release)
endif()

# Emscripten's own emulator setting passes Node a flag this Node refuses.
set(ORBELIA_NODE "node" CACHE STRING "The Node program the report command runs under")
set(CMAKE_CROSSCOMPILING_EMULATOR "${ORBELIA_NODE};--no-experimental-fetch" CACHE STRING "" FORCE)

# Emscripten's JavaScript tools, run at link time, find their modules
# (acorn) in Debian's Node folder, which this machine's Node does not search.
set(ORBELIA_NODE_PATH "/usr/share/nodejs" CACHE PATH "Where Emscripten's JavaScript tools find their modules")
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env "NODE_PATH=${ORBELIA_NODE_PATH}")

# As the desktop build: no math errno, no fused multiply-adds.
add_compile_options(-Wall -Wextra -Wpedantic -fno-math-errno -ffp-contract=off)

# Every .cpp of these folders, but the entry points, the window, the PNG
# writer and the web platform itself (which only the page links).
set(orbelia_web_dirs platform timeangle ephemeris reduction search observer chart chart/tables screens report)
set(orbelia_web_core)
foreach(dir IN LISTS orbelia_web_dirs)
  file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp)
  list(APPEND orbelia_web_core ${found})
endforeach()
list(FILTER orbelia_web_core EXCLUDE REGEX "/(main|report_main|png|sdl_[^/]*)\\.cpp$")

list(APPEND orbelia_web_core ${CMAKE_SOURCE_DIR}/src/platform/web/no_png.cpp)

# Twice: for the page, without threads (shared memory would need the web
# server to send cross-origin isolation headers), and for the report
# command, whose ranges run on worker threads.
add_library(orbelia_web_core STATIC ${orbelia_web_core})
target_include_directories(orbelia_web_core PUBLIC ${CMAKE_SOURCE_DIR}/src)
add_library(orbelia_web_core_threads STATIC ${orbelia_web_core})
target_include_directories(orbelia_web_core_threads PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_options(orbelia_web_core_threads PUBLIC -pthread)

# The page's program: the main loop under Asyncify, so that its waits for
# keys and its pauses hand the browser back its turn; the settings file in
# IndexedDB. Emitted as .js and .wasm; the page itself is ours.
set(orbelia_site ${CMAKE_BINARY_DIR}/site)
add_executable(orbelia ${CMAKE_SOURCE_DIR}/src/programs/web/main.cpp
               ${CMAKE_SOURCE_DIR}/src/platform/web/web_platform.cpp
               ${CMAKE_SOURCE_DIR}/src/platform/web/browser_keys.cpp)
target_link_libraries(orbelia PRIVATE orbelia_web_core)
set(orbelia_page_js ${CMAKE_SOURCE_DIR}/src/platform/web/page.js)
# Asyncify instruments only what can be on the stack while the page waits:
# left to itself it takes every indirect call for one that may wait, and so
# instruments nearly all the drawing (allocation and printf call through
# pointers), which doubles a plot's time. The waits are reached through the
# Platform's virtual functions from these, the main loop and the screens;
# the browser tests walk every one of them.
set(orbelia_waiting_functions
    main __original_main "orbelia::RunMainLoop*" "orbelia::*WaitForPlotKey*" "orbelia::MainMenu*"
    "orbelia::ReadCommandKey*" "orbelia::FieldEntry*" "orbelia::*EnterWholeField*"
    "orbelia::*EnterSexagesimalField*" "orbelia::EnterObserverFields*" "orbelia::ManualInputScreen*"
    "orbelia::*AskOpeningScreen*" "*SettingsFileScreen*" "orbelia::SaveSettings*"
    "std::__2::function*" "std::__2::__function::__value_func*"
    "orbelia::AtlasConversionScreen*" "orbelia::*AskForInput*" "orbelia::RunMainLoopFromLink*"
    "orbelia::*::Loop*" "orbelia::RiseTransitSetScreen*")
list(JOIN orbelia_waiting_functions "','" orbelia_waiting_list)
target_link_options(orbelia PRIVATE -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536 -sASYNCIFY_IGNORE_INDIRECT=1
                    "-sASYNCIFY_ADD=['${orbelia_waiting_list}']" -lidbfs.js
                    -sENVIRONMENT=web -sINITIAL_MEMORY=16MB --pre-js=${orbelia_page_js}
                    "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']")
set_target_properties(orbelia PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${orbelia_site}
                      LINK_DEPENDS ${orbelia_page_js})
# The page, its service worker (the offline copy), its manifest and icon.
add_custom_command(TARGET orbelia POST_BUILD
                   COMMAND ${CMAKE_COMMAND} -E copy_if_different
                           ${CMAKE_SOURCE_DIR}/src/platform/web/index.html ${CMAKE_SOURCE_DIR}/src/platform/web/sw.js
                           ${CMAKE_SOURCE_DIR}/src/platform/web/manifest.webmanifest
                           ${CMAKE_SOURCE_DIR}/share/orbelia.svg ${orbelia_site}/)

# The report command under Node, reading ORBELIA.DAT from the real current
# directory; its main runs on a thread of its own, so that it may wait for
# the workers it starts.
add_executable(orbelia-report ${CMAKE_SOURCE_DIR}/src/programs/report/main.cpp)
target_link_libraries(orbelia-report PRIVATE orbelia_web_core_threads)
target_link_options(orbelia-report PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
                    -sALLOW_MEMORY_GROWTH=1 -pthread -sPROXY_TO_PTHREAD=1 -Wno-pthreads-mem-growth
                    --pre-js=${CMAKE_SOURCE_DIR}/src/platform/web/node_pre.js)
set_target_properties(orbelia-report PROPERTIES SUFFIX ".js"
                      LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/node_pre.js)
