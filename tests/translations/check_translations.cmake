# Runs lupdate as the build's update_translations target does, but into a copy, and fails on any
# entry that is not finished.
set(copy ${WORK_DIR}/velmo_en_check.ts)
configure_file(${SOURCE_DIR}/translations/velmo_en.ts ${copy} COPYONLY)
# The sources and include paths of velmo_ui, as qt_add_translations writes them for lupdate.
set(project ${WORK_DIR}/velmo_ui_project.json)
execute_process(COMMAND ${CMAKE_COMMAND} -DIN_FILE=${PROJECT_IN} -DOUT_FILE=${project} -P ${GENERATOR}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cannot write the lupdate project from ${PROJECT_IN}")
endif()
execute_process(
  COMMAND ${LUPDATE} -project ${project} -source-language ja_JP -target-language en_US -locations none
          -ts ${copy}
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed:\n${output}")
endif()
file(STRINGS ${copy} faults REGEX "type=\"(unfinished|obsolete|vanished)\"")
file(STRINGS ${copy} sources REGEX "<source>")
file(STRINGS ${SOURCE_DIR}/translations/velmo_en.ts kept REGEX "<source>")
list(LENGTH sources found)
list(LENGTH kept stored)
if(faults OR NOT found EQUAL stored)
  list(JOIN faults "\n" lines)
  message(FATAL_ERROR "translations/velmo_en.ts is not complete (${found} texts in the sources, "
                      "${stored} in the file); run `cmake --build build --target update_translations` "
                      "and translate:\n${lines}")
endif()
