# The steps both module tests take: a command that must succeed, and a build
# of the example in ${work}/build; `output` holds what they printed.
function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(failed)
    message(FATAL_ERROR "failed: ${ARGN}\n${out}\n${err}")
  endif()
  set(output "${out}${err}" PARENT_SCOPE)
endfunction()

function(build)
  run("${CMAKE_COMMAND}" --build "${work}/build")
  set(output "${output}" PARENT_SCOPE)
endfunction()
