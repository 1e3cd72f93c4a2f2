# The README's commands, each a single command on a fresh Debian 12 machine.
JOBS    ?= $(shell nproc)
GEN     := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
CMAKE_FLAGS ?=
# Under CI: warnings are errors, and debug information is line tables only (faster links).
CI_FLAGS := -DLUMORA_WERROR=$(if $(CI),ON,OFF) -DLUMORA_LINE_TABLES_ONLY=$(if $(CI),ON,OFF)

.PHONY: all setup build test test-asan test-tsan bench demo fuzz goldens format format-check clean \
        api-docs api-docs-check

all: build

setup:
	@bash scripts/setup

# Sanitizers for build/ ("address,undefined"; empty: none). CI builds and tests once with them
# on rather than building the whole tree twice.
SANITIZE ?=

# Configured on every call (cheap), so CI's -Werror holds even in a build folder made without it.
build: setup
	cmake -S . -B build $(GEN) -DCMAKE_BUILD_TYPE=$(if $(SANITIZE),Debug,RelWithDebInfo) \
	  -DLUMORA_SANITIZE=$(SANITIZE) \
	  $(CI_FLAGS) $(CMAKE_FLAGS)
	cmake --build build -j $(JOBS)

test: build
	cd build && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

# The whole suite again with AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: setup
	cmake -S . -B build-asan $(GEN) -DCMAKE_BUILD_TYPE=Debug -DLUMORA_SANITIZE=address,undefined $(CI_FLAGS)
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The tests that use threads (sockets, web requests, file log) with ThreadSanitizer.
TSAN_TESTS ?= net engine_web engine_services engine_assets diagnostics hotupdate
test-tsan: setup
	@tests="$(foreach t,$(TSAN_TESTS),$(if $(wildcard tests/$(t)),$(t)))"; \
	if [ -z "$$tests" ]; then echo "test-tsan: no threaded tests yet"; exit 0; fi; \
	cmake -S . -B build-tsan $(GEN) -DCMAKE_BUILD_TYPE=Debug -DLUMORA_SANITIZE=thread $(CI_FLAGS) && \
	cmake --build build-tsan -j $(JOBS) $$(for t in $$tests; do printf -- '--target test_%s ' $$t; done) && \
	cd build-tsan && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j $(JOBS) -R "^($$(echo $$tests | tr ' ' '|'))$$"

bench: setup
	cmake -S . -B build-bench $(GEN) -DCMAKE_BUILD_TYPE=Release -DLUMORA_BENCH=ON
	cmake --build build-bench -j $(JOBS)
	bash scripts/bench build-bench

# libFuzzer targets, each run for a short bounded time. Only the fuzz targets (and the layers
# they link) are built, at -O1, so CI spends its time fuzzing rather than compiling tests.
FUZZ_SECONDS ?= 30
FUZZ_TARGETS := $(patsubst fuzz/%.cpp,fuzz_%,$(wildcard fuzz/*.cpp))
# clang 14 cannot emit -fsanitize=function checks together with fuzzer coverage in some files
# ("Cannot represent a difference across sections"), so that one check is left out.
FUZZ_FLAGS := -O1 -fno-omit-frame-pointer -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
fuzz: setup
	@if [ -z "$(FUZZ_TARGETS)" ]; then echo "fuzz: no targets"; exit 0; fi
	CC=clang CXX=clang++ cmake -S . -B build-fuzz $(GEN) -DCMAKE_BUILD_TYPE=Debug -DLUMORA_FUZZ=ON \
	  -DLUMORA_LINE_TABLES_ONLY=$(if $(CI),ON,OFF) \
	  -DCMAKE_CXX_FLAGS="$(FUZZ_FLAGS)" -DCMAKE_C_FLAGS="$(FUZZ_FLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
	cmake --build build-fuzz -j $(JOBS) --target $(FUZZ_TARGETS)
	bash scripts/fuzz build-fuzz $(FUZZ_SECONDS)

# The Lua API reference in docs/lua-api, written from the built shell's registry.
API_DOCS := api.md lumora.lua
api-docs: build
	./build/bin/lumora lua --api-docs docs/lua-api

# Fails, naming each file and showing the start of the difference, when the committed reference
# is not what the built shell writes.
api-docs-check: build
	@tmp=$$(mktemp -d); trap 'rm -rf "$$tmp"' EXIT; \
	./build/bin/lumora lua --api-docs "$$tmp" >/dev/null || exit 1; \
	status=0; for f in $(API_DOCS); do \
	  if ! cmp -s "docs/lua-api/$$f" "$$tmp/$$f"; then \
	    diff -u --label "docs/lua-api/$$f" --label "lumora lua --api-docs: $$f" \
	      "docs/lua-api/$$f" "$$tmp/$$f" | head -40; \
	    echo "api-docs-check: docs/lua-api/$$f differs from what 'lumora lua --api-docs' writes (make api-docs)" >&2; \
	    status=1; \
	  fi; \
	done; exit $$status

demo: build
	./build/bin/lumora demo

# Rewrites the golden pictures of the renderer's tests; look at them before committing.
goldens: build
	cd build && LUMORA_UPDATE_GOLDENS=1 ./tests/test_engine_render
	cd build && LUMORA_UPDATE_GOLDENS=1 ./tests/test_widgets --gtest_filter='EffectPicture.*'

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

# Fails, naming the files, when any tracked source differs from what clang-format would write.
format-check: setup
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

clean:
	rm -rf build build-asan build-tsan build-bench build-fuzz
