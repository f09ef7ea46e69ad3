# `make` lists the targets. The two entry points: `make run` builds the game alone and plays a
# level by the bot (in a window when a display is present), `make test` builds everything and
# runs every test.
PRESET ?= default
AUTOPLAY ?= 1
FRAMES ?=
RUN_ARGS ?=
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 3

.DEFAULT_GOAL := help
.PHONY: help deps configure build run test bench fuzz format clean

help:
	@echo "make run     build the game alone and play AUTOPLAY levels (default 1) by the bot, in a window"
	@echo "             when a display is present (AUTOPLAY=0 there: play it yourself until it is closed);"
	@echo "             FRAMES=N runs N frames without the bot instead; RUN_ARGS=\"...\" adds game options"
	@echo "             (build/$(PRESET)/app/game_app --help lists them)"
	@echo "make test    build everything and run every test through ctest"
	@echo "make build   build everything: the game, the tests and the benchmarks"
	@echo "make bench   build everything and run the benchmarks"
	@echo "make fuzz    build the fuzz preset and run every fuzz target FUZZ_SECONDS (default 60) each"
	@echo "make deps    install the missing Debian packages"
	@echo "make format  clang-format every source"
	@echo "make clean   remove build/"
	@echo "PRESET=default|debug|dev|asan picks the build (default: default)"

deps:
	bash scripts/install-deps

configure: deps
	cmake --preset $(PRESET)

build: configure
	cmake --build --preset $(PRESET)

run: configure
	cmake --build --preset $(PRESET) --target game_app
	./build/$(PRESET)/app/game_app $(if $(FRAMES),--frames $(FRAMES),--autoplay $(AUTOPLAY)) $(RUN_ARGS)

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
