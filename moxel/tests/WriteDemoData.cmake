# cmake -D TOOL=moxel-tool -D DIR=directory -P WriteDemoData.cmake: the demo data set written
# afresh into DIR, once for a whole test run.
file(REMOVE_RECURSE "${DIR}")
execute_process(COMMAND "${TOOL}" demo-data "${DIR}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${TOOL} demo-data ${DIR} failed: ${result}")
endif()
