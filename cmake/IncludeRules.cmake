# Checks every #include of the sources against the layer order
#
#     platform -> link -> records -> texts -> windows
#
# (the Qt backends in platform/qt beside the platform, used by the windows only). The libraries'
# include paths already hide the headers of higher layers, but the compiler looks beside the
# including file first, and one window folder sees every other: this check closes both ways in.
#
# A project header is named from the top of src/ ("link/LinkState.h"), never relative to the
# including file ("../records/IniManagement.h", "LinkState.h"), and only from the layers a file
# may use: its own and those to its left. A window folder uses windows/common/ and itself, not
# another window folder (what two of them need belongs in common/).
#
# Run as a script: cmake -DSOURCE_DIR=<tree holding src/> [-DSTAMP=<file written on success>]
# -P IncludeRules.cmake. Every breach is listed as "file:line: ..." (one line each, as a compiler
# lists its errors); any breach fails the run.
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "IncludeRules.cmake needs -DSOURCE_DIR=<the tree that holds src/>")
endif()

set(layer_names platform link records texts windows)

# The include prefixes a file may use, from where it stands under src/ (empty: not in a layer).
function(allowed_prefixes rel out)
  set(platform platform/)
  set(model ${platform} link/)
  if(rel MATCHES "^platform/qt/")
    set(allowed platform/ platform/qt/)
  elseif(rel MATCHES "^platform/")
    set(allowed ${platform})
  elseif(rel MATCHES "^link/")
    set(allowed ${model})
  elseif(rel MATCHES "^records/")
    set(allowed ${model} records/)
  elseif(rel MATCHES "^texts/")
    set(allowed ${model} records/ texts/)
  elseif(rel MATCHES "^windows/([^/]+)/")
    set(allowed ${model} records/ texts/ platform/qt/ windows/common/ windows/${CMAKE_MATCH_1}/)
    list(REMOVE_DUPLICATES allowed)
  else()
    set(allowed)
  endif()
  set(${out} ${allowed} PARENT_SCOPE)
endfunction()

# True in `out` when `path` starts with one of the prefixes, platform/ standing for the platform's
# own headers only (not those of platform/qt/, which is a layer of its own).
function(path_allowed path prefixes out)
  set(ok FALSE)
  foreach(prefix IN LISTS prefixes)
    string(LENGTH "${prefix}" n)
    string(SUBSTRING "${path}" 0 ${n} head)
    if(head STREQUAL prefix)
      string(SUBSTRING "${path}" ${n} -1 rest)
      if(prefix STREQUAL "platform/" AND rest MATCHES "/")
        continue()  # a subfolder of the platform: only platform/qt/ itself may grant it
      endif()
      set(ok TRUE)
    endif()
  endforeach()
  set(${out} ${ok} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}/src
     ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.inc)
list(SORT sources)
set(breaches 0)
foreach(rel IN LISTS sources)
  allowed_prefixes("${rel}" allowed)
  if(NOT allowed)
    message(NOTICE "src/${rel}: stands in no layer (platform, link, records, texts, windows/<folder>)")
    math(EXPR breaches "${breaches} + 1")
    continue()
  endif()
  file(READ ${SOURCE_DIR}/src/${rel} text)
  # One list element per line: characters that CMake's lists treat specially are masked first.
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REPLACE "[" "<bracket>" text "${text}")
  string(REPLACE "]" "<bracket>" text "${text}")
  string(REPLACE "\\" "<backslash>" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(number 0)
  foreach(line IN LISTS lines)
    math(EXPR number "${number} + 1")
    if(NOT line MATCHES "^[ \t]*#[ \t]*include")
      continue()
    endif()
    set(where "src/${rel}:${number}")
    string(STRIP "${line}" shown)
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\"")
      set(path "${CMAKE_MATCH_1}")
      set(quoted TRUE)
    elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>")
      set(path "${CMAKE_MATCH_1}")
      set(quoted FALSE)
    else()
      message(NOTICE "${where}: ${shown}: names no header in quotes or angle brackets")
      math(EXPR breaches "${breaches} + 1")
      continue()
    endif()
    if(path MATCHES "(^|/)\\.\\.?(/|$)")
      message(NOTICE "${where}: ${shown}: found relative to the file, past the layer order "
                         "(a header is named from the top of src/, without \".\" or \"..\")")
      math(EXPR breaches "${breaches} + 1")
      continue()
    endif()
    string(REGEX MATCH "^[^/]*" first "${path}")
    list(FIND layer_names "${first}" layer)
    if(layer EQUAL -1)
      if(quoted)
        message(NOTICE "${where}: ${shown}: found beside the file, past the layer order "
                           "(a header is named from the top of src/, e.g. \"link/LinkState.h\")")
        math(EXPR breaches "${breaches} + 1")
      endif()
      continue()  # a system or library header
    endif()
    path_allowed("${path}" "${allowed}" ok)
    if(NOT ok)
      string(REPLACE ";" ", " granted "${allowed}")
      message(NOTICE "${where}: ${shown}: outside the layers this file may use (${granted})")
      math(EXPR breaches "${breaches} + 1")
    endif()
  endforeach()
endforeach()

if(breaches GREATER 0)
  message(FATAL_ERROR "${breaches} include(s) break the layer order (see above)")
endif()
if(STAMP)
  file(TOUCH ${STAMP})
endif()
