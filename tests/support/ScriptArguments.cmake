# For a script run as `cmake ... -P <script> -- <arguments>...`: sets ARGS to
# the arguments after the "--".
set(ARGS)
set(seen_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(k RANGE ${last})
  if(seen_separator)
    list(APPEND ARGS "${CMAKE_ARGV${k}}")
  elseif(CMAKE_ARGV${k} STREQUAL "--")
    set(seen_separator TRUE)
  endif()
endforeach()
