# Builds the Debian package and checks what a user would get from it: the files and where they
# go, nothing else, and the packages it depends on.
#   cmake -DCPACK=<cpack> -DBINARY_DIR=<build> -DWORK_DIR=<scratch> -DWITH_HELP=<0|1> -P check_package.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK_DIR}")
execute_process(COMMAND "${CPACK}" -G DEB -B "${WORK_DIR}" --config "${BINARY_DIR}/CPackConfig.cmake"
  WORKING_DIRECTORY "${BINARY_DIR}" OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
file(GLOB debs "${WORK_DIR}/velmo_*.deb")
list(LENGTH debs count)
if(NOT rc EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "cpack failed:\n${out}")
endif()

execute_process(COMMAND dpkg-deb --contents "${debs}" OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb cannot read ${debs}")
endif()
# "-rwxr-xr-x root/root 123 2026-01-01 00:00 ./usr/lib/velmo/velmo" -> "./usr/lib/velmo/velmo"
string(REGEX REPLACE "[^\n]* \\./" "./" listing "${listing}")
string(REPLACE "\n" ";" entries "${listing}")
list(FILTER entries EXCLUDE REGEX "/$|^$")

set(expected
  "./usr/bin/velmo -> ../lib/velmo/velmo"
  "./usr/lib/velmo/velmo"
  "./usr/share/applications/velmo.desktop"
  "./usr/share/icons/hicolor/scalable/apps/velmo.svg")
if(WITH_HELP)
  list(APPEND expected "./usr/lib/velmo/velmo.chm")
endif()
list(SORT expected)
list(SORT entries)
if(NOT entries STREQUAL expected)
  string(REPLACE ";" "\n  " entries "${entries}")
  string(REPLACE ";" "\n  " expected "${expected}")
  message(FATAL_ERROR "The package holds\n  ${entries}\nbut should hold\n  ${expected}")
endif()

execute_process(COMMAND dpkg-deb --field "${debs}" Package Depends Recommends OUTPUT_VARIABLE fields)
foreach(dependency libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-ipafont-gothic)
  if(NOT fields MATCHES "Depends:[^\n]*[ ,]${dependency}[ ,(\n]")
    message(FATAL_ERROR "The package does not depend on ${dependency}:\n${fields}")
  endif()
endforeach()
if(NOT fields MATCHES "Recommends:[^\n]*xchm")
  message(FATAL_ERROR "The package does not recommend a CHM viewer:\n${fields}")
endif()
message(STATUS "${debs}:\n${fields}")
