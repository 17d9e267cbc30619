# Writes the build's version source: the project version and, when the
# sources are a git checkout, what `git describe` says of them. Run at every
# build; the file is rewritten only when its text changes, so an unchanged
# checkout rebuilds nothing.
#   -DSOURCE_DIR=... -DOUTPUT=.../version.cpp -DVERSION=4.1.0
set(describe "")
find_program(GIT git)
if(GIT AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(
    COMMAND "${GIT}" -C "${SOURCE_DIR}" describe --tags --always --dirty
    OUTPUT_VARIABLE describe
    OUTPUT_STRIP_TRAILING_WHITESPACE
    ERROR_QUIET
    RESULT_VARIABLE failed)
  if(failed)
    set(describe "")
  endif()
endif()
string(REGEX REPLACE "[^A-Za-z0-9._+-]" "" describe "${describe}")
set(text "// Written by cmake/write_version.cmake at build time; not edited by hand.
#include \"base/version.h\"

namespace vexo {
const char* VersionNumber() { return \"${VERSION}\"; }
const char* BuildDescription() { return \"${describe}\"; }
}  // namespace vexo
")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
else()
  set(old "")
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
