# Placing the run-time folder beside the executable, run twice: into an empty folder,
# and over a folder where the user has macros of their own.
# cmake -DSOURCE=<modules> -DPLACE=<PlaceRuntimeFolder.cmake> -DWORK=<scratch> -P this
cmake_minimum_required(VERSION 3.25)

# expect(MESSAGE CONDITION...): fails the test with MESSAGE unless CONDITION holds.
macro(expect message)
  if(NOT (${ARGN}))
    message(FATAL_ERROR "${message}")
  endif()
endmacro()

function(place target)
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE=${SOURCE} -DTARGET=${target} -P ${PLACE}
                  RESULT_VARIABLE failed)
  expect("placing into ${target} failed" NOT failed)
endfunction()

file(REMOVE_RECURSE ${WORK})

# A fresh install receives every shipped macro, one per keyboard slot.
place(${WORK}/fresh/modules)
file(GLOB shipped_macros RELATIVE ${SOURCE}/macro ${SOURCE}/macro/*.bin)
file(GLOB placed_macros RELATIVE ${WORK}/fresh/modules/macro ${WORK}/fresh/modules/macro/*.bin)
list(LENGTH shipped_macros shipped_count)
expect("no macros are shipped" shipped_count GREATER 0)
expect("a fresh folder got ${placed_macros}" placed_macros STREQUAL shipped_macros)

# The user renamed the macro of slot 0 and gave "Macro. 002" steps and slot 5: both stay
# as they are, and no shipped macro takes slot 0 or 5 a second time.
set(user ${WORK}/user/modules/macro)
file(WRITE "${user}/Mine.bin" "[config]\nindex=0\ntotal=1\nrepeat=2\ndid=-1\n\n[macro]\n0=A    [Down]\n")
file(WRITE "${user}/Macro. 002.bin" "[config]\nindex=5\ntotal=0\nrepeat=3\ndid=-1\n")
file(READ "${user}/Mine.bin" mine_before)
file(READ "${user}/Macro. 002.bin" second_before)
place(${WORK}/user/modules)
file(READ "${user}/Mine.bin" mine_after)
file(READ "${user}/Macro. 002.bin" second_after)
expect("the user's own macro was changed" mine_after STREQUAL mine_before)
expect("a user's macro of a shipped name was overwritten" second_after STREQUAL second_before)
expect("slot 0 got a second macro" NOT EXISTS "${user}/Macro. 001.bin")
expect("slot 5 got a second macro" NOT EXISTS "${user}/Macro. 006.bin")
expect("a free slot got no macro" EXISTS "${user}/Macro. 003.bin")
