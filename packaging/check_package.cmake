# Builds the Debian package from the program already built and checks what a user and a software
# centre would get from it: the files and where they go, nothing else, the packages it depends on,
# lintian's verdict (no error, no warning), and the AppStream data of the installed tree.
#   cmake -DCPACK=<cpack> -DBINARY_DIR=<build> -DWORK_DIR=<scratch> -DWITH_HELP=<0|1>
#         -DAPP_ID=<id> -DHTML_PAGES=<page,page,...> -DHTML_EN_PAGES=<page,page,...>
#         -DICON_SIZES=<size;size;...> -P check_package.cmake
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
  "./usr/lib/velmo/ride_point_rules.txt"
  "./usr/share/applications/${APP_ID}.desktop"
  "./usr/share/metainfo/${APP_ID}.metainfo.xml"
  "./usr/share/icons/hicolor/scalable/apps/velmo.svg"
  "./usr/share/doc/velmo/copyright"
  "./usr/share/doc/velmo/changelog.gz"
  "./usr/share/doc-base/velmo"
  "./usr/share/doc-base/velmo-en"
  "./usr/share/man/man1/velmo.1.gz"
  "./usr/share/man/ja/man1/velmo.1.gz")
foreach(size IN LISTS ICON_SIZES)
  list(APPEND expected "./usr/share/icons/hicolor/${size}x${size}/apps/velmo.png")
endforeach()
if(WITH_HELP)
  list(APPEND expected "./usr/lib/velmo/velmo.chm")
endif()
foreach(language_dir IN ITEMS "html" "html/en")
  if(language_dir STREQUAL "html")
    set(pages "${HTML_PAGES}")
  else()
    set(pages "${HTML_EN_PAGES}")
  endif()
  if(NOT pages MATCHES "(^|/)index\\.html(,|$)")
    message(FATAL_ERROR "The help pages for ${language_dir} hold no index.html: ${pages}")
  endif()
  string(REPLACE "," ";" pages "${pages}")
  foreach(page IN LISTS pages)
    get_filename_component(name "${page}" NAME)
    list(APPEND expected "./usr/share/doc/velmo/${language_dir}/${name}")
  endforeach()
endforeach()
list(SORT expected)
list(SORT entries)
if(NOT entries STREQUAL expected)
  string(REPLACE ";" "\n  " entries "${entries}")
  string(REPLACE ";" "\n  " expected "${expected}")
  message(FATAL_ERROR "The package holds\n  ${entries}\nbut should hold\n  ${expected}")
endif()

execute_process(COMMAND dpkg-deb --field "${debs}" Package Version Maintainer Depends Recommends
  OUTPUT_VARIABLE fields)
foreach(dependency libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins qt6-translations-l10n
                   libqt6charts6 fonts-ipafont-gothic)
  if(NOT fields MATCHES "Depends:[^\n]*[ ,]${dependency}[ ,(\n]")
    message(FATAL_ERROR "The package does not depend on ${dependency}:\n${fields}")
  endif()
endforeach()
foreach(recommended xchm qt6-wayland)
  if(NOT fields MATCHES "Recommends:[^\n]*[ ,]${recommended}[ ,(\n]")
    message(FATAL_ERROR "The package does not recommend ${recommended}:\n${fields}")
  endif()
endforeach()

# Lintian's warnings are what a Debian maintainer would not let through either.
find_program(LINTIAN lintian)
if(NOT LINTIAN)
  message(FATAL_ERROR "lintian is missing (Debian package lintian; `make deps` installs it)")
endif()
execute_process(COMMAND "${LINTIAN}" --fail-on error,warning --no-cfg "${debs}"
  OUTPUT_VARIABLE verdict ERROR_VARIABLE verdict RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "lintian rejects ${debs}:\n${verdict}")
endif()

# The installed tree as a software centre reads it: the metainfo, and the desktop file it names.
find_program(APPSTREAMCLI appstreamcli)
if(NOT APPSTREAMCLI)
  message(FATAL_ERROR "appstreamcli is missing (Debian package appstream; `make deps` installs it)")
endif()
set(root "${WORK_DIR}/root")
execute_process(COMMAND dpkg-deb --extract "${debs}" "${root}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "dpkg-deb cannot unpack ${debs}")
endif()
execute_process(COMMAND "${APPSTREAMCLI}" validate-tree --no-net --explain "${root}"
  OUTPUT_VARIABLE verdict ERROR_VARIABLE verdict RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "appstreamcli rejects the installed tree of ${debs}:\n${verdict}")
endif()
message(STATUS "${debs}:\n${fields}")
