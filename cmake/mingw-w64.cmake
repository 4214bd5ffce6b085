# Cross build for Windows x64 with Debian's mingw-w64 (posix thread model, so std::thread and
# std::mutex are there). BRINDLE_WINDOWS_DEPS is the prefix that tools/windows-deps.sh fills with
# GLFW, GLEW, SOIL, stb, GoogleTest and the header-only libraries built or laid out for Windows.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_triple}-windres)

set(BRINDLE_WINDOWS_DEPS "" CACHE PATH "Prefix of the libraries cross-built for Windows")
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES BRINDLE_WINDOWS_DEPS)

set(CMAKE_FIND_ROOT_PATH /usr/${mingw_triple})
if(BRINDLE_WINDOWS_DEPS)
  list(APPEND CMAKE_FIND_ROOT_PATH ${BRINDLE_WINDOWS_DEPS})
  # Headers and libraries that are named rather than found (stb, SOIL, glm).
  set(CMAKE_C_STANDARD_INCLUDE_DIRECTORIES ${BRINDLE_WINDOWS_DEPS}/include)
  set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES ${BRINDLE_WINDOWS_DEPS}/include)
  foreach(kind EXE SHARED MODULE)
    set(CMAKE_${kind}_LINKER_FLAGS_INIT "-L${BRINDLE_WINDOWS_DEPS}/lib")
  endforeach()
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test programs and build-time tools run under Wine, with the compiler's runtime DLLs and the
# dependencies' DLLs on its search path.
get_filename_component(brindle_tools ${CMAKE_CURRENT_LIST_DIR}/../tools ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR env BRINDLE_WINDOWS_DEPS=${BRINDLE_WINDOWS_DEPS} ${brindle_tools}/wine-run.sh)
