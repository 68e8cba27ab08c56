# Tessavo: make run | make test | make bench
BUILD ?= build
JOBS ?= 2
CMAKE_FLAGS ?=

.PHONY: all deps configure build test bench run fuzz clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

bench: build
	@scripts/run-bench $(BUILD)

# make run [BOOK=path/to/book.qlx]
run: build
	@$(BUILD)/src/app/gui/tessavo $(BOOK)

fuzz: deps
	@scripts/run-fuzz

clean:
	@rm -rf $(BUILD)
