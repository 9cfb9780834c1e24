# Compiler settings applied per target through malvor_warnings (no global flags,
# so a parent project keeps its own).
if(NOT CMAKE_CXX_STANDARD)
  set(CMAKE_CXX_STANDARD 20)
endif()
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

if(NOT CMAKE_BUILD_TYPE AND NOT CMAKE_CONFIGURATION_TYPES)
  set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
endif()

find_program(MALVOR_CCACHE ccache)
if(MALVOR_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER "${MALVOR_CCACHE}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${MALVOR_CCACHE}")
endif()

add_library(malvor_warnings INTERFACE)
target_compile_options(malvor_warnings INTERFACE -Wall -Wextra -Wno-unused-parameter)
target_compile_features(malvor_warnings INTERFACE cxx_std_20)

add_library(malvor_sanitize INTERFACE)
# The sanitizer builds keep the debug information their reports need, the line tables (-g1,
# after the build type's -g), and no more: full information made those builds many times larger.
if(MALVOR_SANITIZE)
  target_compile_options(malvor_sanitize INTERFACE -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow -g1)
  target_link_options(malvor_sanitize INTERFACE -fsanitize=address,undefined)
endif()

if(MALVOR_TSAN)
  if(MALVOR_SANITIZE OR MALVOR_FUZZ)
    message(FATAL_ERROR "MALVOR_TSAN cannot be combined with MALVOR_SANITIZE or MALVOR_FUZZ")
  endif()
  target_compile_options(malvor_sanitize INTERFACE -fsanitize=thread -fno-omit-frame-pointer -g1)
  target_link_options(malvor_sanitize INTERFACE -fsanitize=thread)
endif()

if(MALVOR_FUZZ)
  # Coverage instrumentation for everything the fuzz targets link.
  target_compile_options(malvor_sanitize INTERFACE -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  target_link_options(malvor_sanitize INTERFACE -fsanitize=address,undefined)
endif()

# A layer's link check: an executable of nothing but the layer, every object of it kept,
# linked with no undefined symbol allowed. A layer that calls into a layer above it leaves an
# undefined symbol here and stops the build. The checks are built into build/linkcheck/.
function(malvor_add_link_check layer)
  add_executable(${layer}_link_check "${MALVOR_ROOT}/pluginframework/velmo_juce_framework/LinkCheck.cpp")
  if(MALVOR_SHARED_LIBS)
    target_link_libraries(${layer}_link_check PRIVATE ${layer} malvor_warnings)
  else()
    target_link_libraries(${layer}_link_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>" malvor_warnings)
  endif()
  target_link_options(${layer}_link_check PRIVATE "LINKER:--no-undefined")
  set_target_properties(${layer}_link_check PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${MALVOR_BINARY_ROOT}/linkcheck")
endfunction()
