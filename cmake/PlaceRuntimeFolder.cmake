# Places the run-time folder beside the executable: cmake -DSOURCE=... -DTARGET=... -P this.
# Shipped data (definitions, languages, images, sounds, factory copies) is refreshed on
# every build. The files the user keeps (configuration, profile slots, macros) are placed
# only when absent, so rebuilding never throws away what was applied in the program.
cmake_minimum_required(VERSION 3.25) # script mode: the policies of the project

# The keyboard slot a macro file holds ("index" of its config group), or -1.
function(macro_slot file result)
  file(STRINGS ${file} lines REGEX "^index=-?[0-9]+$")
  set(slot -1)
  if(lines)
    list(GET lines 0 line)
    string(REGEX REPLACE "^index=" "" slot "${line}")
  endif()
  set(${result} ${slot} PARENT_SCOPE)
endfunction()

# The slots the user's macros already hold: a shipped macro for one of them would give
# the slot a second owner (a renamed macro keeps its slot under its new name).
set(taken_slots)
file(GLOB user_macros ${TARGET}/macro/*.bin)
foreach(user_macro IN LISTS user_macros)
  macro_slot(${user_macro} slot)
  list(APPEND taken_slots ${slot})
endforeach()

file(GLOB_RECURSE shipped RELATIVE ${SOURCE} ${SOURCE}/*)
foreach(relative IN LISTS shipped)
  if(relative MATCHES "^qml/")
    continue() # the scene is compiled into the executable
  endif()
  set(target ${TARGET}/${relative})
  if(relative MATCHES "^setting/(apConfig|p[0-9]+)\\.bin$" OR relative MATCHES "^macro/")
    if(EXISTS ${target})
      continue()
    endif()
  endif()
  if(relative MATCHES "^macro/")
    macro_slot(${SOURCE}/${relative} slot)
    if(slot IN_LIST taken_slots)
      continue()
    endif()
  endif()
  get_filename_component(folder ${target} DIRECTORY)
  file(COPY ${SOURCE}/${relative} DESTINATION ${folder})
endforeach()
