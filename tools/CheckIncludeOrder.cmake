# cmake -DROOT=<source dir> -DFOLDERS=<bottom>,...,<top> -P CheckIncludeOrder.cmake
#
# Fails when a header or source file in one of the folders includes a header
# of a folder that comes after its own in FOLDERS. Folders not in the list
# (tests/, tools/, the system's) may be included from anywhere.
cmake_minimum_required(VERSION 3.25)
string(REPLACE "," ";" folders "${FOLDERS}")
set(upward "")
foreach(folder IN LISTS folders)
  list(FIND folders ${folder} rank)
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  list(SORT files)
  foreach(file IN LISTS files)
    file(STRINGS ${ROOT}/${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${include}")
      string(REGEX REPLACE "/.*$" "" header_folder "${header}")
      list(FIND folders ${header_folder} header_rank)
      if(header_rank GREATER rank)
        string(APPEND upward "  ${file} includes ${header}\n")
      endif()
    endforeach()
  endforeach()
endforeach()
if(upward)
  message(FATAL_ERROR "A folder includes one above it (bottom to top: ${FOLDERS}):\n${upward}")
endif()
