# The web edition's tests, run by the native test build. The browser and
# report tests use the web build (build-web, which ./test makes with
# emcmake first), Node, npm's puppeteer-core (tests/web/node_modules, from
# tools/install-deps.sh test) and the system's chromium.
set(ORBELIA_WEB_BUILD ${CMAKE_SOURCE_DIR}/build-web CACHE PATH "The Emscripten build of the web edition")

# The browser's key values become the window's codes: natively testable.
add_executable(test_web_keys ${CMAKE_SOURCE_DIR}/tests/platform/web/browser_keys_test.cpp
               ${CMAKE_SOURCE_DIR}/src/platform/web/browser_keys.cpp)
target_link_libraries(test_web_keys PRIVATE orbelia_platform GTest::gtest GTest::gtest_main)
gtest_discover_tests(test_web_keys DISCOVERY_TIMEOUT 120)

# The native program's screens after a key script, for the page to match.
add_executable(web_screen_render ${CMAKE_SOURCE_DIR}/tests/web/screen_render.cpp)
target_link_libraries(web_screen_render PRIVATE orbelia_screens)

add_test(NAME web.report_matches_native
         COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/web/report_matches_native.py
                 $<TARGET_FILE:orbelia-report> ${ORBELIA_WEB_BUILD}/orbelia-report.js)
set_tests_properties(web.report_matches_native PROPERTIES TIMEOUT 600)

foreach(scenario first_frame session error_prompt settings_reload files failed_save atlas phone tablet sizes
                 whole_factors bad_files quick_reload browser_keys offline file_url links first_zone
                 rise_transit_set)
  add_test(NAME web.page.${scenario}
           COMMAND node ${CMAKE_SOURCE_DIR}/tests/web/page_test.mjs ${scenario}
                   ${ORBELIA_WEB_BUILD}/site $<TARGET_FILE:orbelia-report> $<TARGET_FILE:web_screen_render>)
  set_tests_properties(web.page.${scenario} PROPERTIES TIMEOUT 120)
endforeach()
