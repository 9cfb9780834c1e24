# Debian's packages: JUCE 7.0.5 (de-bundled), protobuf, hidapi, concurrentqueue.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(JUCE CONFIG REQUIRED)
find_package(Protobuf REQUIRED)
pkg_check_modules(HIDAPI REQUIRED IMPORTED_TARGET hidapi-hidraw)
pkg_check_modules(JUCE_SYSTEM_DEPS REQUIRED IMPORTED_TARGET
  webkit2gtk-4.0 gtk+-x11-3.0 flac vorbis vorbisenc vorbisfile ogg
  libpng libjpeg zlib libcurl freetype2 alsa x11)
find_path(CONCURRENTQUEUE_INCLUDE_DIR concurrentqueue/concurrentqueue.h REQUIRED)

# The JUCE modules, compiled once into one static library that everything links.
if(NOT TARGET velmo_juce)
  add_library(velmo_juce ${MALVOR_LIBRARY_TYPE})
  target_link_libraries(velmo_juce
    PRIVATE
      juce::juce_core juce::juce_events juce::juce_data_structures
      juce::juce_cryptography juce::juce_graphics juce::juce_gui_basics
      juce::juce_gui_extra juce::juce_audio_basics juce::juce_audio_devices
      juce::juce_audio_formats juce::juce_audio_utils juce::juce_dsp
    PUBLIC
      juce::juce_recommended_config_flags
      PkgConfig::JUCE_SYSTEM_DEPS Threads::Threads ${CMAKE_DL_LIBS})
  target_compile_definitions(velmo_juce PUBLIC
    JUCE_STANDALONE_APPLICATION=1
    JUCE_WEB_BROWSER=1
    JUCE_USE_CURL=1
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_MODAL_LOOPS_PERMITTED=1
    JUCE_GLOBAL_MODULE_SETTINGS_INCLUDED=1
    JUCE_USE_XRANDR=1
    JUCE_REPORT_APP_USAGE=0)
  # Users see the modules' headers and definitions without compiling their sources.
  target_compile_definitions(velmo_juce INTERFACE $<TARGET_PROPERTY:velmo_juce,COMPILE_DEFINITIONS>)
  target_include_directories(velmo_juce SYSTEM INTERFACE $<TARGET_PROPERTY:velmo_juce,INCLUDE_DIRECTORIES>)
  target_link_libraries(velmo_juce PUBLIC malvor_sanitize)
  set_target_properties(velmo_juce PROPERTIES UNITY_BUILD OFF)
  if(MALVOR_SANITIZE)
    # JUCE's own UBSan reports continue, so that scripts/ubsan.supp can pass over the ones it
    # names (a report that cannot continue ends the program whatever the suppressions say).
    set_source_files_properties("${JUCE_MODULES_DIR}/juce_core/juce_core.cpp"
      PROPERTIES COMPILE_OPTIONS "-fsanitize-recover=nonnull-attribute")
  endif()
endif()
