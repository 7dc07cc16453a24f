# Unity build: a target's sources are compiled a few at a time, joined into
# one translation unit per batch, so the framework's headers (most of the
# cost of every source here) are parsed once per batch instead of once per
# file. Batches follow the sorted source list, so files of one folder land
# together and an edit to one file rebuilds only its batch.
#
# Files joined this way share one scope: helpers in anonymous namespaces and
# file-scope `using` directives must not collide between neighbours (a
# clash is a compile error; names are kept unique so that overloads never
# silently change). A file that cannot be joined gets
# SKIP_UNITY_BUILD_INCLUSION.
#
# Test files often share helper names (a `Case` table, a `pump` of the
# message loop, a `Rules` alias) with a neighbour; such a file keeps its
# helpers and tests in a namespace named after the file.
#
# The generated batch files name the sources by absolute path, so a clone in
# another folder misses ccache's direct mode but hits its preprocessed mode
# (__FILE__ is named from the source folder, see -fmacro-prefix-map in the
# top CMakeLists.txt, so assertions of a Debug build do not hold the clone's
# own path).
option(PELLMARCH_UNITY "Compile each target's sources in batches (unity build)" ON)

# pellmarch_unity(<target> <batch size>)
function(pellmarch_unity target batch)
    if(PELLMARCH_UNITY)
        set_target_properties(${target} PROPERTIES
            UNITY_BUILD ON
            UNITY_BUILD_MODE BATCH
            UNITY_BUILD_BATCH_SIZE ${batch})
    endif()
endfunction()
