# Set-up commands: `make run` and `make test`. Both install what is missing first.
BUILD ?= build
GENERATOR ?= Ninja
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_SMOKE_SECONDS ?= 5

.PHONY: deps configure build run test test-unit test-asan test-fuzz fuzz bench dist format clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G $(GENERATOR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/run-converter.sh $(BUILD)/bin/rendomat

# The stages run one after the other and the first failure stops the run.
test: deps
	@$(MAKE) --no-print-directory test-unit
	@$(MAKE) --no-print-directory test-asan
	@$(MAKE) --no-print-directory test-fuzz

test-unit: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

# The whole suite again with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	@ASAN_BUILD=$(ASAN_BUILD) JOBS=$(JOBS) GENERATOR=$(GENERATOR) bash scripts/sanitize.sh

# A few seconds of each fuzz target over its seed corpus.
test-fuzz: deps
	@FUZZ_BUILD=$(FUZZ_BUILD) FUZZ_SMOKE_SECONDS=$(FUZZ_SMOKE_SECONDS) JOBS=$(JOBS) GENERATOR=$(GENERATOR) bash scripts/fuzz.sh smoke

# Each fuzz target for FUZZ_SECONDS, one after the other.
fuzz: deps
	@FUZZ_BUILD=$(FUZZ_BUILD) FUZZ_SECONDS=$(FUZZ_SECONDS) JOBS=$(JOBS) GENERATOR=$(GENERATOR) bash scripts/fuzz.sh run

# Builds the benchmarks, runs every one with repetitions and writes docs/performance.md.
bench: configure
	@bash scripts/install-bench-deps.sh
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@bash scripts/bench.sh $(BUILD) docs/performance.md

dist: configure
	@JOBS=$(JOBS) bash scripts/make-dist.sh $(BUILD) dist

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
