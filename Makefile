# The two entry points: `make run` plays the game headless, `make test` runs every test.
PRESET ?= default
FRAMES ?= 600
RUN_ARGS ?=
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 3

.PHONY: deps configure build run test bench fuzz format clean

deps:
	bash scripts/install-deps

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET)

run: build
	./build/$(PRESET)/app/game_app --frames $(FRAMES) $(RUN_ARGS)

test: build
	ctest --preset $(PRESET)

bench: build
	./build/$(PRESET)/bench/game_bench

# Builds the fuzz preset (clang, libFuzzer) and runs every target for FUZZ_SECONDS each,
# FUZZ_JOBS at a time.
fuzz:
	bash scripts/install-deps fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz
	bash scripts/run-fuzz $(FUZZ_SECONDS) $(FUZZ_JOBS)

format:
	find engine game app tests bench fuzz -name '*.cpp' -o -name '*.hpp' | xargs clang-format -i

clean:
	rm -rf build
