# fangzhen: the two everyday commands are `make run` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
ARGS ?=
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
MINUTES ?= 10
SECONDS ?= 60
KILLS ?= 200

.PHONY: all deps build run test bench sanitize sanitize-build soak fuzz fuzz-build format clean

all: build

deps:
	@bash scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/fangzhen $(ARGS)

# Every test; window tests run the real binary under Xvfb.
test: build
	bash scripts/run-tests $(BUILD)

bench: build
	$(BUILD)/bench/fangzhen_bench --benchmark_counters_tabular=true

sanitize-build: deps
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DFANGZHEN_SANITIZE=ON -DFANGZHEN_BUILD_BENCH=OFF
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)

# Every test on the sanitizer build, then a two-minute soak and ten seconds of each fuzz target.
sanitize: sanitize-build fuzz-build
	bash scripts/run-tests $(SANITIZE_BUILD)
	bash scripts/soak $(SANITIZE_BUILD) 2
	bash scripts/fuzz $(FUZZ_BUILD) 10

# Self-play matches under the sanitizers for MINUTES, then the long kill loop of saves (KILLS).
soak: sanitize-build build
	bash scripts/soak $(SANITIZE_BUILD) $(MINUTES)
	bash scripts/with-display bash scripts/kill-loop $(BUILD)/fangzhen $(KILLS)

fuzz-build: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DFANGZHEN_FUZZ=ON -DFANGZHEN_BUILD_TESTS=OFF -DFANGZHEN_BUILD_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets

# libFuzzer targets built by clang, each run for SECONDS from the seeds under tests/fuzz/corpus.
fuzz: fuzz-build
	bash scripts/fuzz $(FUZZ_BUILD) $(SECONDS)

format:
	find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
