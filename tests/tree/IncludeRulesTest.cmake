# The include check of the build (cmake/IncludeRules.cmake) on small trees of one file each, a
# source or a header: which includes pass, and that a breach fails naming the file, the line and
# the include.
# Run as: cmake -DRULES=<IncludeRules.cmake> -DWORK_DIR=<scratch folder> -P IncludeRulesTest.cmake
cmake_minimum_required(VERSION 3.25)

# Each case: the file under src/ | the include line | PASS or FAIL.
set(cases
  "link/Utility.cpp|#include \"link/Utility.h\"|PASS"
  "link/Utility.cpp|#include <string>|PASS"
  "records/RtData.cpp|#include \"platform/Platform.h\"|PASS"
  "windows/psn/RtTab.cpp|#include \"windows/psn/PsnRtPinAfForm.h\"|PASS"
  "windows/psn/RtTab.cpp|#include \"windows/common/CoderOperation.h\"|PASS"
  "windows/psn/RtTab.cpp|#include \"platform/qt/AnsiText.h\"|PASS"
  "platform/qt/QtDialogs.cpp|#include \"platform/Dialogs.h\"|PASS"
  # the compiler would find these beside the including file
  "link/Utility.cpp|#include \"../records/IniManagement.h\"|FAIL"
  "link/Utility.cpp|#include \"Utility.h\"|FAIL"
  "windows/psn/RtTab.cpp|#include \"windows/psn/../main/MainForm.h\"|FAIL"
  "link/Utility.cpp|#  include <../records/IniManagement.h>|FAIL"
  # a higher layer, another window folder, the Qt backends below the windows
  "link/Utility.cpp|#include \"records/IniManagement.h\"|FAIL"
  "records/RtData.cpp|#include \"texts/LanguageData.h\"|FAIL"
  "windows/psn/RtTab.cpp|#include \"windows/main/MainForm.h\"|FAIL"
  "windows/common/GridCommands.cpp|#include \"windows/psn/PsnRtPinAfForm.h\"|FAIL"
  "records/RtData.cpp|#include \"platform/qt/AnsiText.h\"|FAIL"
  "platform/Profile.cpp|#include \"platform/qt/AnsiText.h\"|FAIL"
  "platform/Profile.cpp|#include <link/LinkState.h>|FAIL"
  "link/Utility.cpp|#include HEADER_NAME|FAIL"
  # headers are read as the sources are
  "records/RtData.h|#include \"link/LinkState.h\"|PASS"
  "link/LinkState.h|#include \"../records/IniManagement.h\"|FAIL"
  "records/RtData.h|#include \"texts/LanguageData.h\"|FAIL"
  "windows/psn/RtTab.h|#include \"windows/main/MainForm.h\"|FAIL"
)

set(failures 0)
set(n 0)
foreach(case IN LISTS cases)
  math(EXPR n "${n} + 1")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 file)
  list(GET parts 1 include)
  list(GET parts 2 expected)
  set(tree ${WORK_DIR}/case${n})
  file(REMOVE_RECURSE ${tree})
  # The include stands on line 3, below a comment and an include that passes everywhere.
  file(WRITE ${tree}/src/${file} "// case ${n}\n#include <cstdint>\n${include}\nint x;\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${RULES}
                  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  file(REMOVE_RECURSE ${tree})
  string(STRIP "${include}" shown)
  if(expected STREQUAL "PASS" AND NOT result EQUAL 0)
    message(SEND_ERROR "src/${file} with '${include}' should pass:\n${errors}")
    math(EXPR failures "${failures} + 1")
  elseif(expected STREQUAL "FAIL")
    string(FIND "${errors}" "src/${file}:3: ${shown}" at)
    if(result EQUAL 0 OR at EQUAL -1)
      message(SEND_ERROR "src/${file} with '${include}' should fail naming src/${file}:3:\n${errors}")
      math(EXPR failures "${failures} + 1")
    endif()
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of ${n} include cases went wrong")
endif()
message(STATUS "${n} include cases as expected")
