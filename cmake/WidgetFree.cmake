# durovuz_widget_free(TARGET)
#
# Marks a library as widget-free: the database layer, texts, rules, read models and report layouts
# must build and link without Qt Widgets and Qt PrintSupport, so that every window, report and
# command-line output can share them and none can reach for a window by mistake. Two checks, both
# failing the build:
#  - when the whole source tree has been read, the library's link dependencies (its own and those of
#    every library it links, recursively) must not name Qt6::Widgets, Qt6::PrintSupport or a library
#    that is not widget-free itself; without them no widget header is on its include path either;
#  - a small program links every object file of the library (whole archive) against its dependencies
#    alone, so an object that calls into Qt Widgets (a forward-declared QWidget is enough) fails to link.
function(durovuz_widget_free target)
  set_property(TARGET ${target} PROPERTY DUROVUZ_WIDGET_FREE ON)
  set(check ${target}_widget_free_check)
  add_executable(${check} ${PROJECT_SOURCE_DIR}/cmake/WidgetFreeCheck.cpp)
  target_link_libraries(${check} PRIVATE durovuz_options "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
  set_target_properties(${check} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/widget-free-checks)
  # Deferred arguments are read when the call runs: the target's name is written into the call now.
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL _durovuz_check_widget_free [[${target}]])")
endfunction()

# Libraries that show or print on a device only a widget program has.
set(DUROVUZ_WIDGET_LIBRARIES Qt6::Widgets Qt6::PrintSupport Qt::Widgets Qt::PrintSupport)

function(_durovuz_link_dependencies target out)
  set(deps)
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(items ${target} ${property})
    if(items)
      foreach(item IN LISTS items)
        # $<LINK_ONLY:lib> is how a static library passes on its private dependencies.
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
        list(APPEND deps "${item}")
      endforeach()
    endif()
  endforeach()
  set(${out} ${deps} PARENT_SCOPE)
endfunction()

function(_durovuz_check_widget_free target)
  set(seen)
  set(queue ${target})
  while(queue)
    list(POP_FRONT queue current)
    if(current IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${current})
    _durovuz_link_dependencies(${current} deps)
    foreach(dep IN LISTS deps)
      if(dep IN_LIST DUROVUZ_WIDGET_LIBRARIES)
        message(FATAL_ERROR "${target} is widget-free but links ${dep} (through ${current})")
      endif()
      if(TARGET ${dep})
        get_target_property(imported ${dep} IMPORTED)
        get_target_property(type ${dep} TYPE)
        if(NOT imported AND type STREQUAL "STATIC_LIBRARY")
          get_target_property(free ${dep} DUROVUZ_WIDGET_FREE)
          if(NOT free)
            message(FATAL_ERROR "${target} is widget-free but links ${dep} (through ${current}), which is not")
          endif()
        endif()
        if(NOT imported)
          list(APPEND queue ${dep})
        endif()
      endif()
    endforeach()
  endwhile()
endfunction()
