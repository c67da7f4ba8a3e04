# What the desktop build (CMakeLists.txt) and the web build (cmake/web.cmake)
# share: the language, the flags that keep every number the same on every
# platform, and the layer libraries themselves, made by one function.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
if(NOT CMAKE_BUILD_TYPE)
  set(CMAKE_BUILD_TYPE Release)
endif()

add_compile_options(-Wall -Wextra -Wpedantic)
# Nothing reads errno after a math function; without it sqrt is the bare
# instruction rather than one with a branch to the library for negative
# arguments. Every value stays as it was (no value-changing math options).
add_compile_options(-fno-math-errno)
# Every multiplication and addition rounded on its own: a compiler may fuse
# a * b + c into one instruction where the processor has it (clang's default on
# arm64, for one), which moves last digits. Off, the full-precision numbers are
# the same on every processor and in the web edition.
add_compile_options(-ffp-contract=off)

# The layers of src/, lowest first: each folder uses only the folders before
# it (tests/tools/include_direction_test.py checks every include of the tree
# against this order), and each is one static library linking the library
# of the layer it stands on. The report stands on the chart, not on the
# screens: its formats need no screen. The ground's sub-folders platform/sdl
# and platform/web are the window's and the page's platforms, libraries of
# the front-ends, not part of the ground's library.
set(ORBELIA_LAYERS platform timeangle ephemeris reduction search observer chart screens report)
set(ORBELIA_LAYER_BELOW_report chart)

# orbelia_layers([SUFFIX S] [UP_TO LAYER] [OPTIONS OPTION...])
#
# The libraries orbelia_<layer><S> of every layer from the ground up to LAYER
# (the top, report, when not given), each of the .cpp files of its folder and
# its sub-folders, compiled (and their users linked) with OPTIONS. Includes
# are written from src/: "timeangle/angles.hpp". The ground's PNG writer is
# libpng's on the desktop; the web edition has none (platform/web/no_png.cpp
# answers that it cannot write).
function(orbelia_layers)
  cmake_parse_arguments(ARG "" "SUFFIX;UP_TO" "OPTIONS" ${ARGN})
  set(src ${PROJECT_SOURCE_DIR}/src)
  set(previous "")
  foreach(layer IN LISTS ORBELIA_LAYERS)
    if(layer STREQUAL "platform")
      file(GLOB sources CONFIGURE_DEPENDS ${src}/platform/*.cpp)
      if(EMSCRIPTEN)
        list(REMOVE_ITEM sources ${src}/platform/png.cpp)
        list(APPEND sources ${src}/platform/web/no_png.cpp)
      endif()
    else()
      file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${src}/${layer}/*.cpp)
    endif()
    if(layer STREQUAL "observer")
      # The zones of the system's time zone database (Howard Hinnant's date
      # library over tzdata) and the gazetteer are the desktop's; the web
      # edition takes zone names from the JavaScript engine's own (Intl,
      # observer/web/) and has no places by name.
      file(GLOB web_sources CONFIGURE_DEPENDS ${src}/observer/web/*.cpp)
      if(EMSCRIPTEN)
        list(REMOVE_ITEM sources ${src}/observer/named_zone.cpp ${src}/observer/gazetteer.cpp
             ${src}/observer/gazetteer_table.cpp)
      else()
        list(REMOVE_ITEM sources ${web_sources})
      endif()
    endif()
    set(name orbelia_${layer}${ARG_SUFFIX})
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${src})
    if(ARG_OPTIONS)
      target_compile_options(${name} PUBLIC ${ARG_OPTIONS})
      target_link_options(${name} PUBLIC ${ARG_OPTIONS})
    endif()
    if(DEFINED ORBELIA_LAYER_BELOW_${layer})
      target_link_libraries(${name} PUBLIC orbelia_${ORBELIA_LAYER_BELOW_${layer}}${ARG_SUFFIX})
    elseif(previous)
      target_link_libraries(${name} PUBLIC ${previous})
    endif()
    if(layer STREQUAL "platform" AND NOT EMSCRIPTEN)
      find_package(PNG REQUIRED)
      target_link_libraries(${name} PUBLIC PNG::PNG)
    endif()
    if(layer STREQUAL "observer" AND NOT EMSCRIPTEN)
      find_package(date CONFIG REQUIRED)
      target_link_libraries(${name} PUBLIC date::date-tz)
      # The library's ptz.h (the closing rules of the zone files) names
      # hh_mm_ss where C++20's std::chrono has one too: this one file is C++17.
      set_source_files_properties(${src}/observer/named_zone.cpp PROPERTIES COMPILE_OPTIONS -std=c++17)
    endif()
    if(layer STREQUAL "report" AND NOT EMSCRIPTEN)
      # Ranges, the almanac's days and the events' years run on worker threads.
      find_package(Threads REQUIRED)
      target_link_libraries(${name} PUBLIC Threads::Threads)
    endif()
    set(previous ${name})
    if(layer STREQUAL ARG_UP_TO)
      break()
    endif()
  endforeach()
endfunction()
