# Writes libApp.so's version script (app/CMakeLists.txt): its entry point and every symbol the
# program exports stay global, so that the library's engine, platform and standard-library
# references bind to the program's one copy; everything else binds within the library, which is
# loaded locally, so nothing outside it could bind to those anyway.
# cmake -DNM=<nm> -DPROGRAM=<program> -DENTRY=<entry point> -DOUTPUT=<map> -P app_exports_map.cmake
execute_process(COMMAND ${NM} -D --defined-only ${PROGRAM} OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
# Each line is "<address> <type> <name>".
string(REGEX REPLACE "[^\n]* ([^ \n]+)\n" "    \\1;\n" global "${listing}")
file(WRITE ${OUTPUT}.new "{\n  global:\n    ${ENTRY};\n${global}  local:\n    *;\n};\n")
# Unchanged, the file keeps its time: a program rebuilt with the same exports relinks no library.
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
