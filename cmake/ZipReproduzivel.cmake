# Read by cpack as it makes the zip (CPACK_PROJECT_CONFIG_FILE): the same
# commit gives the same zip, in any folder, at any time, in any time zone.
# CPack's archives give every entry the time SOURCE_DATE_EPOCH names: that of
# the caller's environment, or else the last commit's, or, in sources with no
# history, the first time a zip can hold (1980-01-01). The entries' DOS times
# are local: the zone is pinned too.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND git -C ${CPACK_QZP_FONTES} log -1 --format=%ct
        RESULT_VARIABLE qzp_resultado OUTPUT_VARIABLE qzp_epoca ERROR_QUIET
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT qzp_resultado EQUAL 0 OR NOT qzp_epoca MATCHES "^[0-9]+$")
        set(qzp_epoca 315532800)
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${qzp_epoca})
endif()
set(ENV{TZ} UTC0)
