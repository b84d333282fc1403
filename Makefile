# The two commands of the quick start: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD ?= build-bench
WHEEL_BUILD ?= build-wheel
FUZZ_SECONDS ?= 60
WIN_BUILD  ?= build-windows
WIN_DEPS   ?= $(WIN_BUILD)/deps
WIN_CMAKE   = $(CMAKE_GEN) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake \
              -DTYX_WINDOWS_DEPS=$(abspath $(WIN_DEPS)) -DTYX_WINE_PREFIX=$(abspath $(WIN_BUILD))/wine \
              -DCMAKE_BUILD_TYPE=RelWithDebInfo
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_GEN  := -G Ninja
space     := $(subst ,, )

.PHONY: deps configure build run test test-main test-asan test-tsan bench fuzz wheel format-check clean

deps:
	./scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTYX_LOGIC_ONLY=OFF \
	  -DTYX_PYTHON=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The desktop program with the bundled sample sprite open, handed over the
# way the desktop opens a file (`tyx --open FILE`).
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target tyx sample_sprite
	$(BUILD)/app/tyx --open $(abspath $(BUILD))/samples/sample.tyx

test: test-main test-asan test-tsan

test-main: build
	QT_QPA_PLATFORM=$${QT_QPA_PLATFORM:-offscreen} ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The logic layers and tyxtool once more under AddressSanitizer and UBSan.
