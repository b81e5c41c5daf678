# Values of the desktop entry (data/desktop/qiro.desktop.in) for the installed program's path.

# The path as the one argument of an Exec line: in double quotes, with the characters the Exec rules reserve inside
# quotes (", `, $ and \) escaped by a backslash and % doubled; then every backslash doubled again, as in any string
# value of the file.
function(qiro_desktop_exec_value path out)
  set(_value "${path}")
  string(REPLACE "\\" "\\\\" _value "${_value}")
  string(REPLACE "\"" "\\\"" _value "${_value}")
  string(REPLACE "`" "\\`" _value "${_value}")
  string(REPLACE "$" "\\$" _value "${_value}")
  string(REPLACE "%" "%%" _value "${_value}")
  string(REPLACE "\\" "\\\\" _value "${_value}")
  set(${out} "\"${_value}\"" PARENT_SCOPE)
endfunction()

# The path as a plain string value (TryExec names a file, never quoted): a backslash doubled, and a leading blank
# written as \s so that it is not taken for the blank after the equals sign.
function(qiro_desktop_string_value path out)
  set(_value "${path}")
  string(REPLACE "\\" "\\\\" _value "${_value}")
  string(REGEX REPLACE "^ " "\\\\s" _value "${_value}")
  set(${out} "${_value}" PARENT_SCOPE)
endfunction()
