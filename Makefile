# make run   - install what is missing, build, start the program
# make test  - install what is missing, build with AddressSanitizer and UBSan, run every test;
#              then build the threading tests with ThreadSanitizer and run them
# make bench - build optimised and run the benchmarks
.PHONY: run test bench deps build

JOBS ?= $(shell nproc)

deps:
	@scripts/install-deps

build: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS)

# The preview's web engine refuses to start its sandbox for root; a root user (a fresh machine,
# a container) runs the program with the sandbox off, everyone else with it on.
run: build
	@if [ "$$(id -u)" -eq 0 ] && [ -z "$$QTWEBENGINE_CHROMIUM_FLAGS" ]; then \
	  QTWEBENGINE_CHROMIUM_FLAGS=--no-sandbox ./build/dev/bin/Talentra; \
	else \
	  ./build/dev/bin/Talentra; \
	fi

test: deps
	cmake --preset ci
	cmake --build --preset ci -j $(JOBS)
	ctest --preset ci -j $(JOBS)
	cmake --preset tsan
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan -j $(JOBS)

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/*_bench; do [ -x "$$b" ] && "$$b" || exit 1; done
