# Set-up commands: `make run` and `make test`. Both install what is missing first.
BUILD ?= build
GENERATOR ?= Ninja
JOBS ?= $(shell nproc)
# Tests at once: twice the cores, as most tests spend their time waiting for their children.
TEST_JOBS ?= $(shell echo $$(( 2 * $$(nproc) )))
CMAKE_FLAGS ?=
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= $(ASAN_BUILD)
FUZZ_SECONDS ?= 5400
FUZZ_RUNS ?= 1000000
FUZZ_SMOKE_SECONDS ?= 5
SOAK_BUILD ?= $(BUILD)
SOAK_ROUNDS ?= 5
PREFIX ?= /usr/local

.PHONY: deps configure build run test test-unit test-asan test-fuzz fuzz soak bench dist install deb format clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G $(GENERATOR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/run-converter.sh $(BUILD)/bin/rendomat

# The stages run one after the other and the first failure stops the run; the sanitized build is
# compiled while the unit tests run (scripts/test.sh).
test: build
	@BUILD=$(BUILD) ASAN_BUILD=$(ASAN_BUILD) JOBS=$(JOBS) TEST_JOBS=$(TEST_JOBS) GENERATOR=$(GENERATOR) \
		FUZZ_SMOKE_SECONDS=$(FUZZ_SMOKE_SECONDS) bash scripts/test.sh

test-unit: build
	@cd $(BUILD) && ctest --output-on-failure -j $(TEST_JOBS) --timeout 600

# The whole suite again with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	@ASAN_BUILD=$(ASAN_BUILD) JOBS=$(JOBS) TEST_JOBS=$(TEST_JOBS) GENERATOR=$(GENERATOR) bash scripts/sanitize.sh

# A few seconds of each fuzz target over its seed corpus.
test-fuzz: deps
	@FUZZ_BUILD=$(FUZZ_BUILD) FUZZ_SMOKE_SECONDS=$(FUZZ_SMOKE_SECONDS) JOBS=$(JOBS) GENERATOR=$(GENERATOR) bash scripts/fuzz.sh smoke

# Each fuzz target for FUZZ_RUNS inputs or FUZZ_SECONDS, whichever ends first, one after the other.
fuzz: deps
	@FUZZ_BUILD=$(FUZZ_BUILD) FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_RUNS=$(FUZZ_RUNS) JOBS=$(JOBS) GENERATOR=$(GENERATOR) bash scripts/fuzz.sh run

# The suite of a built folder, round after round, with every core kept busy: a test that fails
# in any round depends on the machine's speed.
soak: deps
	@JOBS=$(TEST_JOBS) bash scripts/soak.sh $(SOAK_BUILD) $(SOAK_ROUNDS)

# Builds the benchmarks, runs every one with repetitions and writes docs/performance.md.
bench: configure
	@bash scripts/install-bench-deps.sh
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@bash scripts/bench.sh $(BUILD) docs/performance.md

dist: configure
	@JOBS=$(JOBS) bash scripts/make-dist.sh $(BUILD) dist

# The suite installed below PREFIX (DESTDIR honoured): the programs on the search path, menu
# entries, icons, the manual page. Only the programs are built for it.
install: configure
	@cmake --build $(BUILD) -j $(JOBS) --target rendomat rendomat-cli Tolvix StartTolvix install_files
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

# The Debian package in $(BUILD)/package, checked with lintian and the desktop validators.
deb: configure
	@bash scripts/install-packaging-deps.sh
	@JOBS=$(JOBS) bash scripts/make-deb.sh $(BUILD)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) build-fuzz
