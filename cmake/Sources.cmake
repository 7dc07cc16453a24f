# Sources are found by folder so that a new class needs no build edit:
#  - pellmarch_core: everything that decides without a screen (app/base,
#    device, platform, and the model/ folders of the view subsystems);
#    tests link it without a display.
#  - pellmarch_ui: the components (app/ui and the view subsystems).
#  - app/main: the entry point, only in the executable.
set(_src ${CMAKE_SOURCE_DIR})
file(GLOB_RECURSE PELLMARCH_CORE_SOURCES CONFIGURE_DEPENDS
    ${_src}/app/base/*.cpp
    ${_src}/device/*.cpp
    ${_src}/platform/*.cpp
    ${_src}/editor/model/*.cpp
    ${_src}/cabsim/model/*.cpp
    ${_src}/patches/model/*.cpp
    ${_src}/support/model/*.cpp)
file(GLOB_RECURSE PELLMARCH_UI_SOURCES CONFIGURE_DEPENDS
    ${_src}/app/ui/*.cpp
    ${_src}/editor/*.cpp
    ${_src}/cabsim/*.cpp
    ${_src}/patches/*.cpp
    ${_src}/support/*.cpp)
list(FILTER PELLMARCH_UI_SOURCES EXCLUDE REGEX "/(editor|cabsim|patches|support)/model/")
file(GLOB_RECURSE PELLMARCH_MAIN_SOURCES CONFIGURE_DEPENDS ${_src}/app/main/*.cpp)

set(PELLMARCH_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# A static library needs one source; a folder may still be empty early on.
set(_anchor ${CMAKE_BINARY_DIR}/generated/Anchor.cpp)
if(NOT EXISTS ${_anchor})
    file(WRITE ${_anchor} "// keeps a library with no sources yet buildable\n")
endif()

add_library(pellmarch_core STATIC ${PELLMARCH_CORE_SOURCES} ${_anchor})
target_include_directories(pellmarch_core PUBLIC ${_src})
target_link_libraries(pellmarch_core PUBLIC pellmarch_juce pellmarch_resources)
target_compile_options(pellmarch_core PRIVATE ${PELLMARCH_WARNINGS})
if(PELLMARCH_PCH)
    target_precompile_headers(pellmarch_core PRIVATE <juce_gui_extra/juce_gui_extra.h>)
endif()

add_library(pellmarch_ui STATIC ${PELLMARCH_UI_SOURCES} ${_anchor})
target_link_libraries(pellmarch_ui PUBLIC pellmarch_core)
target_compile_options(pellmarch_ui PRIVATE ${PELLMARCH_WARNINGS})
if(PELLMARCH_PCH)
    target_precompile_headers(pellmarch_ui REUSE_FROM pellmarch_core)
endif()
