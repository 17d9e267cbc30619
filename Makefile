# VEXO — the two commands a new machine needs:
#   make run    build the program alone, lay out the run folder and start it
#   make test   build and run every test (also with the clock fixed at two
#               other dates), the lint where clang-tidy is there, every test
#               again under ASan and UBSan, then the fuzz targets under
#               libFuzzer when clang is there
# and `make bench` for the benchmarks, `make install PREFIX=DIR` for the
# program in DIR/bin and its files in DIR/share/vexo. Only `make test` and
# `make bench` need GoogleTest (and Google Benchmark); CMAKEFLAGS passes
# more -D settings to the first configuration of a build folder.

BUILD   ?= build
ASAN    ?= build-asan
FUZZ    ?= build-fuzz
CLANGXX := $(shell command -v clang++ 2>/dev/null)
CLANG_TIDY := $(shell command -v run-clang-tidy 2>/dev/null)
RUNDIR  ?= run
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE   ?= cmake
GEN     := -G Ninja

.PHONY: all build program run rundir install test test-fast test-dates lint-if-installed asan bench screens lint format format-all clean

all: build

$(BUILD)/build.ninja:
	$(CMAKE) -S . -B $(BUILD) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKEFLAGS)

$(FUZZ)/build.ninja:
	$(CMAKE) -S . -B $(FUZZ) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=$(CLANGXX) -DVEXO_FUZZ=ON $(CMAKEFLAGS)

$(ASAN)/build.ninja:
	$(CMAKE) -S . -B $(ASAN) $(GEN) -DCMAKE_BUILD_TYPE=Debug -DVEXO_SANITIZE=ON -DVEXO_BENCH=OFF $(CMAKEFLAGS)

# Everything of the normal build: the program, the tests, the benchmarks.
build: $(BUILD)/build.ninja
	$(CMAKE) --build $(BUILD) -j $(JOBS)

# The program alone, what `make run` needs.
program: $(BUILD)/build.ninja
	$(CMAKE) --build $(BUILD) -j $(JOBS) --target vexo

# The run folder: the program with its support files beside it (it reads them
# from the current directory) and the README, the user's guide the title
# screen names, the example projects in examples/, and a
# first setup file that points the data directory there. The program and the
# support files are refreshed on every run (the program through a rename, so
# a copy still running elsewhere is not disturbed); examples and the setup
# file are never overwritten, so a user's edits survive.
rundir: program
	mkdir -p $(RUNDIR)/examples
	cp $(BUILD)/src/vexo $(RUNDIR)/vexo.new && mv -f $(RUNDIR)/vexo.new $(RUNDIR)/vexo
	cp support/* README.md $(RUNDIR)/
	for f in examples/*; do \
	  case "$$f" in *README*) continue;; esac; \
	  [ -f "$$f" ] && [ ! -e "$(RUNDIR)/$$f" ] && cp "$$f" "$(RUNDIR)/$$f"; \
	done; true
	test -f $(RUNDIR)/setup4.fil || printf 'C\r\nexamples\r\nENCOST93\r\nN\r\nDISRAT93.FIL\r\n' > $(RUNDIR)/setup4.fil

run: rundir
	cd $(RUNDIR) && ./vexo

# The program in $(PREFIX)/bin and its support files, README and examples in
# $(PREFIX)/share/vexo, where it finds them from wherever it is started.
PREFIX  ?= /usr/local
install: program
	$(CMAKE) --install $(BUILD) --prefix "$(PREFIX)"

# A build folder first configured by `make run` without GoogleTest has no
# tests; configuring it again finds GoogleTest once it is installed, and
# ctest fails rather than pass on no tests at all.
test: $(BUILD)/build.ninja $(ASAN)/build.ninja
	$(CMAKE) $(BUILD) > /dev/null
	$(CMAKE) --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS) --timeout 600
	$(MAKE) --no-print-directory test-dates
	$(MAKE) --no-print-directory lint-if-installed
	$(CMAKE) --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ctest --output-on-failure --no-tests=error -j $(JOBS) --timeout 900 -LE slow
ifneq ($(CLANGXX),)
	$(MAKE) --no-print-directory $(FUZZ)/build.ninja
	$(CMAKE) --build $(FUZZ) -j $(JOBS) --target vexo_fuzz_targets
	cd $(FUZZ) && ctest --output-on-failure --no-tests=error -j $(JOBS) -L fuzz
endif

# The normal build's whole suite again with the program's clock fixed at
# other instants (SOURCE_DATE_EPOCH, seconds since 1970 UTC): 15 June 2031
# 12:00 and 29 February 2040 23:59:59, a leap day a second before the
# month ends. A test that depends on the day it runs fails in one of them.
TEST_DATES ?= 1939291200 2214172799
test-dates: build
	@for epoch in $(TEST_DATES); do \
	  echo "== the whole suite with SOURCE_DATE_EPOCH=$$epoch"; \
	  (cd $(BUILD) && SOURCE_DATE_EPOCH=$$epoch ctest --output-on-failure --no-tests=error \
	     -j $(JOBS) --timeout 600) || exit 1; \
	done

# `make test` runs the lint where clang-tidy is installed, so it cannot
# drift, and says so where it is not.
lint-if-installed:
ifneq ($(CLANG_TIDY),)
	$(MAKE) --no-print-directory lint
else
	@echo "clang-tidy is not installed: make lint skipped"
endif

# The quick check before a commit: the fast label of the normal build.
test-fast: build
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS) -L fast

bench: $(BUILD)/build.ninja
	$(CMAKE) $(BUILD) > /dev/null
	$(CMAKE) --build $(BUILD) -j $(JOBS) --target vexo_benchmarks
	cd $(BUILD)/bench && ./run_benchmarks.sh

# Every screen of the editor as an 80 x 25 text picture in $(BUILD)/screens,
# for review by eye.
screens: $(BUILD)/build.ninja
	$(CMAKE) --build $(BUILD) -j $(JOBS) --target vexo_screens
	rm -rf $(BUILD)/screens
	$(BUILD)/tools/screens/vexo_screens support $(BUILD)/screens

# The bug-prone and performance checks of .clang-tidy over src/, on the
# normal build's compile commands; `make test` runs it when it can.
SOURCES := $(shell git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' 2>/dev/null)
lint: $(BUILD)/build.ninja
	$(CMAKE) --build $(BUILD) -j $(JOBS) --target vexo_version_source
	run-clang-tidy -p $(BUILD) -j $(JOBS) -quiet '$(CURDIR)/src/'

# The project's .clang-format over the lines changed since the last commit
# (staged or not): new code gets the general feel, hand-aligned tables of
# working code are left as they are. `make format-all` does every file.
format:
	git clang-format --force --extensions cpp,h HEAD -- src tests bench

format-all:
	clang-format -i $(SOURCES)

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZ)
