# Run at build time (cmake -P): writes OUT, a header with the project version and the git
# description of SOURCE_DIR, rewriting it only when the text changes so that an unchanged
# tree recompiles nothing.  Without git (or outside a checkout) the description is empty.
set(describe "")
if(GIT AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT}" -C "${SOURCE_DIR}" describe --tags --always --dirty
                  OUTPUT_VARIABLE describe OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET RESULT_VARIABLE failed)
  if(failed)
    set(describe "")
  endif()
endif()
file(WRITE "${OUT}.new" "// Written by cmake/Version.cmake at build time.\n"
     "#pragma once\n"
     "#define BRICKRUN_VERSION \"${VERSION}\"\n"
     "#define BRICKRUN_GIT_DESCRIBE \"${describe}\"\n")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
