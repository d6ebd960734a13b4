# The two set-up commands are `make run` and `make test`; both install what is missing first.
JOBS ?= 8
GEN  := -G Ninja
NATIVE := build
WASM   := build/wasm
ASAN   := build/asan
EXCHANGE_PORT ?= 8790
CONTROL_PORT  ?= 8791

.PHONY: all bootstrap build wasm web web-e2e native asan test run bench release clean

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

test: bootstrap wasm web web-e2e native asan
	@scripts/test-all

run: build
	@scripts/run $(EXCHANGE_PORT) $(CONTROL_PORT)

bench: build
	@scripts/bench

# Front end with production settings, embedded into the host.
release: bootstrap wasm
	@scripts/build-web production dist
	@cmake -S . -B $(NATIVE) $(GEN) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(NATIVE) -j $(JOBS)

clean:
	rm -rf build web/dist web/dist-e2e
