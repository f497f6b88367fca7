# The plug-in: processor and editor sources, embedded fonts, VST3 bundle.

set(ZAVROMEL_COMMON_DEFINITIONS
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_VST3_CAN_REPLACE_VST2=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0)

juce_add_binary_data(ZavromelFonts
    NAMESPACE BinaryData
    HEADER_NAME BinaryData.h
    SOURCES
        ${CMAKE_SOURCE_DIR}/resources/SpaceMono-Regular.ttf
        ${CMAKE_SOURCE_DIR}/resources/SpaceMono-Bold.ttf
        ${CMAKE_SOURCE_DIR}/resources/Anton-Regular.ttf)
set_target_properties(ZavromelFonts PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)

option(ZAVROMEL_COPY_PLUGIN "Copy the VST3 bundle into ~/.vst3 after building" OFF)

juce_add_plugin(Zavromel
    PRODUCT_NAME "Zavromel"
    COMPANY_NAME "Wrenfold"
    VERSION 1.3.0
    PLUGIN_MANUFACTURER_CODE Plzh
    PLUGIN_CODE Kmrw
    FORMATS VST3
    VST3_CATEGORIES Fx
    IS_SYNTH FALSE
    NEEDS_MIDI_INPUT TRUE
    NEEDS_MIDI_OUTPUT TRUE
    IS_MIDI_EFFECT FALSE
    EDITOR_WANTS_KEYBOARD_FOCUS FALSE
    COPY_PLUGIN_AFTER_BUILD ${ZAVROMEL_COPY_PLUGIN})

file(GLOB ZAVROMEL_PLUGIN_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/processor/*.cpp ${CMAKE_SOURCE_DIR}/processor/*.h
    ${CMAKE_SOURCE_DIR}/editor/*.cpp ${CMAKE_SOURCE_DIR}/editor/*.h)
target_sources(Zavromel PRIVATE ${ZAVROMEL_PLUGIN_SOURCES})
target_include_directories(Zavromel PUBLIC ${CMAKE_SOURCE_DIR}/processor ${CMAKE_SOURCE_DIR}/editor)
target_compile_definitions(Zavromel PUBLIC ${ZAVROMEL_COMMON_DEFINITIONS})
target_compile_options(Zavromel PRIVATE ${ZAVROMEL_WARNINGS})

target_link_libraries(Zavromel
    PRIVATE
        ZavromelFonts
        zavromel_generator
        juce::juce_audio_processors
        juce::juce_gui_extra
    PUBLIC
        juce::juce_recommended_config_flags
        juce::juce_recommended_warning_flags)
