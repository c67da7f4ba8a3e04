# How the programs are installed: `cmake --install build --prefix ~/.local`
# puts both programs in bin/, a desktop entry and an icon for the window
# program in share/, and a manual page for each, made from its --help, in
# share/man/man1.
include(GNUInstallDirs)

set(orbelia_installed_programs)
foreach(program orbelia orbelia-report)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    list(APPEND orbelia_installed_programs ${program})
  endif()
endforeach()

if(TARGET orbelia)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/share/orbelia.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/share/orbelia.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

# The manual pages: help2man turns each program's --help and --version into
# one, rebuilt whenever the program is.
find_program(ORBELIA_HELP2MAN help2man)
if(ORBELIA_HELP2MAN)
  set(orbelia_manual_name_orbelia "the Sun, the Moon and the planets on a sky chart for an instant and a place")
  set(orbelia_manual_name_orbelia-report "the numbers and pictures of Orbelia's plots without the window")
  set(orbelia_manuals)
  foreach(program IN LISTS orbelia_installed_programs)
    set(page ${CMAKE_CURRENT_BINARY_DIR}/man/${program}.1)
    add_custom_command(OUTPUT ${page}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/man
      COMMAND ${ORBELIA_HELP2MAN} --no-info --section=1 "--name=${orbelia_manual_name_${program}}"
              --output=${page} $<TARGET_FILE:${program}>
      DEPENDS ${program}
      COMMENT "Manual page ${program}.1"
      VERBATIM)
    list(APPEND orbelia_manuals ${page})
    install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
  add_custom_target(orbelia_manuals ALL DEPENDS ${orbelia_manuals})
else()
  message(WARNING "help2man is not installed (tools/install-deps.sh installs it): no manual pages")
endif()

if(ORBELIA_TESTS)
  # What an installation holds, and the run bit of every script.
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  add_test(NAME install.installed_files
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/installed_files_test.py
                   ${CMAKE_CURRENT_BINARY_DIR})
  add_test(NAME install.run_bits
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_SOURCE_DIR}/tests/install/run_bits_test.py
                   ${CMAKE_CURRENT_SOURCE_DIR})
  set_tests_properties(install.installed_files install.run_bits PROPERTIES TIMEOUT 120)
endif()
