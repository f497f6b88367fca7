# Windows (mingw-w64) specifics, included after JUCE is found.
#
# Debian's JUCE is built to take zlib, libpng and libjpeg from the system instead of its bundled copies; for Windows
# those are static mingw libraries (see .ci/win64-deps.sh). Attaching them to JUCE's module targets gives every
# JUCE target (plug-in, test programs) the same image and zip support.

set(CMAKE_FIND_LIBRARY_SUFFIXES .a)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)

target_link_libraries(juce_core INTERFACE ZLIB::ZLIB)
target_link_libraries(juce_graphics INTERFACE PNG::PNG JPEG::JPEG)