test-asan: deps
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DTYX_LOGIC_ONLY=ON -DTYX_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The tests of the threaded code (pool, parallel deflate, parallel open and
# pack, import) once more under ThreadSanitizer; a few seconds to build and run.
TSAN_TESTS := platform_test container_parallel_deflate_test container_parallel_load_test \
              container_parallel_pack_test import_test
test-tsan: deps
	cmake -S . -B $(TSAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTYX_LOGIC_ONLY=ON \
	  -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_C_FLAGS=-fsanitize=thread \
	  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread -DCMAKE_SHARED_LINKER_FLAGS=-fsanitize=thread
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target $(TSAN_TESTS)
	TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
	  ctest --test-dir $(TSAN_BUILD) --output-on-failure -j $(JOBS) \
	  -R '^($(subst $(space),|,$(strip $(TSAN_TESTS))))(\.|_)'

BENCH_CONFIGURE = cmake -S . -B $(BENCH_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTYX_LOGIC_ONLY=ON -DTYX_BUILD_TESTS=OFF -DTYX_BUILD_BENCH=ON -DTYX_PYTHON=ON
# Our code against its anchors in one run, built with -O2; prints the ratios.
# Pack and open a second time on a pool of two threads.
bench: deps
	$(BENCH_CONFIGURE)
	cmake --build $(BENCH_BUILD) --target tyx_bench tyx_python tyx_python_anchor sample_sprite -j $(JOBS)
	$(BENCH_BUILD)/bench/tyx_bench
	TYX_THREADS=2 $(BENCH_BUILD)/bench/tyx_bench --benchmark_filter='^(pack|load)'
	/usr/bin/python3 python/bench/bench_python.py $(BENCH_BUILD)

# The Python module as a wheel for Debian's python3, built offline by the
# backend in python/build_backend (CMake in $(WHEEL_BUILD)).
wheel: deps
	TYX_WHEEL_BUILD=$(abspath $(WHEEL_BUILD)) JOBS=$(JOBS) /usr/bin/python3 -m pip wheel \
	  --no-build-isolation --no-deps --no-index -w $(WHEEL_BUILD)/dist ./python

# Every libFuzzer target for FUZZ_SECONDS each (clang, ASan + UBSan); fails on
# any crash, leak, sanitizer report or broken invariant.
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DTYX_LOGIC_ONLY=ON -DTYX_BUILD_TESTS=OFF -DTYX_BUILD_FUZZ=ON
	cmake --build $(FUZZ_BUILD) --target tyx_fuzzers -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) ./fuzz/run-fuzzers.sh $(FUZZ_BUILD)

# The whole system (desktop program, tyxtool, logic layers) and its tests
# cross-built for 64-bit Windows with mingw-w64 and run under Wine (private
# prefix in $(WIN_BUILD), no display; the desktop program's tests on Qt's
# offscreen platform). Qt for Windows is built once per machine from Debian's
# source into a cache (scripts/build-windows-qt.sh); windows-probe first checks
# the chain itself: toolchain, libraries, Wine.
.PHONY: windows-deps windows-qt windows-probe windows-configure test-windows windows-installer \
        test-windows-installer
windows-deps:
	./scripts/install-deps.sh windows
	JOBS=$(JOBS) ./scripts/build-windows-deps.sh $(WIN_DEPS)

windows-qt: windows-deps
	JOBS=$(JOBS) ./scripts/build-windows-qt.sh >/dev/null

windows-probe: windows-deps
	cmake -S tests/windows_probe -B $(WIN_BUILD)/probe $(WIN_CMAKE)
	cmake --build $(WIN_BUILD)/probe -j $(JOBS)
	ctest --test-dir $(WIN_BUILD)/probe --output-on-failure -j $(JOBS)

# Qt's own qt-cmake finds the Windows Qt and the host's Qt tools; it chains
# the project's toolchain.
windows-configure: windows-probe windows-qt
	qt=$$(./scripts/build-windows-qt.sh) && \
	  "$$qt/bin/qt-cmake" -S . -B $(WIN_BUILD) $(CMAKE_GEN) \
	    -DQT_CHAINLOAD_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake \
	    -DTYX_WINDOWS_DEPS=$(abspath $(WIN_DEPS)) -DTYX_WINE_PREFIX=$(abspath $(WIN_BUILD))/wine \
	    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTYX_LOGIC_ONLY=OFF \
	    -DTYX_HOST_TYXTOOL=$(abspath $(BUILD))/cli/tyxtool

# The Linux tyxtool is built too: a test compares the two tools' bytes.
test-windows: windows-configure configure
	cmake --build $(BUILD) -j $(JOBS) --target tyxtool
	cmake --build $(WIN_BUILD) -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(WIN_BUILD) --output-on-failure -j $(JOBS)

# build-windows/tyx-<version>-setup.exe (NSIS) and tyx-<version>-portable.zip,
# both from one staged install.
windows-installer: windows-configure
	cmake --build $(WIN_BUILD) -j $(JOBS) --target tyx tyxtool
	./scripts/make-windows-installer.sh $(WIN_BUILD)

# The installer used as a user would, under Wine on a private X display:
# silent install, the sample opened as a double click opens it (under a name
# outside ASCII) and compared with tyxtool's picture, silent uninstall.
test-windows-installer: windows-installer configure
	cmake --build $(BUILD) -j $(JOBS) --target tyxtool sample_sprite
	./scripts/test-windows-installer.sh $(WIN_BUILD)/tyx-$$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' \
	  $(WIN_BUILD)/CMakeCache.txt)-setup.exe $(BUILD)/cli/tyxtool $(BUILD)/samples/sample.tyx \
	  $(WIN_BUILD)/installer-test

# Every C++ source of the tree as the repository's .clang-format writes it.
FORMAT_FILES = $(shell find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort)
format-check: deps
	@clang-format --dry-run --Werror $(FORMAT_FILES)


# The browser viewer: build-web/index.html, one file with its script, worker
# and wasm (the logic layers built with Emscripten, one thread). test-web
# opens it in headless Chromium and compares its canvas with tyxtool render.
WEB_BUILD ?= build-web
WEB_DEPS  ?= $(WEB_BUILD)/deps
WEB_NODE_PATH = $${NODE_PATH:-/usr/share/nodejs}
.PHONY: web-deps web test-web
web-deps:
	./scripts/install-deps.sh web
	JOBS=$(JOBS) ./scripts/build-web-deps.sh $(WEB_DEPS)

web: web-deps
	NODE_PATH=$(WEB_NODE_PATH) emcmake cmake -S . -B $(WEB_BUILD) $(CMAKE_GEN) \
	  -DCMAKE_BUILD_TYPE=Release -DTYX_BUILD_TESTS=OFF \
	  -DCMAKE_FIND_ROOT_PATH=$(abspath $(WEB_DEPS))
	NODE_PATH=$(WEB_NODE_PATH) cmake --build $(WEB_BUILD) -j $(JOBS)

# tyxtool (the reference pictures, and export --html with this page inside),
# the desktop program's File > Export of the page against tyxtool's, and
# make bench's native load of the sample beside the page's.
test-web: web configure
	cmake -S . -B $(BUILD) -DTYX_WEB_PAGE=$(abspath $(WEB_BUILD))/index.html
	cmake --build $(BUILD) -j $(JOBS) --target tyxtool sample_sprite app_tests
	QT_QPA_PLATFORM=$${QT_QPA_PLATFORM:-offscreen} ctest --test-dir $(BUILD) --output-on-failure \
	  -R '^app_tests\.ViewerToolsTest\.TheHtmlPageIsTyxtoolsPage$$'
	$(BENCH_CONFIGURE)
	cmake --build $(BENCH_BUILD) --target tyx_bench -j $(JOBS)
	node web/test/run-tests.mjs --page $(WEB_BUILD)/index.html --tyxtool $(BUILD)/cli/tyxtool \
	  --sample $(BUILD)/samples/sample.tyx --out $(WEB_BUILD)/test --bench $(BENCH_BUILD)/bench/tyx_bench

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD) $(WHEEL_BUILD) \
	  $(WIN_BUILD) $(WEB_BUILD)
