# The desktop entry's values for install prefixes with blanks and the characters the Exec rules reserve.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/DesktopEntry.cmake)

function(expect_value function path expected)
  cmake_language(CALL ${function} "${path}" _got)
  if(NOT _got STREQUAL expected)
    message(SEND_ERROR "${function}(${path}): got [${_got}], expected [${expected}]")
  endif()
endfunction()

expect_value(qiro_desktop_exec_value "/usr/bin/qiro" "\"/usr/bin/qiro\"")
expect_value(qiro_desktop_exec_value "/opt/my games/bin/qiro" "\"/opt/my games/bin/qiro\"")
# Inside the quotes \", \`, \$ and \\ stand for the character; each backslash is then doubled in the file.
expect_value(qiro_desktop_exec_value "/opt/a\"b`c$d\\e%f/qiro" "\"/opt/a\\\\\"b\\\\`c\\\\$d\\\\\\\\e%%f/qiro\"")
expect_value(qiro_desktop_string_value "/opt/my games/bin/qiro" "/opt/my games/bin/qiro")
expect_value(qiro_desktop_string_value "/opt/a\\b/qiro" "/opt/a\\\\b/qiro")
expect_value(qiro_desktop_string_value " lead/qiro" "\\slead/qiro")
