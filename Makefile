# Two commands do all the set-up on a fresh Debian machine:
#   make run    installs what is missing, builds the game and its data, starts it
#   make test   the same set-up, then the whole test suite through CTest
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test test-sanitize bench clean

all: build

deps:
	./tools/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD) && ./grumok $(ARGS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The same suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	$(MAKE) test BUILD=build-sanitize CMAKE_FLAGS="-DGRUMOK_SANITIZE=ON -DGRUMOK_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug"

bench: build
	for b in $(BUILD)/bench_*; do echo "== $$b"; (cd $(BUILD) && ./$$(basename $$b)); done

clean:
	rm -rf build build-sanitize
