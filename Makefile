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

run: build
	./build/dev/bin/Talentra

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
