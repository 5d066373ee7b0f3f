# The layer rule: a file under src/<folder>/ includes headers of its own folder and of the
# libraries its library links, directly or through them, and of no other folder of src/.
# Checked on every build whose sources changed; a file that breaks the rule fails the build.

set(QOVA_LAYERS core template results richtext controls graph word info mainwindow app)

# The library built from a folder of src/.
function(qova_layer_target folder out)
  if(folder STREQUAL "app")
    set(${out} qova-tool PARENT_SCOPE)
  else()
    set(${out} ${folder} PARENT_SCOPE)
  endif()
endfunction()

# The folders whose headers src/<folder>/ may include: its own and those its library links.
function(qova_layer_allowed folder out)
  set(allowed ${folder})
  set(pending ${folder})
  while(pending)
    list(POP_FRONT pending current)
    qova_layer_target(${current} target)
    get_target_property(links ${target} LINK_LIBRARIES)
    foreach(link IN LISTS links)
      if(link IN_LIST QOVA_LAYERS AND NOT link IN_LIST allowed)
        list(APPEND allowed ${link})
        list(APPEND pending ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${allowed} PARENT_SCOPE)
endfunction()

set(rules "${CMAKE_BINARY_DIR}/layers/rules.cmake")
set(rules_text "set(QOVA_LAYERS ${QOVA_LAYERS})\n")
set(sources)
foreach(folder IN LISTS QOVA_LAYERS)
  qova_layer_allowed(${folder} allowed)
  string(APPEND rules_text "set(QOVA_ALLOWED_${folder} ${allowed})\n")
  file(GLOB folder_sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${folder}/*.h"
       "${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp")
  list(APPEND sources ${folder_sources})
endforeach()
file(CONFIGURE OUTPUT "${rules}" CONTENT "${rules_text}")

set(stamp "${CMAKE_BINARY_DIR}/layers/checked.stamp")
add_custom_command(
  OUTPUT "${stamp}"
  COMMAND ${CMAKE_COMMAND} -DQOVA_SOURCE_DIR=${PROJECT_SOURCE_DIR} -DQOVA_RULES=${rules} -DQOVA_STAMP=${stamp}
          -P "${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake"
  DEPENDS ${sources} "${rules}" "${CMAKE_CURRENT_LIST_DIR}/CheckLayers.cmake"
  COMMENT "Checking that includes follow the layers")
add_custom_target(layers ALL DEPENDS "${stamp}")
