# Compiles the help pages into velmo.chm.
#   cmake -DSOURCE_DIR=<help> -DWORK_DIR=<scratch> -DCHMCMD=<chmcmd> -DOUTPUT=<velmo.chm> -P build_chm.cmake
# The pages are kept in UTF-8 and compiled as Shift_JIS: CHM viewers decode the contents tree and
# the title by the file's language (Japanese), whatever the pages declare, so a UTF-8 help file
# shows a garbled contents tree.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
file(GLOB sources RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/*.hhp" "${SOURCE_DIR}/*.hhc" "${SOURCE_DIR}/*.html" "${SOURCE_DIR}/*.css")
foreach(name IN LISTS sources)
  file(READ "${SOURCE_DIR}/${name}" text)
  string(REPLACE "charset=UTF-8" "charset=Shift_JIS" text "${text}")
  file(WRITE "${WORK_DIR}/${name}.utf8" "${text}")
  execute_process(COMMAND iconv -f UTF-8 -t CP932 "${WORK_DIR}/${name}.utf8"
    OUTPUT_FILE "${WORK_DIR}/${name}" ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "help/${name}: a character that Shift_JIS cannot hold: ${err}")
  endif()
  file(REMOVE "${WORK_DIR}/${name}.utf8")
endforeach()
# Pictures go in as they are.
file(GLOB pictures "${SOURCE_DIR}/*.png")
if(pictures)
  file(COPY ${pictures} DESTINATION "${WORK_DIR}")
endif()

# chmcmd exits with 0 whatever happens; its output and the file it leaves tell.
execute_process(COMMAND "${CHMCMD}" velmo.hhp WORKING_DIRECTORY "${WORK_DIR}"
  OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT EXISTS "${WORK_DIR}/velmo.chm")
  message(FATAL_ERROR "chmcmd made no velmo.chm:\n${out}")
endif()
if(out MATCHES "(Warning|Error)")
  message(WARNING "chmcmd:\n${out}")
endif()
file(COPY_FILE "${WORK_DIR}/velmo.chm" "${OUTPUT}")
