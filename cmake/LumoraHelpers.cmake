# lumora_add_test(<name> SOURCES ... [LIBS ...] [LABEL folder] [ENV VAR=value ...]
#                 [TIMEOUT seconds] [COST seconds] [OWN_DISPLAY])
# One QtTest executable per test file, registered with CTest and labelled by
# the folder it tests. OWN_DISPLAY runs it on an X server of its own
# (xvfb-run), for tests whose windows other tests' programs must not find
# on the shared display. COST is the test's usual run time in the
# sanitizer build: CTest starts the costliest tests first, and a fresh clone
# has no timings of its own, so without it a long test that comes late in
# the list runs alone at the end. Every test starts through LUMORA_TEST_LAUNCHER
# when one is set (the sanitizer build's retry of a crashed leak check).
#
# Every test compiles against one precompiled header of Qt's Core, Gui,
# Widgets and Network headers (lumora_test_pch below): parsing them is
# over a third of a test file's compile, and there are some two hundred
# test files. Only Qt's own headers are in it, none of ours, and none that
# reads the QT_*_LIB macros (QtTest does: each test includes it itself), so
# a test sees the same declarations and macros as without it. The compilers
# check that it fits (-Winvalid-pch, an error in the normal build).
# LUMORA_TEST_PCH=OFF compiles the tests without it.
option(LUMORA_TEST_PCH "Compile the tests with a precompiled header of Qt" ON)
function(lumora_test_pch)
  if(NOT LUMORA_TEST_PCH OR TARGET lumora_test_pch)
    return()
  endif()
  set(source ${PROJECT_BINARY_DIR}/lumora_test_pch.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// The precompiled header's own compile; nothing else.\n")
  endif()
  # Compiled as every test is: Qt Core's macros and options (its -fPIC, to
  # which the tests' own -fPIE gives way), which every test has through
  # QtTest. The other modules lend their include folders only: their
  # QT_*_LIB macros would make the header unfit for a test that does not
  # link them (gcc refuses a header made with a macro the user lacks).
  add_library(lumora_test_pch OBJECT ${source})
  set_target_properties(lumora_test_pch PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  target_compile_definitions(lumora_test_pch PRIVATE
    $<TARGET_PROPERTY:Qt5::Core,INTERFACE_COMPILE_DEFINITIONS>)
  target_compile_options(lumora_test_pch PRIVATE
    $<TARGET_PROPERTY:Qt5::Core,INTERFACE_COMPILE_OPTIONS>)
  foreach(module Core Gui Widgets Network)
    target_include_directories(lumora_test_pch SYSTEM PRIVATE
      $<TARGET_PROPERTY:Qt5::${module},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
  target_precompile_headers(lumora_test_pch PRIVATE
    "$<$<COMPILE_LANGUAGE:CXX>:<QtCore>>" "$<$<COMPILE_LANGUAGE:CXX>:<QtGui>>"
    "$<$<COMPILE_LANGUAGE:CXX>:<QtWidgets>>" "$<$<COMPILE_LANGUAGE:CXX>:<QtNetwork>>")
endfunction()

# lumora_link_closure(<target> <result>): every library the target links,
# by itself or through what it links.
function(lumora_link_closure target result)
  set(seen ${ARGN})
  set(links)
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(direct ${target} LINK_LIBRARIES)
    if(direct)
      list(APPEND links ${direct})
    endif()
  endif()
  get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
  if(interface)
    list(APPEND links ${interface})
  endif()
  foreach(link IN LISTS links)
    # A static library's private links stand in its interface as LINK_ONLY.
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
    if(link IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${link})
    if(TARGET ${link})
      lumora_link_closure(${link} seen ${seen})
    endif()
  endforeach()
  set(${result} ${seen} PARENT_SCOPE)
endfunction()

# lumora_forbid_links(<target> <library> ...)
# Fails the configuration when the target links one of the libraries, by
# itself or through what it links: a floor that must stand without them
# says so where it is built. Call it once the target's links are set; the
# project's libraries below it are defined by then.
function(lumora_forbid_links target)
  lumora_link_closure(${target} closure ${target})
  foreach(library IN LISTS ARGN)
    if(library IN_LIST closure)
      message(FATAL_ERROR "${target} must not link ${library}, but links it")
    endif()
  endforeach()
endfunction()

# lumora_share_test_pch(<folder> ...)
# The sanitizer build also compiles the libraries and programs of the
# folders given that reach Qt Core against the tests' precompiled header:
# that build checks what the code does, not what it includes, and the
# normal build, which checks the includes, compiles them without it.
function(lumora_qt_reach target result)
  lumora_link_closure(${target} closure ${target})
  if("Qt5::Core" IN_LIST closure)
    set(${result} ON PARENT_SCOPE)
  else()
    set(${result} OFF PARENT_SCOPE)
  endif()
endfunction()

function(lumora_share_test_pch)
  if(NOT LUMORA_TEST_PCH OR NOT TARGET lumora_test_pch)
    return()
  endif()
  set(folders)
  foreach(folder IN LISTS ARGN)
    list(APPEND folders ${PROJECT_SOURCE_DIR}/${folder})
  endforeach()
  # The fuzz targets are compiled with options of their own (-fsanitize=fuzzer).
  set(skip ${PROJECT_SOURCE_DIR}/tests/fuzz)
  while(folders)
    list(POP_FRONT folders dir)
    if(dir IN_LIST skip)
      continue()
    endif()
    get_property(below DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${below})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
        continue()
      endif()
      get_target_property(own ${target} PRECOMPILE_HEADERS_REUSE_FROM)
      # A header fits only a compile with the same language options.
      get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
      if(own OR visibility OR target STREQUAL "lumora_test_pch")
        continue()
      endif()
      lumora_qt_reach(${target} reach ${target})
      if(reach)
        target_precompile_headers(${target} REUSE_FROM lumora_test_pch)
      endif()
    endforeach()
  endwhile()
endfunction()

function(lumora_add_test name)
  cmake_parse_arguments(T "OWN_DISPLAY" "LABEL;TIMEOUT;COST" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE Qt5::Test ${T_LIBS})
  if(LUMORA_TEST_PCH)
    lumora_test_pch()
    target_precompile_headers(${name} REUSE_FROM lumora_test_pch)
    # moc's file of a test is mostly empty (the test's own class is in its
    # .moc, included by the test file): loading the header would cost it
    # far more than it saves.
    set_source_files_properties(${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/mocs_compilation.cpp
      PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
  endif()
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
  if(T_COST)
    set_tests_properties(${name} PROPERTIES COST ${T_COST})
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
