# The programs' version (their --version, the manual pages) and how they are
# installed: `cmake --install build --prefix ~/.local` puts both programs in
# bin/, a desktop entry and an icon for the window program, and a manual page
# for each, made from its --help.
target_compile_definitions(orbelia-report PRIVATE ORBELIA_VERSION="${PROJECT_VERSION}")
if(TARGET orbelia)
  target_compile_definitions(orbelia PRIVATE ORBELIA_VERSION="${PROJECT_VERSION}")
endif()
