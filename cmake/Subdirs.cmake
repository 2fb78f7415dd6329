# k720_add_subdirs(PARENT dir... [ALL]): add_subdirectory for each listed folder
# of PARENT; a listed folder that is missing stops the configure. With ALL, a
# folder of PARENT that has a CMakeLists.txt but is not listed stops it too, so
# nothing is built or skipped by accident.
function(k720_add_subdirs parent)
  cmake_parse_arguments(S "ALL" "" "" ${ARGN})
  foreach(d ${S_UNPARSED_ARGUMENTS})
    if(NOT EXISTS ${parent}/${d}/CMakeLists.txt)
      message(FATAL_ERROR "${parent}/${d}: listed, but there is no ${d}/CMakeLists.txt")
    endif()
    add_subdirectory(${parent}/${d})
  endforeach()
  if(S_ALL)
    file(GLOB _found LIST_DIRECTORIES true RELATIVE ${parent} ${parent}/*/CMakeLists.txt)
    foreach(f ${_found})
      get_filename_component(d ${f} DIRECTORY)
      if(NOT d IN_LIST S_UNPARSED_ARGUMENTS)
        message(FATAL_ERROR "${parent}/${d} has a CMakeLists.txt but is not listed in ${CMAKE_CURRENT_LIST_FILE}")
      endif()
    endforeach()
  endif()
endfunction()
