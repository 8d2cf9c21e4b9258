# lumora_add_test(<name> SOURCES ... [LIBS ...] [LABEL folder] [ENV VAR=value ...]
#                 [TIMEOUT seconds] [OWN_DISPLAY])
# One QtTest executable per test file, registered with CTest and labelled by
# the folder it tests. OWN_DISPLAY runs it on an X server of its own
# (xvfb-run), for tests whose windows other tests' programs must not find
# on the shared display. Every test starts through LUMORA_TEST_LAUNCHER
# when one is set (the sanitizer build's retry of a crashed leak check).
function(lumora_add_test name)
  cmake_parse_arguments(T "OWN_DISPLAY" "LABEL;TIMEOUT" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Test ${T_LIBS})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    LUMORA_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    LUMORA_BIN_DIR="${LUMORA_BIN_DIR}")
  find_program(LUMORA_XVFB_RUN xvfb-run)
  set(run)
  if(T_OWN_DISPLAY AND LUMORA_XVFB_RUN)
    set(run ${LUMORA_XVFB_RUN} -a -s "-screen 0 1920x1080x24")
  endif()
  add_test(NAME ${name} COMMAND ${LUMORA_TEST_LAUNCHER} ${run} $<TARGET_FILE:${name}>)
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  # The sanitizer build runs several times slower; its tests get the time
  # that takes.
  if(LUMORA_SANITIZE)
    math(EXPR T_TIMEOUT "${T_TIMEOUT} * 3")
  endif()
  set_tests_properties(${name} PROPERTIES LABELS "${T_LABEL}" TIMEOUT ${T_TIMEOUT})
  if(T_ENV)
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${T_ENV}")
  endif()
endfunction()

# lumora_add_bench(<name> SOURCES ... [LIBS ...])
# Benchmarks are programs, built with the project and run by scripts/bench.
function(lumora_add_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS})
  set_target_properties(${name} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
endfunction()

# lumora_add_version_record(<target>)
# Compiles a version record into the target's binary: the project version in
# four parts (1.0.0 is 1.0.0.0) in an ELF section of its own, which
# Ormalink's PJGetFileVersion reads from the file on disk.
function(lumora_add_version_record target)
  set(parts)
  foreach(part MAJOR MINOR PATCH TWEAK)
    set(value "${PROJECT_VERSION_${part}}")
    if(value STREQUAL "")
      set(value 0)
    endif()
    list(APPEND parts ${value})
  endforeach()
  list(JOIN parts "." VR_VERSION)
  get_target_property(VR_NAME ${target} OUTPUT_NAME)
  if(NOT VR_NAME)
    set(VR_NAME ${target})
  endif()
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${target}_VersionRecord.c)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/VersionRecord.c.in ${generated} @ONLY)
  target_sources(${target} PRIVATE ${generated})
endfunction()
