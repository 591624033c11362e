# A few commands do all the set-up on a fresh Debian machine:
#   make run    installs what is missing, builds the game and its data, starts it
#   make test   the same set-up, then the whole test suite through CTest
#   make fuzz   the fuzz targets (clang, libFuzzer), each run for FUZZ_TIME seconds
#   make cross ARCH=arm64|armhf       the game, tools and tests for a handheld
#                                     (NEON=1: armhf built for NEON, in its own folder)
#   make test-cross ARCH=arm64|armhf  that suite run under qemu-user
#   make test-cross-replays ARCH=...  only the shipped replays, under qemu-user
#   make deb    a Debian package of the game installed under /usr, in DEB_BUILD
#   make web    the game for a web browser in WEB_BUILD/site (emscripten); make test-web tests it in chromium
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

ARCH ?= arm64
NEON ?=
CROSS_BUILD ?= build-$(ARCH)$(if $(NEON),-neon)
CROSS_SYSROOT ?= build-$(ARCH)-sysroot
CROSS_FLAGS = $(if $(NEON),-DGRUMOK_NEON=ON)

FUZZ_BUILD ?= build-fuzz
FUZZ_TIME ?= 60
FUZZ_CORPUS ?=

DEB_BUILD ?= build-deb
DEB_CMAKE_FLAGS ?= -DGRUMOK_TESTS=OFF -DGRUMOK_BENCH=OFF

WEB_BUILD ?= build-web

.PHONY: all deps configure build run test test-sanitize bench fuzz deb cross test-cross test-cross-replays web test-web clean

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

# The target's libraries come unpacked into a sysroot, so the host's own
# development packages stay installed.
cross: build
	./tools/install-deps.sh cross $(ARCH)
	./tools/cross-sysroot.sh $(ARCH) $(CROSS_SYSROOT)
	cmake -S . -B $(CROSS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/cross.cmake -DGRUMOK_CROSS_ARCH=$(ARCH) \
	  -DGRUMOK_SYSROOT=$(abspath $(CROSS_SYSROOT)) -DGRUMOK_HOST_BUILD=$(abspath $(BUILD)) \
	  -DGRUMOK_BENCH=OFF $(CROSS_FLAGS) $(CMAKE_FLAGS)
	cmake --build $(CROSS_BUILD) -j $(JOBS)

test-cross: cross
	cd $(CROSS_BUILD) && ctest --output-on-failure -j $(JOBS) $(CTEST_FLAGS)

# Only the game for the target, with the host's data, and every shipped
# replay played under qemu: the short check CI runs.
test-cross-replays: build
	./tools/install-deps.sh cross $(ARCH)
	./tools/cross-sysroot.sh $(ARCH) $(CROSS_SYSROOT)
	cmake -S . -B $(CROSS_BUILD)-replays -DCMAKE_TOOLCHAIN_FILE=cmake/cross.cmake -DGRUMOK_CROSS_ARCH=$(ARCH) \
	  -DGRUMOK_SYSROOT=$(abspath $(CROSS_SYSROOT)) -DGRUMOK_DATA=OFF -DGRUMOK_BENCH=OFF $(CROSS_FLAGS) $(CMAKE_FLAGS)
	cmake --build $(CROSS_BUILD)-replays -j $(JOBS) --target grumok
	ln -sfn $(abspath $(BUILD))/data $(CROSS_BUILD)-replays/data
	cd $(CROSS_BUILD)-replays && ctest --output-on-failure -j $(JOBS) -R '^replay\.'

# The package's own build: the program and its data for the prefix /usr,
# without tests or benchmarks; cpack takes the install from there and
# dpkg-shlibdeps the dependencies from the libraries the program links.
# DEB_BUILD=build DEB_CMAKE_FLAGS= reuses the test build (only the file that
# knows the data folder is compiled again).
deb:
	./tools/install-deps.sh deb
	cmake -S . -B $(DEB_BUILD) -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  $(DEB_CMAKE_FLAGS)
	cmake --build $(DEB_BUILD) -j $(JOBS)
	cd $(DEB_BUILD) && cpack -G DEB

# The browser build takes its data from the native build's archives.
web: configure
	./tools/install-deps.sh web
	./tools/web/build.sh $(BUILD) $(WEB_BUILD)

test-web: web
	./tools/web/test.sh $(BUILD) $(WEB_BUILD)

clean:
	rm -rf build build-sanitize build-fuzz $(DEB_BUILD) build-arm64* build-armhf* $(WEB_BUILD)
