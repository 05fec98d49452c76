# Compiler policy shared by every target.
#
# -ffp-contract=off: fused multiply-adds would change the last bits of the
# error function and therefore of every printed concentration, so they stay
# off everywhere. -ffast-math and -march=native are never used for the same
# reason.
add_library(project_options INTERFACE)
target_compile_options(project_options INTERFACE
  -Wall -Wextra -Wpedantic -ffp-contract=off)
if(VELMOR_WERROR)
  target_compile_options(project_options INTERFACE -Werror)
endif()
if(VELMOR_SANITIZE)
  target_compile_options(project_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()

# The fuzzing build instruments every library for libFuzzer's coverage
# feedback and checks it with ASan and UBSan; the harnesses add the fuzzer's
# main (tests/fuzz/).
if(VELMOR_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VELMOR_FUZZ needs clang (configure with CMAKE_CXX_COMPILER=clang++)")
  endif()
  target_compile_options(project_options INTERFACE
    -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)
  target_link_options(project_options INTERFACE -fsanitize=address,undefined)
endif()

find_package(Threads REQUIRED)

# Collects the sources of one subsystem folder so that adding a file needs no
# change to the build description.
function(velmor_sources out dir)
  file(GLOB _src CONFIGURE_DEPENDS "${dir}/*.cpp")
  set(${out} ${_src} PARENT_SCOPE)
endfunction()
