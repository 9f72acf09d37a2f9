# Writes the desktop entry with the installed executable's absolute path in
# Exec and installs it. Runs at install time, where CMAKE_INSTALL_PREFIX is
# where the game will run from and DESTDIR (which file(INSTALL) adds) is only
# where the files are put.
set(exec "${CMAKE_INSTALL_PREFIX}/bin/emberkin")
get_filename_component(exec "${exec}" ABSOLUTE)

# A desktop entry's Exec quotes an argument holding a reserved character;
# inside the quotes " ` $ and \ take a backslash, and the value as a whole
# doubles every backslash. A % is written %%.
string(REPLACE "%" "%%" exec "${exec}")
if(exec MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
  string(REPLACE "\\" "\\\\" exec "${exec}")
  foreach(c "\"" "`" "$")
    string(REPLACE "${c}" "\\${c}" exec "${exec}")
  endforeach()
  string(REPLACE "\\" "\\\\" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
if(exec MATCHES "\n")
  message(FATAL_ERROR "The install prefix holds a line break, which a desktop entry cannot hold")
endif()

set(EMBERKIN_EXEC "${exec}")
configure_file("${EMBERKIN_DESKTOP_TEMPLATE}" "${EMBERKIN_DESKTOP_STAGING}/emberkin.desktop" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE
  FILES "${EMBERKIN_DESKTOP_STAGING}/emberkin.desktop")
