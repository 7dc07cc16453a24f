# JUCE's module targets carry their .cpp files as interface sources: linked
# into several targets they would be compiled once per target. They are linked
# PRIVATE into this one static library instead, whose include folders and
# definitions are re-exported, so JUCE is compiled exactly once.
# The framework loads the web view's libraries (WebKitGTK with its JavaScript
# engine, and GTK) itself, with dlopen, when the first web view is made: the
# community page, which may never open. Only their headers are needed, to
# compile the framework. Linked, they would be loaded at every start, some
# fifty libraries for the dynamic loader before the first window (even with
# --as-needed: the JavaScript engine also exports libstdc++'s string members,
# and the link would take them from it).
add_library(pellmarch_web_view_headers INTERFACE)
set_target_properties(pellmarch_web_view_headers PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "$<TARGET_PROPERTY:juce::pkgconfig_JUCE_BROWSER_LINUX_DEPS,INTERFACE_INCLUDE_DIRECTORIES>"
    INTERFACE_COMPILE_OPTIONS "$<TARGET_PROPERTY:juce::pkgconfig_JUCE_BROWSER_LINUX_DEPS,INTERFACE_COMPILE_OPTIONS>")

add_library(pellmarch_juce STATIC)
target_link_libraries(pellmarch_juce
    PRIVATE
        juce::juce_core
        juce::juce_events
        juce::juce_data_structures
        juce::juce_graphics
        juce::juce_gui_basics
        juce::juce_gui_extra
        juce::juce_cryptography
    PUBLIC
        juce::juce_recommended_config_flags
        juce::pkgconfig_JUCE_IMG_LINUX_DEPS
        juce::pkgconfig_JUCE_CURL_LINUX_DEPS
        pellmarch_web_view_headers)
target_compile_definitions(pellmarch_juce
    PUBLIC
        JUCE_MODAL_LOOPS_PERMITTED=1
        JUCE_WEB_BROWSER=1
        JUCE_USE_CURL=1
        JUCE_STRICT_REFCOUNTEDPOINTER=1
        JUCE_DISPLAY_SPLASH_SCREEN=0
        JUCE_USE_XRANDR=1
        JUCE_DEBUG_XERRORS=0
        JUCE_STANDALONE_APPLICATION=1
        JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
        JUCE_APPLICATION_NAME_STRING="Pellmarch"
        JUCE_APPLICATION_VERSION_STRING="${PROJECT_VERSION}")
target_include_directories(pellmarch_juce
    INTERFACE $<TARGET_PROPERTY:pellmarch_juce,INCLUDE_DIRECTORIES>)
target_compile_definitions(pellmarch_juce
    INTERFACE $<TARGET_PROPERTY:pellmarch_juce,COMPILE_DEFINITIONS>)
set_target_properties(pellmarch_juce PROPERTIES POSITION_INDEPENDENT_CODE ON)
