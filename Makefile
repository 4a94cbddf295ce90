# The README's entry points. Each installs what is missing first.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
TSAN_DIR ?= build-tsan
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= $(JOBS)
REPEAT ?= 50
FILTER ?= .
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX ?= /usr/local
# The tests run with the main-thread checks kept in the optimised build; the program
# the user runs or installs is built without them.
MAIN_THREAD_CHECKS = OFF
test test-repeat: MAIN_THREAD_CHECKS = ON
# Full debug information for the program a developer runs; line tables only for the test
# build, whose backtraces still name file and line, and which builds in two thirds of the time.
DEBUG_INFO = -g
test test-repeat: DEBUG_INFO = -g1

.PHONY: deps configure check-includes build run install test test-repeat bench sanitize tsan fuzz format clean

deps:
	bash scripts/install-deps

# The graph of the targets and their links is drawn with it, for check-includes.
configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 $(DEBUG_INFO) -DNDEBUG" \
	  -DKESTROVANE_MAIN_THREAD_CHECKS=$(MAIN_THREAD_CHECKS) $(CMAKE_FLAGS) \
	  --graphviz=$(BUILD_DIR)/kestrovane-targets.dot

# Every include of a module's header against the targets' links: seconds, after configure.
check-includes: configure
	python3 scripts/check-module-includes $(BUILD_DIR)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the program and what it links: no tests, no benchmarks.
run: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target kestrovane
	./$(BUILD_DIR)/Sources/KestrovaneComposition/kestrovane

# The stripped program, its icon and its desktop entry, which registers the kestrovane:// links.
install: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target kestrovane
	cmake --install $(BUILD_DIR) --prefix $(PREFIX) --strip
	-update-desktop-database $(PREFIX)/share/applications

# Without a display the tests run on an X server of their own, so those that need X run
# rather than skip. It must not reset when one test's last connection closes, or the next
# test's connection fails.
TEST_X_SERVER = $(if $(DISPLAY),,xvfb-run -a -s "-screen 0 1280x1024x24 -noreset")

# The layers hold before the build starts; the QML modules pass qmllint before the tests run.
test: check-includes build
	cmake --build $(BUILD_DIR) -j $(JOBS) --target all_qmllint
	$(TEST_X_SERVER) ctest --test-dir $(BUILD_DIR) --output-on-failure --timeout 300 -j $(JOBS)

# The tests FILTER names, each REPEAT times in a row, built as make test builds them; the
# summary names each test that failed and how often.
test-repeat: build
	$(TEST_X_SERVER) python3 scripts/test-repeat $(BUILD_DIR) --repeat $(REPEAT) --filter '$(FILTER)' --jobs $(JOBS)

bench: configure
	cmake --build $(BUILD_DIR) -j $(JOBS) --target benchmarks
	@for program in $(BUILD_DIR)/Benchmarks/*Benchmark*; do \
	  if [ -x "$$program" ] && [ -f "$$program" ]; then "$$program" || exit 1; fi; \
	done

sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKESTROVANE_SANITIZE=ON -DKESTROVANE_BUILD_BENCHMARKS=OFF
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	ASAN_OPTIONS=fast_unwind_on_malloc=0 LSAN_OPTIONS=fast_unwind_on_malloc=0:suppressions=$(CURDIR)/Tests/Support/lsan.supp ctest --test-dir $(SANITIZE_DIR) --output-on-failure --timeout 300 -j $(JOBS)

# Qt, GLib and libdbus are not built with ThreadSanitizer, so it cannot see their
# locking: it checks only the memory accesses of our code, where it still sees
# Qt's hand-over of posted tasks between threads.
tsan: deps
	cmake -S . -B $(TSAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKESTROVANE_THREAD_SANITIZER=ON -DKESTROVANE_BUILD_BENCHMARKS=OFF
	cmake --build $(TSAN_DIR) -j $(JOBS)
	TSAN_OPTIONS="ignore_noninstrumented_modules=1 suppressions=$(CURDIR)/Tests/Support/tsan.supp" \
	  ctest --test-dir $(TSAN_DIR) --output-on-failure --timeout 300 -j $(JOBS)

# Each libFuzzer program runs for FUZZ_SECONDS, FUZZ_JOBS at a time, from its seeds and
# kept inputs in Tests/Fixtures/fuzz/<target>/; what it finds lands in $(FUZZ_DIR)/findings.
fuzz:
	bash scripts/install-deps --fuzz
	cmake -S Tests/Fuzz -B $(FUZZ_DIR) -G Ninja -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	FUZZ_SECONDS=$(FUZZ_SECONDS) xargs -P $(FUZZ_JOBS) -I{} bash scripts/run-fuzzer $(FUZZ_DIR) {} \
	  < $(FUZZ_DIR)/fuzz-targets.txt

format:
	git ls-files '*.cpp' '*.hpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(TSAN_DIR) $(FUZZ_DIR)
