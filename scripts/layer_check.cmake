# The layers' include roots refuse an include that runs back up (or across
# from one scene to another), and still take the layer's own headers and
# those below. Run by CTest after a build:
#   cmake -DCXX=COMPILER -DROOTS=BUILD/layers -P scripts/layer_check.cmake
# Each case compiles a file of the one include against the layer's root.
set(upward_cases
  "brasswillow_platform core/window.h"
  "brasswillow_core rules/party.h"
  "brasswillow_rules scenes/shared/game_context.h"
  "brasswillow_rules app/game.h"
  "brasswillow_scenes_shared scenes/story/title.h"
  "brasswillow_scene_battle scenes/field/walk_map.h"
  "brasswillow_scene_field scenes/battle/battle_scene.h"
  "brasswillow_scene_menu scenes/story/title.h"
  "brasswillow_scene_town app/game.h")
set(downward_cases
  "brasswillow_core core/window.h"
  "brasswillow_rules rules/save_store.h"
  "brasswillow_scene_battle scenes/battle/battle_scene.h"
  "brasswillow_scene_field scenes/field/walk_map.h"
  "brasswillow_app app/game.h")

cmake_minimum_required(VERSION 3.22)
set(work ${ROOTS}/check)
file(MAKE_DIRECTORY ${work})
set(failures 0)
function(try_include layer header outcome)
  string(MAKE_C_IDENTIFIER "${layer}_${header}" name)
  set(probe ${work}/${name}.cpp)
  file(WRITE ${probe} "#include \"${header}\"\n")
  execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I ${ROOTS}/${layer} ${probe}
                  RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  if(outcome STREQUAL "refused")
    # g++ says "No such file or directory", clang "file not found"; any
    # other error means the probe failed for another reason.
    if(result EQUAL 0 OR NOT errors MATCHES "No such file|file not found")
      message(SEND_ERROR "${layer} can include ${header}: ${errors}")
    else()
      message(STATUS "${layer} refuses ${header}")
    endif()
  elseif(NOT result EQUAL 0)
    message(SEND_ERROR "${layer} cannot include ${header}: ${errors}")
  else()
    message(STATUS "${layer} takes ${header}")
  endif()
endfunction()
foreach(case IN LISTS upward_cases)
  separate_arguments(parts UNIX_COMMAND "${case}")
  try_include(${parts} refused)
endforeach()
foreach(case IN LISTS downward_cases)
  separate_arguments(parts UNIX_COMMAND "${case}")
  try_include(${parts} taken)
endforeach()
