# The two commands: `make play` and `make test`. Build trees live under build/, one per flavour.
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local
DESTDIR ?=
CMAKE ?= cmake
RUN_ARGS ?=
# Seconds `make fuzz` runs each fuzzer for.
FUZZ_SECONDS ?= 20
# Chosen when a recipe runs, not when this file is read: `deps` may install xvfb first.
WITH_DISPLAY := $(CURDIR)/tools/with-display.sh
# Under these commands a drawing test that cannot open a window fails instead of skipping.
REQUIRE_DISPLAY := CURVEWAY_REQUIRE_DISPLAY=1

# Each flavour's CMake settings. The installed game is optimised and carries no debug
# information; it is stripped as it is installed.
release_settings := -DCMAKE_BUILD_TYPE=RelWithDebInfo
install_settings := -DCMAKE_BUILD_TYPE=Release -DCURVEWAY_TESTS=OFF "-DCMAKE_INSTALL_PREFIX=$(PREFIX)"
bench_settings := -DCMAKE_BUILD_TYPE=Release -DCURVEWAY_BENCH=ON -DCURVEWAY_TESTS=OFF
asan_settings := -DCMAKE_BUILD_TYPE=Debug "-DCURVEWAY_SANITIZE=address;undefined"
tsan_settings := -DCMAKE_BUILD_TYPE=Debug -DCURVEWAY_SANITIZE=thread
fuzz_settings := -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCURVEWAY_FUZZ=ON

# $(call configure,FLAVOUR): makes or refreshes the tree build/FLAVOUR with its settings.
configure = $(CMAKE) -S . -B build/$(1) $($(1)_settings)
# $(call build,FLAVOUR[,TARGET]): builds everything of build/FLAVOUR, or one target.
build = $(CMAKE) --build build/$(1) -j $(JOBS)$(if $(2), --target $(2))

.PHONY: play test install bench bench-build asan tsan fuzz deps clean web web-test web-deps web-build

deps:
	@tools/install-deps.sh

play: deps
	$(call configure,release)
	$(call build,release,curveway)
	./build/release/curveway $(RUN_ARGS)

test: deps
	$(call configure,release)
	$(call build,release)
	cd build/release && $(REQUIRE_DISPLAY) $(WITH_DISPLAY) ctest --output-on-failure -j $(JOBS)

# PREFIX is where the game will live; DESTDIR, for packagers, is a staging root put before it.
install: deps
	$(call configure,install)
	$(call build,install,curveway)
	DESTDIR="$(DESTDIR)" $(CMAKE) --install build/install --strip

# CI builds the benchmarks without running them, so one that no longer compiles fails there.
bench-build: deps
	$(call configure,bench)
	$(call build,bench)

bench: bench-build
	@for b in build/bench/bench/bench_*; do echo "== $$b"; $(WITH_DISPLAY) $$b || exit 1; done
	@echo "== build/bench/bench/bench_game --windowed"; $(WITH_DISPLAY) build/bench/bench/bench_game --windowed
	@echo "== build/bench/bench/bench_game under callgrind"; tools/frame-instructions.sh build/bench/bench/bench_game

asan: deps
	$(call configure,asan)
	$(call build,asan)
	cd build/asan && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 UBSAN_OPTIONS=print_stacktrace=1 $(REQUIRE_DISPLAY) $(WITH_DISPLAY) ctest --output-on-failure -j $(JOBS)

tsan: deps
	$(call configure,tsan)
	$(call build,tsan)
	cd build/tsan && LP_NUM_THREADS=0 TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/tests/tsan.supp" $(REQUIRE_DISPLAY) $(WITH_DISPLAY) ctest --output-on-failure -j $(JOBS)

fuzz: deps
	$(call configure,fuzz)
	$(call build,fuzz,fuzz_targets)
	tools/run-fuzzers.sh build/fuzz/tests/fuzz tests/fuzz/corpus $(FUZZ_SECONDS)

# The browser build (build/web, its page in build/web/page): Emscripten over the libraries
# tools/web/install-web-deps.sh builds into its cache, with the desktop build's assets.
web-deps: deps
	@tools/web/install-web-deps.sh

web-build: web-deps
	$(call configure,release)
	$(call build,release,assets)
	emcmake $(CMAKE) -S . -B build/web -DCMAKE_BUILD_TYPE=Release
	$(CMAKE) --build build/web -j $(JOBS)

# Serves the page on http://127.0.0.1:8000/ until stopped.
web: web-build
	node tools/web/serve.mjs build/web/page 8000

# The page in headless Chromium as a phone: touch, the bot, storage across a reload, figures.
web-test: web-build
	node tools/web/test/web-test.mjs build/web

clean:
	rm -rf build
