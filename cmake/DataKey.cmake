# Turns LEXORIN_DATA_KEY into a generated header shared by the program and the
# data-tree builder.
string(REGEX MATCHALL "[0-9A-Fa-f][0-9A-Fa-f]" _key_bytes "${LEXORIN_DATA_KEY}")
list(LENGTH _key_bytes _key_len)
if(NOT _key_len EQUAL 11)
  message(FATAL_ERROR "LEXORIN_DATA_KEY must hold exactly 11 hexadecimal bytes, got ${_key_len}")
endif()
set(LEXORIN_DATA_KEY_BYTES "")
foreach(_b IN LISTS _key_bytes)
  string(APPEND LEXORIN_DATA_KEY_BYTES "0x${_b}, ")
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/DataKey.h.in ${CMAKE_BINARY_DIR}/generated/base/DataKey.h @ONLY)
