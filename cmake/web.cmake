# The web edition, built with Emscripten in a build folder of its own:
#
#   emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release
#   cmake --build build-web -j8
#
# gives build-web/site/ (index.html, orbelia.js, orbelia.wasm: the program
# for any web server) and build-web/orbelia-report.js with its .wasm, the
# report command for Node. The same layer libraries as the desktop build
# (cmake/layers.cmake); the platform is platform/web instead of the SDL
# window, and there is no PNG writer (libpng is desktop only).

# Emscripten's own emulator setting passes Node a flag this Node refuses.
set(ORBELIA_NODE "node" CACHE STRING "The Node program the report command runs under")
set(CMAKE_CROSSCOMPILING_EMULATOR "${ORBELIA_NODE};--no-experimental-fetch" CACHE STRING "" FORCE)

# Emscripten's JavaScript tools, run at link time, find their modules
# (acorn) in Debian's Node folder, which this machine's Node does not search.
set(ORBELIA_NODE_PATH "/usr/share/nodejs" CACHE PATH "Where Emscripten's JavaScript tools find their modules")
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env "NODE_PATH=${ORBELIA_NODE_PATH}")

# The layer libraries, by the desktop's own function (cmake/layers.cmake),
# twice: for the page up to the screens, without threads (shared memory
# would need the web server to send cross-origin isolation headers), and
# for the report command, whose ranges run on worker threads, with them.
# The ground's PNG writer is platform/web/no_png.cpp (libpng is desktop
# only).
orbelia_layers(UP_TO screens)
orbelia_layers(SUFFIX _threads OPTIONS -pthread)

# The page's program: the main loop under Asyncify, so that its waits for
# keys and its pauses hand the browser back its turn; the settings file in
# IndexedDB. Emitted as .js and .wasm; the page itself is ours.
set(orbelia_site ${CMAKE_BINARY_DIR}/site)
add_executable(orbelia ${CMAKE_SOURCE_DIR}/src/programs/web/main.cpp
               ${CMAKE_SOURCE_DIR}/src/platform/web/web_platform.cpp
               ${CMAKE_SOURCE_DIR}/src/platform/web/browser_keys.cpp)
target_link_libraries(orbelia PRIVATE orbelia_screens)
set(orbelia_page_js ${CMAKE_SOURCE_DIR}/src/platform/web/page.js)
# Asyncify instruments only what can be on the stack while the page waits:
# left to itself it takes every indirect call for one that may wait, and so
# instruments nearly all the drawing (allocation and printf call through
# pointers), which doubles a plot's time. A function that calls a wait
# directly, and its callers, it finds itself; the waits reached through the
# Platform's virtual functions (keys, pauses, the settings file) need their
# callers named here: the field entries, the command keys, the settings
# file screen and main. The optimiser folds a function called from one place
# into its caller (the main loop, the menu, the atlas conversion and the
# link's main loop into main, the settings' save into the settings file
# screen, the whole-number and zone fields into the observer's fields), so
# those have no name of their own left to list. The browser tests walk every one of them.
# The link fails when a pattern matches no function (cmake/asyncify_link.py),
# so the list holds no dead names.
set(orbelia_waiting_functions
    main __original_main "orbelia::ReadCommandKey*" "orbelia::FieldEntry*"
    "orbelia::*EnterSexagesimalField*" "orbelia::EnterObserverFields*"
    "orbelia::ManualInputScreen*" "*SettingsFileScreen*" "orbelia::*::Loop*")
list(JOIN orbelia_waiting_functions "','" orbelia_waiting_list)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set_target_properties(orbelia PROPERTIES CXX_LINKER_LAUNCHER
                      "${CMAKE_CXX_LINKER_LAUNCHER};${Python3_EXECUTABLE};${CMAKE_SOURCE_DIR}/cmake/asyncify_link.py")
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
target_link_libraries(orbelia-report PRIVATE orbelia_report_threads orbelia_screens_threads)
target_link_options(orbelia-report PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
                    -sALLOW_MEMORY_GROWTH=1 -pthread -sPROXY_TO_PTHREAD=1 -Wno-pthreads-mem-growth
                    --pre-js=${CMAKE_SOURCE_DIR}/src/platform/web/node_pre.js)
set_target_properties(orbelia-report PROPERTIES SUFFIX ".js"
                      LINK_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/web/node_pre.js)
