cmake_minimum_required(VERSION 3.25)
# Checks the order of dependence between the folders of src/: a file includes
# only its own folder's files and those of the layers under it. The shell
# stands on top, admin under it, then the areas (each may use the areas listed
# before it), then forms (the screens' toolkit, whose dialogs show the
# printing preview), then printing, then ledger, then core, then platform,
# which includes nothing of the program.
# Run with: cmake -DSRC=<src folder> -P Layers.cmake

set(rank_platform 0)
set(rank_core 1)
set(rank_ledger 2)
set(rank_printing 3)
set(rank_forms 4)
set(areas masters members shares savings books loans deposits fixed_deposits interest closing finals recovery registers
    stock import)
set(i 0)
foreach(area ${areas})
  math(EXPR r "100 + ${i}")
  set(rank_${area} ${r})
  math(EXPR i "${i} + 1")
endforeach()
set(rank_admin 190)
set(rank_shell 200)
set(rank_app 300)

file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.cpp)
set(faults "")
foreach(f ${files})
  string(REGEX MATCH "^[^/]+" from ${f})
  if(NOT DEFINED rank_${from})
    string(APPEND faults "  ${f}: the folder ${from} has no place in the order\n")
    continue()
  endif()
  file(STRINGS ${SRC}/${f} lines REGEX "^#include \"[a-z_]+/")
  foreach(line ${lines})
    string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${line}")
    string(REGEX MATCH "^[^/]+" to ${header})
    if(to STREQUAL from)
      continue()
    endif()
    if(NOT DEFINED rank_${to})
      string(APPEND faults "  ${f} includes ${header}: unknown folder\n")
    elseif(NOT rank_${to} LESS rank_${from})
      string(APPEND faults "  ${f} includes ${header}\n")
    endif()
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "Includes against the order of layers:\n${faults}")
endif()
