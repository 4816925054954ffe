# Thin wrapper around CMake. `make run` and `make test` do all the set-up.
BUILD ?= build
JOBS  ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# `make install`: where to, and a staging root in front of it.
PREFIX  ?= /usr/local
DESTDIR ?=

# Second build trees: sanitizers (g++, ASan + UBSan), fuzzing (clang) and
# the portable statically linked terminal program.
SANITIZE_BUILD ?= build-sanitize
STATIC_BUILD   ?= build-static
FUZZ_BUILD     ?= build-fuzz
FUZZ_CXX       ?= clang++-16
FUZZ_SECONDS   ?= 15
WEB_BUILD      ?= build-web
WEB_PORT       ?= 8000
# `make web-serve HOST=0.0.0.0` serves to the network; only a HOST given on
# the command line counts (some shells export their own HOST, the machine's name).
WEB_HOST       ?= 127.0.0.1
ifeq ($(origin HOST),command line)
WEB_HOST := $(HOST)
endif

.PHONY: all setup setup-test configure configure-test build run run-window test check bench screenshots clean \
        test-sanitize fuzz-build fuzz-smoke install deb deb-check static web web-serve web-dist test-web web-screenshot

all: build

# `make run` installs what building and running need; the tests add their tooling.
setup:
	@tools/setup.sh run

setup-test:
	@tools/setup.sh test

$(BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: setup $(BUILD)/build.ninja

# The same tree with the tests switched on (a tree first made by `make run`
# has them off, as their tooling was not there).
configure-test: setup-test $(BUILD)/build.ninja
	@grep -q '^TUVONEL_TESTS:BOOL=ON' $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DTUVONEL_TESTS=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Running needs only the program and its library, not the tests.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target tuvonel library_texts library_fonts
	$(BUILD)/tuvonel

run-window: configure
	cmake --build $(BUILD) -j $(JOBS) --target tuvonel-window library_texts library_fonts
	$(BUILD)/tuvonel-window

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian packages tuvonel, tuvonel-window and tuvonel-data, in
# $(BUILD)/*.deb (packaging/CMakeLists.txt), and lintian's word on them.
deb: build
	@tools/setup.sh deb
	rm -f $(BUILD)/tuvonel*.deb
	cd $(BUILD) && cpack -G DEB

deb-check: deb
	packaging/lintian-check.sh $(BUILD)

# The terminal program linked statically, for other distributions:
# $(STATIC_BUILD)/tuvonel, with the library built beside it.
$(STATIC_BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(STATIC_BUILD) -G Ninja $(CMAKE_FLAGS) -DTUVONEL_STATIC=ON -DTUVONEL_TESTS=OFF

static: setup $(STATIC_BUILD)/build.ninja
	cmake --build $(STATIC_BUILD) -j $(JOBS) --target tuvonel library_texts library_fonts

test: configure-test
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The fast loop: every test but those on real terminals under Xvfb, the
# run under valgrind and the Linux console in a virtual machine.
check: configure-test
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -LE 'xvfb|valgrind|vm|dos'

bench: configure-test
	cmake --build $(BUILD) -j $(JOBS)
	@tools/setup.sh bench web-test
	bench/run.sh $(BUILD)
	$(MAKE) web
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	tests/web/bench.sh $(WEB_BUILD)

screenshots: build
	cmake --build $(BUILD) --target screenshots

# The whole test suite again in a tree built with -DTUVONEL_SANITIZE=ON: any
# memory error, leak or undefined behaviour fails the test that meets it.
$(SANITIZE_BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja $(CMAKE_FLAGS) -DTUVONEL_SANITIZE=ON -DTUVONEL_TESTS=ON

test-sanitize: setup-test $(SANITIZE_BUILD)/build.ninja
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && \
	  ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/leak_suppressions.txt:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# libFuzzer targets (fuzz/README.md); fuzz-smoke runs each for FUZZ_SECONDS.
$(FUZZ_BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(FUZZ_BUILD) -G Ninja $(CMAKE_FLAGS) -DCMAKE_CXX_COMPILER=$(FUZZ_CXX) -DTUVONEL_FUZZ=ON -DTUVONEL_TESTS=ON

fuzz-build:
	@tools/setup.sh test fuzz
	$(MAKE) $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets

fuzz-smoke: fuzz-build
	fuzz/run.sh $(FUZZ_BUILD) --time $(FUZZ_SECONDS)

# The web edition (backends/web): the fonts and the built-in character set
# come from the native tree; the site is $(WEB_BUILD)/site. Its wasm has no
# debug information; WEB_DEBUG=1 keeps it.
$(WEB_BUILD)/build.ninja: CMakeLists.txt
	cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/backends/web/wasm32-wasi.cmake -DTUVONEL_NATIVE_BUILD=$(abspath $(BUILD))

web: configure
	@tools/setup.sh web
	cmake --build $(BUILD) -j $(JOBS) --target library_texts library_fonts tuvonel_default_charset
	$(MAKE) $(WEB_BUILD)/build.ninja
	@cmake -B $(WEB_BUILD) -DTUVONEL_WEB_DEBUG=$(if $(WEB_DEBUG),ON,OFF) >/dev/null
	cmake --build $(WEB_BUILD) -j $(JOBS)

web-serve: web
	backends/web/serve.py $(WEB_BUILD)/site $(WEB_PORT) $(WEB_HOST)

# The site as one archive for any static host: $(WEB_BUILD)/tuvonel-web.tar.gz,
# with a gzipped copy beside each text and wasm file and the headers to send.
web-dist: web
	backends/web/make_dist.py $(WEB_BUILD)/site $(WEB_BUILD)/tuvonel-web.tar.gz

# In headless Chromium (Debian's), driven by playwright-core from npm.
test-web: build
	@tools/setup.sh web-test
	$(MAKE) web
	cmake --build $(BUILD) -j $(JOBS) --target tuvonel-screenshots
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	tests/web/run.sh $(BUILD) $(WEB_BUILD)

# The README's pictures of the web edition in a browser, the second in a
# maximised browser on a 1920x1080 monitor.
web-screenshot: web
	@tools/setup.sh web-test
	cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	tests/web/bench.sh $(WEB_BUILD) picture.mjs $(CURDIR)/docs/screenshots/web-edition.png
	tests/web/bench.sh $(WEB_BUILD) picture.mjs $(CURDIR)/docs/screenshots/web-maximised.png 1920x960

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(WEB_BUILD) $(STATIC_BUILD)
