# Tonvik Pro: the two everyday commands are `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: deps configure build run test bench fuzz clean

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/tonvikpro $(ARGS)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen TONVIK_HEADLESS=1 ctest --output-on-failure -j $(JOBS)

bench: configure
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@scripts/run-benchmarks.sh $(BUILD)

fuzz: deps
	@CC=clang CXX=clang++ cmake -S . -B fuzz-build -G Ninja -DTONVIK_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build fuzz-build -j $(JOBS) --target fuzzers

clean:
	rm -rf $(BUILD) fuzz-build
