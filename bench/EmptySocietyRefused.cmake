# Runs one benchmark program on an empty database (cmake -DPROGRAM=... -DDB=...
# -P EmptySocietyRefused.cmake): it must say there is nothing to time and
# exit with 1, neither timing nothing as if it had nor crashing on its way out.
file(REMOVE "${DB}")
file(TOUCH "${DB}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "KOVIRA_BENCH_DB=${DB}" "${PROGRAM}" --benchmark_min_time=0.000001
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(REMOVE "${DB}" "${DB}-wal" "${DB}-shm" "${DB}-journal")
if(NOT status STREQUAL "1")
  message(FATAL_ERROR "on an empty database the program ended with '${status}', not 1:\n${out}\n${err}")
endif()
