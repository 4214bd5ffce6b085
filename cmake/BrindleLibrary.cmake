# brindle_library(NAME GLOB pattern... [EXCLUDE file...]) builds a static library from the files the
# patterns find, but those excluded (absolute paths), or an empty interface library while a folder
# has no sources yet.
function(brindle_library name)
  cmake_parse_arguments(L "" "" "GLOB;EXCLUDE" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${L_GLOB})
  if(L_EXCLUDE)
    list(REMOVE_ITEM sources ${L_EXCLUDE})
  endif()
  if(sources)
    add_library(${name} STATIC ${sources})
  else()
    add_library(${name} INTERFACE)
  endif()
endfunction()

# The keyword to use with target_link_libraries for a library made by brindle_library.
function(brindle_link name)
  cmake_parse_arguments(L "" "" "LIBS" ${ARGN})
  get_target_property(type ${name} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(${name} INTERFACE ${L_LIBS})
  else()
    target_link_libraries(${name} PUBLIC ${L_LIBS})
  endif()
endfunction()

# brindle_link_whole(TARGET SCOPE lib-file...) links every object of the given static library files
# into TARGET, also those nobody in TARGET calls (exports, static registrations).
function(brindle_link_whole target scope)
  if(MSVC)
    foreach(file ${ARGN})
      target_link_options(${target} ${scope} "/WHOLEARCHIVE:${file}")
    endforeach()
    target_link_libraries(${target} ${scope} ${ARGN})
  else()
    target_link_libraries(${target} ${scope} -Wl,--whole-archive ${ARGN} -Wl,--no-whole-archive)
  endif()
endfunction()
