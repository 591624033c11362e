# A few commands do all the set-up on a fresh Debian machine:
#   make run    installs what is missing, builds the game and its data, starts it
#   make test   the same set-up, then the whole test suite through CTest
#   make fuzz   the fuzz targets (clang, libFuzzer), each run for FUZZ_TIME seconds
#   make web    the game for a web browser in WEB_BUILD/site (emscripten); make test-web tests it in chromium
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

FUZZ_BUILD ?= build-fuzz
FUZZ_TIME ?= 60
FUZZ_CORPUS ?=

WEB_BUILD ?= build-web

.PHONY: all deps configure build run test test-sanitize bench fuzz web test-web clean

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

# Every fuzz target for FUZZ_TIME seconds, built with clang and libFuzzer;
# the normal build's data seeds the corpora, kept in FUZZ_CORPUS when given
# (default: inside FUZZ_BUILD) so that a campaign can go on later.
fuzz: build
	./tools/install-deps.sh fuzz
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DGRUMOK_FUZZ=ON \
	  -DGRUMOK_TESTS=OFF -DGRUMOK_BENCH=OFF -DGRUMOK_DATA=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	./tools/fuzz.sh $(FUZZ_BUILD) $(BUILD) $(FUZZ_TIME) $(FUZZ_CORPUS)

# The browser build takes its data from the native build's archives.
web: configure
	./tools/install-deps.sh web
	./tools/web/build.sh $(BUILD) $(WEB_BUILD)

test-web: web
	./tools/web/test.sh $(BUILD) $(WEB_BUILD)

clean:
	rm -rf build build-sanitize build-fuzz build-web
