# Sets `variable` to every source file below the given folders, or below the current one.
function(kestu_sources variable)
  set(folders ${ARGN})
  if(NOT folders)
    set(folders ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  list(TRANSFORM folders APPEND /*.cpp)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folders})
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# The static library kestu_<name>, made of the current folder less the sub-folders that have been added as projects of
# their own. Further arguments are what it links.
function(kestu_library name)
  kestu_sources(sources)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  get_directory_property(subprojects SUBDIRECTORIES)
  foreach(folder ${subprojects})
    kestu_sources(theirs ${folder})
    list(REMOVE_ITEM sources ${theirs})
  endforeach()
  add_library(kestu_${name} STATIC ${sources})
  target_include_directories(kestu_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(kestu_${name} ${ARGN})
endfunction()

# The test program <folder>-tests, made of tests/<folder>. Further arguments are what it links.
function(kestu_tests folder)
  kestu_sources(sources ${folder})
  add_executable(${folder}-tests ${sources})
  target_include_directories(${folder}-tests PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${folder}-tests PRIVATE ${ARGN} GTest::gmock_main)
  gtest_discover_tests(${folder}-tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 900)
endfunction()
