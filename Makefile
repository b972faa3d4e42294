# Tonvik Pro: the two everyday commands are `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# WERROR=ON turns compiler warnings into errors (CI does); given on every
# configure, so a later plain `make run` is back to warnings.
WERROR ?= OFF

.PHONY: deps configure build run test package check layers tidy format format-check bench fuzz clean

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) -DTONVIK_WERROR=$(WERROR) >/dev/null
	@ln -sf $(BUILD)/compile_commands.json compile_commands.json

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/tonvikpro $(ARGS)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen TONVIK_HEADLESS=1 ctest --output-on-failure -j $(JOBS)

# A Debian package (tonvikpro_<version>_<arch>.deb in $(BUILD)); README "Install".
package: build
	@cd $(BUILD) && cpack -G DEB

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer. Leak
# reports are off: Qt, fontconfig and GStreamer keep caches until exit.
check: deps
	@cmake -S . -B check-build -G Ninja -DTONVIK_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug -DTONVIK_WERROR=$(WERROR) >/dev/null
	@cmake --build check-build -j $(JOBS)
	@cd check-build && QT_QPA_PLATFORM=offscreen TONVIK_HEADLESS=1 \
	  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# No folder of src/ includes a higher layer or reaches back round a circle.
layers:
	@python3 scripts/check-layers.py src

# Fails on any finding of the checks in .clang-tidy, the naming rule among them.
# -Wno-error: with WERROR=ON the compile commands carry -Werror, which would
# make clang's own warnings (not the compiler CI builds with) errors here too.
tidy: configure
	@run-clang-tidy -p $(BUILD) -j $(JOBS) -quiet -extra-arg=-Wno-error "$(CURDIR)/(src|tests|bench|fuzz|tools)/.*\.cpp"

SOURCES = $(shell git ls-files '*.cpp' '*.h')
format:
	@clang-format -i $(SOURCES)

format-check:
	@clang-format --dry-run -Werror $(SOURCES)

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@scripts/run-benchmarks.sh $(BUILD)

fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B fuzz-build -G Ninja -DTONVIK_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTONVIK_WERROR=$(WERROR) >/dev/null
	@cmake --build fuzz-build -j $(JOBS) --target fuzzers

clean:
	rm -rf $(BUILD) fuzz-build check-build
