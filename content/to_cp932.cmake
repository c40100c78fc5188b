# Converts one UTF-8 text file to code page 932.
#   cmake -DICONV=<iconv> -DSRC=<utf-8 file> -DDST=<cp932 file> -P to_cp932.cmake
# A character that code page 932 cannot hold fails the build and names the
# file; the destination is only replaced by a complete conversion.
get_filename_component(dst_dir "${DST}" DIRECTORY)
file(MAKE_DIRECTORY "${dst_dir}")
execute_process(
  COMMAND "${ICONV}" -f UTF-8 -t CP932 "${SRC}"
  OUTPUT_FILE "${DST}.part"
  ERROR_VARIABLE err
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(REMOVE "${DST}.part")
  message(FATAL_ERROR "${SRC}: cannot be converted to CP932: ${err}")
endif()
file(RENAME "${DST}.part" "${DST}")
