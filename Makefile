# Thin wrapper around CMake. `make run` and `make test` do all the set-up.
BUILD ?= build
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all setup configure build run run-window test bench screenshots clean

all: build

setup:
	@tools/setup.sh build

$(BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: setup $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/library && ../tuvonel

run-window: build
	cd $(BUILD)/library && ../tuvonel-window

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@tools/setup.sh bench
	bench/run.sh $(BUILD)

screenshots: build
	cmake --build $(BUILD) --target screenshots

clean:
	rm -rf $(BUILD)
