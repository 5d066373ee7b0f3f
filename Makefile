# make run   - install what is missing, build, start the program with the shipped templates
# make test  - the same set-up, then every test
# make bench - the same set-up, then the benchmarks

BUILD      := build
PACKAGES   := $(shell sed -e 's/\#.*//' deps/debian-packages.txt)
SUDO       := $(if $(filter 0,$(shell id -u)),,sudo)
CMAKE_GEN  := $(BUILD)/build.ninja

.PHONY: run test bench deps build clean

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

$(CMAKE_GEN): CMakeLists.txt | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: deps $(CMAKE_GEN)
	cmake --build $(BUILD)

run: build
	$(BUILD)/bin/qova-tool

test: build
	cd $(BUILD) && ctest --output-on-failure

bench: build
	cmake --build $(BUILD) --target benchmarks
	$(BUILD)/bin/qova-bench

clean:
	rm -rf $(BUILD)
