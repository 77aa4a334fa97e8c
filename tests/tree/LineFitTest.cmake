# The one check of every record's table against the line and against its defaults
# (src/records/FieldTables.cpp), on copies of the tree with one table line changed (or two, where
# a default is changed with its rule): a limit the line's form carries builds, one beyond it does
# not build, and neither does a field whose line form is taken away, nor a default its field's
# rule does not take; the build's message names the table and the field.
# Run as: cmake -DSOURCE_DIR=<project> -DCXX=<compiler> -DWORK_DIR=<scratch folder> -P LineFitTest.cmake
cmake_minimum_required(VERSION 3.25)

# Each case: what it changes | the file under src/ | the text of the table line | its replacement
# | PASS, or FAIL and the field the build stops at, by its table [| a second file | its text | its
# replacement].
set(cases
  "nothing|records/PinData.h|FieldKind::Number, 0, 31, 2, nullptr, 0}|FieldKind::Number, 0, 31, 2, nullptr, 0}|PASS"
  "PIN day 0 to 40 (five bits carry 0 to 31)|records/PinData.h|FieldKind::Number, 0, 31, 2, nullptr, 0}|FieldKind::Number, 0, 40, 2, nullptr, 0}|FAIL PinFields::Day"
  "PIN day 0 to 32|records/PinData.h|FieldKind::Number, 0, 31, 2, nullptr, 0}|FieldKind::Number, 0, 32, 2, nullptr, 0}|FAIL PinFields::Day"
  "PIN day 0 to 28|records/PinData.h|FieldKind::Number, 0, 31, 2, nullptr, 0}|FieldKind::Number, 0, 28, 2, nullptr, 0}|PASS"
  "PIN day without its line form|records/PinData.h|.PaddedInFile(2).GoesAs(line::PinDay)|.PaddedInFile(2)|FAIL PinFields::Day"
  "PIN hour 0 to 32|records/PinData.h|FieldKind::Number, 0, 23, 2}|FieldKind::Number, 0, 32, 2}|FAIL PinFields::Hour"
  "LI set number 0 to 1000 (three hexadecimal digits)|records/LiData.h|Kind::Hex, 0, 0xFFF, 3|Kind::Hex, 0, 0x1000, 3|FAIL LiFields::Lsn"
  "LI set number 0 to 7FF|records/LiData.h|Kind::Hex, 0, 0xFFF, 3|Kind::Hex, 0, 0x7FF, 3|PASS"
  "PS name of 9 characters (the line has 8)|records/PsnData.h|FieldKind::Tail, 8, 8, 8|FieldKind::Tail, 9, 9, 9|FAIL psn::Fields::Name"
  "PS name of 6 characters|records/PsnData.h|FieldKind::Tail, 8, 8, 8|FieldKind::Tail, 6, 6, 6|PASS"
  "EON name of 9 characters|records/EonData.h|Kind::Text, 0, 8, 8|Kind::Text, 0, 9, 9|FAIL EonFields::Psn"
  "RT rotation time 0 to 256 (a decimal pair carries a byte)|records/RtData.h|FieldKind::Number, 0, 255, 3|FieldKind::Number, 0, 256, 3|FAIL RtFields::RotationTime"
  "TDC sub-channel command of 21 bits (five hexadecimal digits)|records/TdcData.h|Kind::Text, 20, 20, 20|Kind::Text, 21, 21, 21|FAIL Tdc0Fields::Command"
  "group repetitions 0 to 256 (two hexadecimal digits)|records/GroupsData.h|Kind::Number, 0, 255, 3|Kind::Number, 0, 256, 3|FAIL GroupsFields::Repetitions"
  "AF method B code 1 to 256|records/AfBData.h|\"frequency code\", record::FieldKind::Number, 1, 204|\"frequency code\", record::FieldKind::Number, 1, 256|FAIL AfBFields::Frequency"
  "plan hour 0 to 100 (two decimal digits)|records/PsnPageData.h|\"hour\", record::FieldKind::Number, 0, 23|\"hour\", record::FieldKind::Number, 0, 100|FAIL psnplan::Fields::Hour"
  "CT offset -25 half hours|records/ConfigData.h|Kind::Number, -24, 24|Kind::Number, -25, 24|FAIL StationFields::CtOffset"
  "EON name of 6 characters (its default follows the name's length)|records/EonData.h|Kind::Text, 0, 8, 8|Kind::Text, 0, 6, 6|PASS"
  "EON name default as 8 characters of its own|records/EonData.h|FieldDefault::Fitted(Psn, \"EON PSN\")|FieldDefault::Text(Psn, \"EON PSN \")|PASS"
  "EON name of 6 characters under a default of 8|records/EonData.h|Kind::Text, 0, 8, 8|Kind::Text, 0, 6, 6|FAIL EonFields::Psn|records/EonData.h|FieldDefault::Fitted(Psn, \"EON PSN\")|FieldDefault::Text(Psn, \"EON PSN \")"
  "EON name default with a line break|records/EonData.h|FieldDefault::Fitted(Psn, \"EON PSN\")|FieldDefault::Fitted(Psn, \"EON\\nPSN\")|FAIL EonFields::Psn"
  "EON PI default 10000 (four hexadecimal digits)|records/EonData.h|Number(Pi, 0x5158)|Number(Pi, 0x10000)|FAIL EonFields::Pi"
  "LI set number 0 to 4FF under its default 501|records/LiData.h|Kind::Hex, 0, 0xFFF, 3|Kind::Hex, 0, 0x4FF, 3|FAIL LiFields::Lsn"
  "LI set number default given as a text|records/LiData.h|FieldDefault::Number(Lsn, 0x501)|FieldDefault::Text(Lsn, \"501\")|FAIL LiFields::Lsn"
  "CT Date PSN default 100 (two decimal digits)|records/ConfigData.h|Default::Number(DatePsn, 8)|Default::Number(DatePsn, 100)|FAIL StationFields::DatePsn"
  "burst count default 1 (2 to 10)|records/ConfigData.h|Default::Number(Burst, 3)|Default::Number(Burst, 1)|FAIL StationFields::Burst"
  "modem number default with a letter no dial string holds|records/ConfigData.h|Default::Text(ModemNumber, \"800,12345678\")|Default::Text(ModemNumber, \"800,ATH\")|FAIL StationFields::ModemNumber"
  "coder address default of 6 characters|records/ConfigData.h|Default::Text(Address, \"%%%%%\")|Default::Text(Address, \"%%%%%%\")|FAIL StationFields::Address"
  "PSN scroll time default 0 (1 to 99)|records/PsnData.h|Number(ScrollTime, 3)|Number(ScrollTime, 0)|FAIL psn::Fields::ScrollTime"
  "IH rotation time default 10000 (four decimal digits)|records/IhData.h|Number(RotationTime, 1)|Number(RotationTime, 10000)|FAIL IhFields::RotationTime"
  "PTY name of 6 characters (its default follows)|records/PtynData.h|FieldKind::Text, 0, 8, 8}|FieldKind::Text, 0, 6, 6}|PASS"
)

