# The two entry points: `make run` plays the game headless, `make test` runs every test.
PRESET ?= default
FRAMES ?= 600
RUN_ARGS ?=

.PHONY: deps configure build run test bench format clean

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

format:
	find engine game app tests bench -name '*.cpp' -o -name '*.hpp' | xargs clang-format -i

clean:
	rm -rf build
