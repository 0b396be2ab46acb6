BUILD ?= build
JOBS  ?= $(shell nproc)
# CI turns warnings into errors.
WERROR ?= OFF

.PHONY: deps build test run demo screenshots bench clean install package

deps:
	scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DARFOLYAM_WERROR=$(WERROR)
	cmake --build $(BUILD) -j$(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

# The wizard on the demo database: rates from the live services, or (demo)
# from the bundled sample services on this computer.
run: build
	scripts/run-wizard $(BUILD)

demo: build
	scripts/run-wizard $(BUILD) --demo

# A PNG of every page of an interactive run of each bank, a history and a
# failed run, drawn off screen against the fake banks.
screenshots: build
	rm -rf $(BUILD)/screenshots
	FIREBIRD_LOCK=$(abspath $(BUILD))/firebird-lock QT_QPA_PLATFORM=offscreen \
	  $(BUILD)/tests/wizard/wizard-screenshots $(BUILD)/screenshots

# The benchmarks; the import's figures through the network start a private
# Firebird server in $(BUILD)/bench-firebird-server and stop it afterwards.
bench: build
	cmake --build $(BUILD) --target bench

clean:
	rm -rf $(BUILD)

# The programs, the runner's manual page, the demo database's script and the
# examples under $(PREFIX), staged below $(DESTDIR) when it is set.
PREFIX  ?= /usr/local
DESTDIR ?=
install: build
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of the same files under /usr: $(BUILD)/arfolyam_<version>_<arch>.deb
package: build
	cmake --build $(BUILD) --target package

# libFuzzer with AddressSanitizer and UBSan (clang) in a build folder of its
# own: each target runs FUZZ_SECONDS on a copy of its seeds in fuzz/corpus/.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=

.PHONY: fuzz
fuzz:
	scripts/install-fuzz-deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DARFOLYAM_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzzers
	fuzz/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The whole suite, server tests included, built with AddressSanitizer and
# UBSan (g++) in a build folder of its own; any sanitizer report fails it
# (tests/sanitizers/run-tests).
ASAN_BUILD ?= build-asan

.PHONY: test-asan
test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DARFOLYAM_SANITIZE=ON -DARFOLYAM_WERROR=$(WERROR)
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	tests/sanitizers/run-tests $(ASAN_BUILD) -j$(JOBS)