set(failures 0)
set(n 0)
foreach(case IN LISTS cases)
  math(EXPR n "${n} + 1")
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 what)
  list(GET parts 1 file)
  list(GET parts 2 from)
  list(GET parts 3 to)
  list(GET parts 4 expected)
  set(tree ${WORK_DIR}/case${n})
  file(REMOVE_RECURSE ${tree})
  foreach(layer platform link records)
    file(COPY ${SOURCE_DIR}/src/${layer} DESTINATION ${tree}/src)
  endforeach()
  file(READ ${tree}/src/${file} text)
  # The table line must stand in the file once, or the case changes nothing.
  string(FIND "${text}" "${from}" first)
  string(FIND "${text}" "${from}" last REVERSE)
  if(first EQUAL -1 OR NOT first EQUAL last)
    message(SEND_ERROR "${what}: \"${from}\" does not stand once in src/${file}")
    math(EXPR failures "${failures} + 1")
    continue()
  endif()
  string(REPLACE "${from}" "${to}" text "${text}")
  file(WRITE ${tree}/src/${file} "${text}")
  # A second change of the same case (a default with its rule).
  list(LENGTH parts count)
  if(count GREATER 5)
    list(GET parts 5 file2)
    list(GET parts 6 from2)
    list(GET parts 7 to2)
    file(READ ${tree}/src/${file2} text)
    string(FIND "${text}" "${from2}" first)
    string(FIND "${text}" "${from2}" last REVERSE)
    if(first EQUAL -1 OR NOT first EQUAL last)
      message(SEND_ERROR "${what}: \"${from2}\" does not stand once in src/${file2}")
      math(EXPR failures "${failures} + 1")
      continue()
    endif()
    string(REPLACE "${from2}" "${to2}" text "${text}")
    file(WRITE ${tree}/src/${file2} "${text}")
  endif()
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I${tree}/src ${tree}/src/records/FieldTables.cpp
                  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  file(REMOVE_RECURSE ${tree})
  if(expected STREQUAL "PASS")
    if(NOT result EQUAL 0)
      message(SEND_ERROR "${what} should build:\n${errors}")
      math(EXPR failures "${failures} + 1")
    endif()
  elseif(expected MATCHES "^FAIL (.+)::([A-Za-z]+)$")
    # It fails at the check, naming the reason, the table (its list of fields) and the field, not
    # at some other error of the change: "AFieldOfTheTableTakesMoreThanItsLineFormCarries<
    # PinFields::All, &PinFields::Day, false>" (each compiler writes the pointers its own way).
    set(table "${CMAKE_MATCH_1}")
    set(field "${CMAKE_MATCH_2}")
    string(REGEX MATCH "AFieldOfTheTable[A-Za-z]*<[^<>]*${table}::All[^<>]*${table}::${field}[,)>]" named "${errors}")
    if(result EQUAL 0 OR NOT named)
      message(SEND_ERROR "${what} should stop the build at the line check, naming ${table} and ${field}:\n${errors}")
      math(EXPR failures "${failures} + 1")
    endif()
  else()
    message(SEND_ERROR "${what}: \"${expected}\" is neither PASS nor FAIL with a table's field")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} of ${n} table changes went wrong")
endif()
message(STATUS "${n} table changes as expected")
