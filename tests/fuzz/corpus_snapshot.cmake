# The checked-in fuzz corpus as a list of its files with their SHA-1, saved
# before the fuzz runs (MODE=save) and compared after them (MODE=check):
#   cmake -DCORPUS=<folder> -DSNAPSHOT=<file> -DMODE=save|check -P corpus_snapshot.cmake
# The runs must only read the corpus; what libFuzzer finds goes to the
# build tree.
file(GLOB_RECURSE files RELATIVE ${CORPUS} ${CORPUS}/*)
list(SORT files)
set(listing "")
foreach(f IN LISTS files)
  file(SHA1 ${CORPUS}/${f} hash)
  string(APPEND listing "${hash} ${f}\n")
endforeach()

if(MODE STREQUAL "save")
  file(WRITE ${SNAPSHOT} "${listing}")
  return()
endif()
if(NOT EXISTS ${SNAPSHOT})
  message(FATAL_ERROR "no snapshot of the corpus at ${SNAPSHOT}: run fuzz_corpus_save first")
endif()
file(READ ${SNAPSHOT} before)
if(NOT before STREQUAL listing)
  file(WRITE ${SNAPSHOT}.after "${listing}")
  message(FATAL_ERROR "the fuzz runs changed the checked-in corpus ${CORPUS}:\n"
                      "compare ${SNAPSHOT} with ${SNAPSHOT}.after")
endif()
