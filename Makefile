# make run   - install what is missing, build the program, start it with the shipped templates
# make test  - the same set-up, then build everything and run every test
# make bench - the same set-up, then the benchmarks
# make sanitize - every test again, built with AddressSanitizer and UndefinedBehaviorSanitizer
# make fuzz  - the fuzz targets (clang, libFuzzer), each for a bounded number of executions and time
# make package - the program in Release as one Debian package, build/qova-tool_<version>_<arch>.deb

PACKAGES   := $(shell sed -e 's/\#.*//' deps/debian-packages.txt)
SUDO       := $(if $(filter 0,$(shell id -u)),,sudo)

# The program alone, as a user builds it; and the test build, warnings as errors.
RUN_BUILD  := build/run
TEST_BUILD := build/test
ASAN_BUILD := build/asan
FUZZ_BUILD := build/fuzz
# Each test runs in a process of its own with private folders and its own X display, so
# tests run side by side, one per core.
CTEST      := ctest --output-on-failure --parallel $(shell nproc)

.PHONY: run test bench sanitize fuzz deps build clean package

deps:
	@missing=$$(dpkg-query -W -f='$${Package} $${Status}\n' $(PACKAGES) 2>/dev/null \
	    | awk '$$NF == "installed" { print $$1 }' | sort > /tmp/qova-installed.$$$$; \
	    for p in $(PACKAGES); do grep -qx "$$p" /tmp/qova-installed.$$$$ || echo $$p; done; \
	    rm -f /tmp/qova-installed.$$$$); \
	if [ -n "$$missing" ]; then \
	    echo "Installing: $$missing"; \
	    $(SUDO) apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

$(RUN_BUILD)/build.ninja: CMakeLists.txt | deps
	cmake -S . -B $(RUN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQOVA_BUILD_TESTS=OFF

$(TEST_BUILD)/build.ninja: CMakeLists.txt | deps
	cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQOVA_WARNINGS_AS_ERRORS=ON

$(ASAN_BUILD)/build.ninja: CMakeLists.txt | deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQOVA_SANITIZE=ON

$(FUZZ_BUILD)/build.ninja: CMakeLists.txt | deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=clang++ \
	    -DQOVA_FUZZ=ON -DQOVA_BUILD_TESTS=OFF -DQOVA_WARNINGS_AS_ERRORS=ON

build: deps $(RUN_BUILD)/build.ninja
	cmake --build $(RUN_BUILD)

run: build
	$(RUN_BUILD)/bin/qova-tool

test: deps $(TEST_BUILD)/build.ninja
	cmake --build $(TEST_BUILD)
	cd $(TEST_BUILD) && $(CTEST)

bench: deps $(TEST_BUILD)/build.ninja
	cmake --build $(TEST_BUILD) --target benchmarks
	$(TEST_BUILD)/bin/qova-bench

sanitize: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD)
	cd $(ASAN_BUILD) && $(CTEST)

fuzz: deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) --target fuzz-run

package: build
	rm -f build/qova-tool_*.deb
	cd $(RUN_BUILD) && cpack -D CPACK_OUTPUT_FILE_PREFIX=$(CURDIR)/build

clean:
	rm -rf build
