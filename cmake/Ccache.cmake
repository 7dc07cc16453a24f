# ccache makes a rebuild from a fresh clone take seconds. juce_core expands
# __DATE__/__TIME__, so time macros must not defeat the cache, and paths are
# made relative so a clone in another folder hits the same entries.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(_ccache_env
        CCACHE_SLOPPINESS=time_macros,pch_defines,include_file_mtime,include_file_ctime
        CCACHE_BASEDIR=${CMAKE_SOURCE_DIR}
        CCACHE_NOHASHDIR=1)
    set(CMAKE_C_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env ${_ccache_env} ${CCACHE_PROGRAM} CACHE STRING "")
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env ${_ccache_env} ${CCACHE_PROGRAM} CACHE STRING "")
endif()
