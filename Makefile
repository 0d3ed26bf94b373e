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

.PHONY: play test install bench bench-build asan tsan fuzz deps clean

deps:
	@tools/install-deps.sh

build/release/Makefile: deps
	@$(CMAKE) -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

play: deps
	@$(CMAKE) -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@$(CMAKE) --build build/release -j $(JOBS) --target curveway
	./build/release/curveway $(RUN_ARGS)

test: deps
	@$(CMAKE) -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@$(CMAKE) --build build/release -j $(JOBS)
	cd build/release && $(REQUIRE_DISPLAY) $(WITH_DISPLAY) ctest --output-on-failure -j $(JOBS)

# PREFIX is where the game will live; DESTDIR, for packagers, is a staging root put before it.
install: deps
	@$(CMAKE) -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_INSTALL_PREFIX=$(PREFIX)" >/dev/null
	@$(CMAKE) --build build/release -j $(JOBS) --target curveway
	DESTDIR="$(DESTDIR)" $(CMAKE) --install build/release

# CI builds the benchmarks without running them, so one that no longer compiles fails there.
bench-build: deps
	@$(CMAKE) -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DCURVEWAY_BENCH=ON -DCURVEWAY_TESTS=OFF >/dev/null
	@$(CMAKE) --build build/bench -j $(JOBS)

bench: bench-build
	@for b in build/bench/bench/bench_*; do echo "== $$b"; $(WITH_DISPLAY) $$b || exit 1; done
	@echo "== build/bench/bench/bench_game --windowed"; $(WITH_DISPLAY) build/bench/bench/bench_game --windowed

asan: deps
	@$(CMAKE) -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug "-DCURVEWAY_SANITIZE=address;undefined" >/dev/null
	@$(CMAKE) --build build/asan -j $(JOBS)
	cd build/asan && ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 UBSAN_OPTIONS=print_stacktrace=1 $(REQUIRE_DISPLAY) $(WITH_DISPLAY) ctest --output-on-failure -j $(JOBS)

tsan: deps
	@$(CMAKE) -S . -B build/tsan -DCMAKE_BUILD_TYPE=Debug -DCURVEWAY_SANITIZE=thread >/dev/null
	@$(CMAKE) --build build/tsan -j $(JOBS)
	cd build/tsan && LP_NUM_THREADS=0 TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/tests/tsan.supp" $(REQUIRE_DISPLAY) $(WITH_DISPLAY) ctest --output-on-failure -j $(JOBS)

fuzz: deps
	@$(CMAKE) -S . -B build/fuzz -DCMAKE_BUILD_TYPE=Debug -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DCURVEWAY_FUZZ=ON >/dev/null
	@$(CMAKE) --build build/fuzz -j $(JOBS) --target fuzz_targets
	tools/run-fuzzers.sh build/fuzz/tests/fuzz tests/fuzz/corpus $(FUZZ_SECONDS)

clean:
	rm -rf build
