# make run   - install what is missing, build the program and its folder (no tests), start it
# make test  - install what is missing, build with AddressSanitizer and UBSan, run every test;
#              then build the threading tests with ThreadSanitizer and run them
# make bench - build optimised and run the benchmarks
.PHONY: run test bench deps build

JOBS ?= $(shell nproc)

deps:
	@scripts/install-deps

build: deps
	cmake --preset dev
	cmake --build --preset dev -j $(JOBS) --target talentra_run

# The preview's web engine refuses to start its sandbox for root; a root user (a fresh machine,
# a container) runs the program with the sandbox off, added to any engine flags already set;
# everyone else runs it with the sandbox on.
run: build
	@if [ "$$(id -u)" -eq 0 ]; then \
	  case " $$QTWEBENGINE_CHROMIUM_FLAGS " in \
	    *" --no-sandbox "*) ;; \
	    *) QTWEBENGINE_CHROMIUM_FLAGS="$${QTWEBENGINE_CHROMIUM_FLAGS:+$$QTWEBENGINE_CHROMIUM_FLAGS }--no-sandbox";; \
	  esac; \
	  export QTWEBENGINE_CHROMIUM_FLAGS; \
	fi; \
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
