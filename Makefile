# fangzhen: the two everyday commands are `make run` and `make test`.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
ARGS ?=

.PHONY: all deps build run test bench kill-loop sanitize format clean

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

# The game killed with SIGKILL 1,000 times in the middle of matches, each restart continuing the
# match (make test runs a short loop of 40 kills).
KILLS ?= 1000
LANES ?= 4
kill-loop: build
	bash scripts/with-display bash tests/window/killloop.sh $(BUILD)/fangzhen $(BUILD)/kill-loop $(KILLS) $(LANES)

sanitize: deps
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DFANGZHEN_SANITIZE=ON -DFANGZHEN_BUILD_BENCH=OFF
	cmake --build build-sanitize -j $(JOBS)
	bash scripts/run-tests build-sanitize

format:
	find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD) build-sanitize
