# The two set-up commands are `make run` and `make test`; both install what is missing first.
JOBS ?= 8
GEN  := -G Ninja
NATIVE := build
WASM   := build/wasm
ASAN   := build/asan
RELEASE := build/release
EXCHANGE_PORT ?= 8790
CONTROL_PORT  ?= 8791

.PHONY: all bootstrap build wasm web web-e2e native asan test test-host test-web-builds run bench release release-e2e clean

all: build

bootstrap:
	@scripts/bootstrap

build: bootstrap wasm web native

wasm: bootstrap
	@if [ -f signer/CMakeLists.txt ]; then \
	  cmake -S . -B $(WASM) $(GEN) -DQUORLIN_WASM=ON -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/wasm32-wasi.cmake >/dev/null && \
	  cmake --build $(WASM) -j $(JOBS); fi

# The front end built against the local exchange (make run, the host's embedded table).
web: wasm
	@scripts/build-web devnet dist

# The same front end for the browser tests, pointed at the test exchange's port.
web-e2e: wasm
	@scripts/build-web e2e dist-e2e

native: bootstrap
	@cmake -S . -B $(NATIVE) $(GEN) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(NATIVE) -j $(JOBS)

asan: bootstrap
	@cmake -S . -B $(ASAN) $(GEN) -DCMAKE_BUILD_TYPE=Debug -DQUORLIN_SANITIZE=ON -DQUORLIN_WEB_DIST=$(CURDIR)/shell/tests/fixture >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)

# What the tests need, built side by side where the builds share nothing: the sanitizer build
# embeds a fixture and starts at once; the host embeds web/dist, so it follows that build; the
# front-end builds share web/ and go one after another.
test: bootstrap
	@$(MAKE) --no-print-directory -j 3 asan test-host test-web-builds
	@scripts/test-all

test-host: web
	@$(MAKE) --no-print-directory native

test-web-builds: web
	@$(MAKE) --no-print-directory web-e2e
	@$(MAKE) --no-print-directory release-e2e

run: build
	@scripts/run $(EXCHANGE_PORT) $(CONTROL_PORT)

bench: build
	@scripts/bench

# A release: the signer module, the front end with production settings (web/.env.production.local
# or VITE_ variables; a missing one stops the build) and the host that embeds it, in a tree of its
# own with no tests, benchmarks or devnet: build/release/shell/quorlin.
release: bootstrap
	@cmake -S . -B $(WASM) $(GEN) -DQUORLIN_WASM=ON -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/wasm32-wasi.cmake >/dev/null
	@cmake --build $(WASM) -j $(JOBS) --target signer
	@scripts/build-web production dist-release
	@cmake -S . -B $(RELEASE) $(GEN) -DCMAKE_BUILD_TYPE=Release -DQUORLIN_RELEASE=ON -DQUORLIN_WEB_DIST=$(CURDIR)/web/dist-release >/dev/null
	@cmake --build $(RELEASE) -j $(JOBS) --target quorlin

# The release built with an exchange origin nothing answers and a loopback stand-in for the
# internet that the connectivity probe asks, for its browser suite (e2e/release-no-exchange.e2e.ts).
release-e2e:
	@VITE_EXCHANGE_ORIGIN=https://127.0.0.1:9 VITE_STREAM_URL=wss://127.0.0.1:9/stream \
	  VITE_CONNECTIVITY_PROBE_URLS=http://127.0.0.1:8443/ $(MAKE) --no-print-directory release

clean:
	rm -rf build web/dist web/dist-e2e web/dist-release
