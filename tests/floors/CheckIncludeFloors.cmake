# Fails when a source file includes a header from a floor above its own.
# Floors, lowest first: base and platform (0, platform includes nothing
# of ours but itself), device (1), widgets (2), the views: editor, cabsim,
# patches, support (3), app/ui and app/main (4). A model/ folder belongs to
# the floor of the folder it sits in.
# The floors below widgets decide without a screen: a class there neither is
# nor owns a window or component of the framework (it may be handed one by a
# hook from above), so a window helper cannot settle on them by accident.
#   cmake -DSOURCE_DIR=<repo> [-DEXTRA_FILE=<file>] -P CheckIncludeFloors.cmake
# EXTRA_FILE lets the check's own test feed it one file from elsewhere, read
# as if it stood at the path given by EXTRA_AS.
# Besides, no view and nothing of app/ui includes the message builders or the
# sender they write through: a view talks to the device only through the
# connection's operations.
cmake_minimum_required(VERSION 3.22)

function(floor_of path out)
    if(path MATCHES "^platform/")
        set(${out} "platform" PARENT_SCOPE)
    elseif(path MATCHES "^base/")
        set(${out} 0 PARENT_SCOPE)
    elseif(path MATCHES "^device/")
        set(${out} 1 PARENT_SCOPE)
    elseif(path MATCHES "^widgets/")
        set(${out} 2 PARENT_SCOPE)
    elseif(path MATCHES "^(editor|cabsim|patches|support)/")
        set(${out} 3 PARENT_SCOPE)
    elseif(path MATCHES "^app/(ui|main)/")
        set(${out} 4 PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

# The framework's windows, components and their watchers, as a class names
# its base or a member it owns.
set(screen_class "juce::(Component|ComponentListener|[A-Za-z]*Window|[A-Za-z]*Button|Label|Slider|ComboBox|Viewport)[^A-Za-z0-9_]")

function(check_screenless file rel)
    file(READ "${file}" text)
    # Comments may name a window freely.
    string(REGEX REPLACE "//[^\n]*" "" text "${text}")
    set(found "")
    string(REGEX MATCH "(class|struct)[ \t\r\n]+[A-Za-z0-9_]+[ \t\r\n]*(final[ \t\r\n]*)?:[^{;]*${screen_class}" found "${text}")
    if(found STREQUAL "")
        string(REGEX MATCH "std::(unique_ptr|shared_ptr|optional)<[ \t]*${screen_class}" found "${text}")
    endif()
    if(NOT found STREQUAL "")
        message(SEND_ERROR "${rel} holds a window or component on a floor without a screen")
        set_property(GLOBAL APPEND PROPERTY floor_errors "${rel}")
    endif()
endfunction()

function(check_file file rel)
    floor_of("${rel}" own)
    if(own STREQUAL "")
        return()
    endif()
    if(own STREQUAL "platform" OR own LESS 2)
        check_screenless("${file}" "${rel}")
    endif()
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line IN LISTS lines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" inc "${line}")
        floor_of("${inc}" theirs)
        if(theirs STREQUAL "")
            continue()   # the framework, generated headers, a sibling by bare name
        endif()
        set(bad FALSE)
        if(own STREQUAL "platform")
            if(NOT theirs STREQUAL "platform")
                set(bad TRUE)
            endif()
        elseif(theirs STREQUAL "platform")
            # platform stands on the ground floor beside base/
        elseif(theirs GREATER own)
            set(bad TRUE)
        endif()
        if(bad)
            message(SEND_ERROR "${rel} includes \"${inc}\", a floor above its own")
            set_property(GLOBAL APPEND PROPERTY floor_errors "${rel}")
        endif()
        if(own STREQUAL "3" OR own STREQUAL "4")
            if(inc MATCHES "^device/link/(DeviceMessages|MessageFill|MessageSender)\\.h$")
                message(SEND_ERROR "${rel} includes \"${inc}\": views reach the device through the connection's operations")
                set_property(GLOBAL APPEND PROPERTY floor_errors "${rel}")
            endif()
        endif()
    endforeach()
endfunction()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
    "${SOURCE_DIR}/base/*.h" "${SOURCE_DIR}/base/*.cpp"
    "${SOURCE_DIR}/app/*.h" "${SOURCE_DIR}/app/*.cpp"
    "${SOURCE_DIR}/platform/*.h" "${SOURCE_DIR}/platform/*.cpp"
    "${SOURCE_DIR}/device/*.h" "${SOURCE_DIR}/device/*.cpp"
    "${SOURCE_DIR}/widgets/*.h" "${SOURCE_DIR}/widgets/*.cpp"
    "${SOURCE_DIR}/editor/*.h" "${SOURCE_DIR}/editor/*.cpp"
    "${SOURCE_DIR}/cabsim/*.h" "${SOURCE_DIR}/cabsim/*.cpp"
    "${SOURCE_DIR}/patches/*.h" "${SOURCE_DIR}/patches/*.cpp"
    "${SOURCE_DIR}/support/*.h" "${SOURCE_DIR}/support/*.cpp")
list(LENGTH sources count)
if(count LESS 50)
    message(FATAL_ERROR "only ${count} sources found under ${SOURCE_DIR}: wrong folder?")
endif()
foreach(rel IN LISTS sources)
    check_file("${SOURCE_DIR}/${rel}" "${rel}")
endforeach()
if(DEFINED EXTRA_FILE)
    check_file("${EXTRA_FILE}" "${EXTRA_AS}")
endif()

get_property(errors GLOBAL PROPERTY floor_errors)
if(errors)
    message(FATAL_ERROR "files break the rules of their floor (above)")
endif()
message(STATUS "${count} files: every include stays on its floor or below, and no window below widgets")
