# One static library per floor, each linking only the floors below it, so a
# file that reaches up a floor fails to link as well as failing the include
# check (tests/floors):
#  - pellmarch_core:    base, platform and device (decides without a screen)
#  - pellmarch_widgets: the look-and-feel, styles, knobs, buttons, message box,
#                       the window icons and the helpers every view folder
#                       shares (device bindings, the dice-button base)
#  - pellmarch_views:   editor/, cabsim/, patches/, support/ with their model/
#  - pellmarch_app:     app/ui (the application, main window and component,
#                       top bar, side panel) with app/ui/model
#  - app/main: the entry point, only in the executable.
# Sources are found by folder, so a new class needs no build edit.
set(_src ${CMAKE_SOURCE_DIR})

file(GLOB_RECURSE PELLMARCH_CORE_SOURCES CONFIGURE_DEPENDS
    ${_src}/base/*.cpp
    ${_src}/device/*.cpp
    ${_src}/platform/*.cpp)
file(GLOB_RECURSE PELLMARCH_WIDGETS_SOURCES CONFIGURE_DEPENDS
    ${_src}/widgets/*.cpp)
file(GLOB_RECURSE PELLMARCH_VIEWS_SOURCES CONFIGURE_DEPENDS
    ${_src}/editor/*.cpp
    ${_src}/cabsim/*.cpp
    ${_src}/patches/*.cpp
    ${_src}/support/*.cpp)
file(GLOB_RECURSE PELLMARCH_APP_SOURCES CONFIGURE_DEPENDS
    ${_src}/app/ui/*.cpp)
file(GLOB_RECURSE PELLMARCH_MAIN_SOURCES CONFIGURE_DEPENDS ${_src}/app/main/*.cpp)

set(PELLMARCH_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# A static library needs one source; a folder may still be empty early on.
set(_anchor ${CMAKE_BINARY_DIR}/generated/Anchor.cpp)
if(NOT EXISTS ${_anchor})
    file(WRITE ${_anchor} "// keeps a library with no sources yet buildable\n")
endif()

function(pellmarch_floor name sources batch)
    add_library(${name} STATIC ${${sources}} ${_anchor})
    pellmarch_unity(${name} ${batch})
    target_compile_options(${name} PRIVATE ${PELLMARCH_WARNINGS})
    target_link_libraries(${name} PUBLIC ${ARGN})
    if(PELLMARCH_PCH)
        if(name STREQUAL "pellmarch_core")
            target_precompile_headers(${name} PRIVATE <juce_gui_extra/juce_gui_extra.h>)
        else()
            target_precompile_headers(${name} REUSE_FROM pellmarch_core)
        endif()
    endif()
endfunction()

# Its reading helpers share their names and shapes with the amplifier
# document's, its neighbour in a batch.
set_source_files_properties(${_src}/device/files/CabPatchDocument.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# The only user of the hidapi library: in an object of its own it is linked
# only into the programs that talk to a real device (and link hidapi), never
# into a test or tool that links the core library without it.
set_source_files_properties(${_src}/platform/HidapiBackend.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# The X headers it reads define macros (Status, Bool, None) that break any
# file after it in a batch that uses those words: compiled alone.
set_source_files_properties(${_src}/platform/GraphicalDisplay.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
pellmarch_floor(pellmarch_core PELLMARCH_CORE_SOURCES 8 pellmarch_juce pellmarch_resources)
target_include_directories(pellmarch_core PUBLIC ${_src})
# The platform's display check asks the X display whether it answers, and its
# window hints talk to the window manager. The X headers define names (Status,
# Bool) that their neighbours use: each compiled alone.
set_source_files_properties(${_src}/platform/GraphicalDisplay.cpp ${_src}/platform/WindowHints.cpp
    PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
target_link_libraries(pellmarch_core PRIVATE PkgConfig::X11)
# The window icons are set through a connection of their own to the X display.
# The X headers name types (Font, Time) that the framework's names meet in a
# batch with a using-directive: that file is compiled alone.
set_source_files_properties(${_src}/widgets/WindowIcons.cpp PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# The dispatcher of waiting display events reads the framework's own display
# connection through its X declarations, which must come before the
# framework's header: compiled alone.
set_source_files_properties(${_src}/widgets/WaitingEventDispatcher.cpp PROPERTIES
    SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
# The keyboard's state is asked of the same connection the same way, and the
# window hints are written on it.
set_source_files_properties(${_src}/widgets/HeldKeys.cpp ${_src}/widgets/NativeWindowHints.cpp PROPERTIES
    SKIP_UNITY_BUILD_INCLUSION ON SKIP_PRECOMPILE_HEADERS ON)
pellmarch_floor(pellmarch_widgets PELLMARCH_WIDGETS_SOURCES 8 pellmarch_core)
target_link_libraries(pellmarch_widgets PRIVATE PkgConfig::X11)
pellmarch_floor(pellmarch_views PELLMARCH_VIEWS_SOURCES 8 pellmarch_widgets)
pellmarch_floor(pellmarch_app PELLMARCH_APP_SOURCES 8 pellmarch_views)
