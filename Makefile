# The two everyday commands: `make run` starts the show, `make test` runs every test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
# More ctest arguments for make test, such as -LE slow.
CTEST_ARGS ?=

.PHONY: all build run test bench pictures clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/show && ./winshow

# The test packages first: installed when root, else the apt-get line to run.
test:
	sh tools/test_packages.sh
	$(MAKE) build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) $(CTEST_ARGS)

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target bench_all
	$(BUILD)/bench/run_benchmarks.sh $(BUILD)

# The README's pictures (docs/pictures) drawn again from headless runs of the show.
pictures: build
	cmake --build $(BUILD) --target pictures

clean:
	rm -rf $(BUILD)
