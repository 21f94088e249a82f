# The two commands of the README: `make run` and `make test`.
BUILD    ?= build
JOBS     ?= 2
CMAKE_FLAGS ?=

# What `make run` needs without a display: a VNC server, a small window manager, and xprop to see
# that the window manager has taken the screen. The tests run that path too.
RUN_PACKAGES := tigervnc-standalone-server openbox x11-utils

# Every Debian package that the build, the tests and the program need, in one place.
PACKAGES := cmake make ninja-build g++ pkg-config \
            qt6-base-dev qt6-qpa-plugins libgl-dev \
            libgtest-dev libgmock-dev libbenchmark-dev \
            clang libclang-rt-14-dev clang-format \
            qt6-charts-dev libqt6opengl6-dev qt6-translations-l10n \
            qt6-tools-dev qt6-l10n-tools \
            fonts-ipafont-gothic libicu-dev \
            xvfb qt6ct $(RUN_PACKAGES) \
            fp-utils dpkg-dev file desktop-file-utils lintian appstream

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# The fuzz targets (fuzz/), each run for FUZZ_SECONDS; findings land in $(FUZZ_BUILD)/findings.
FUZZ_BUILD   ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := settings usage_days special_days routes route_search_text ic_history
SANITIZE_BUILD ?= build-sanitize

.PHONY: deps configure build test test-sanitize bench fuzz run package format clean windows test-windows

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing missing Debian packages:$$missing"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

# Ninja for a new build folder: it keeps both cores busy across the targets; a folder made
# earlier keeps the generator it was made with.
GENERATOR = $$([ -f $(1)/CMakeCache.txt ] || echo -G Ninja)

configure: deps
	cmake -S . -B $(BUILD) $(call GENERATOR,$(BUILD)) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

# Every test, then every test once more under the sanitizers (about four minutes each on two cores).
test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)
	$(MAKE) --no-print-directory test-sanitize

# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer, in a build
# directory of its own.
test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) $(call GENERATOR,$(SANITIZE_BUILD)) -DVELMO_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_BUILD) -j$(JOBS)
	cd $(SANITIZE_BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

# Velmo for Windows, cross-compiled with mingw-w64 against Qt built from Debian's own sources
# (cached in ~/.cache/velmo-windows/, so only the first run is long): the portable zip and the
# installer in build-windows/. Not part of `make test`.
WINDOWS_BUILD ?= build-windows
windows:
	WINDOWS_BUILD=$(WINDOWS_BUILD) JOBS=$(JOBS) packaging/windows/build.sh package

# The test suite built for Windows and run under Wine, headless; the skipped tests are listed at
# the end.
test-windows:
	WINDOWS_BUILD=$(WINDOWS_BUILD) JOBS=$(JOBS) packaging/windows/build.sh test

# Benchmarks of speed on large data (bench/README.md); not part of `make test`.
bench: configure
	cmake --build $(BUILD) -j$(JOBS) --target velmo_bench
	$(BUILD)/bin/velmo_bench $(BENCH_FLAGS)

fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DVELMO_SANITIZE=ON -DVELMO_FUZZ=ON $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j$(JOBS) --target fuzz_targets
	$(FUZZ_BUILD)/bin/make_seeds $(FUZZ_BUILD)/seeds
	mkdir -p $(FUZZ_BUILD)/findings
	set -e; for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t; \
	  fixtures=tests/fixtures/bad-files/$$t; [ -d $$fixtures ] || fixtures=; \
	  $(FUZZ_BUILD)/bin/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=2048 \
	    -print_final_stats=1 -artifact_prefix=$(FUZZ_BUILD)/findings/$$t- \
	    $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/seeds/$$t $$fixtures; \
	done

# Velmo keeps its files beside its executable: it runs from run/, which rebuilds and `make clean`
# leave alone. Only the program and its help are built, none of the tests. Qt wants a private
# runtime folder: without one of the session's, run/.runtime stands in, the same for every
# `make run` here (the single-instance lock lives in the data folder). With no
# display it is served by a VNC server that only this machine can reach, with a small window
# manager (Openbox) so that the dialogs have frames and can be moved.
RUN_DIR ?= run
# How long Openbox may take to start before `make run` gives up.
RUN_WM_SECONDS ?= 10

run: configure
	cmake --build $(BUILD) -j$(JOBS) --target velmo_run
	@mkdir -p $(RUN_DIR)
	@cp --remove-destination $(BUILD)/bin/velmo $(RUN_DIR)/velmo
	@if [ -f $(BUILD)/bin/velmo.chm ]; then cp --remove-destination $(BUILD)/bin/velmo.chm $(RUN_DIR)/; fi
	@rm -rf $(RUN_DIR)/html && cp -r $(BUILD)/bin/html $(RUN_DIR)/html
	@if [ -z "$$XDG_RUNTIME_DIR" ]; then \
	  mkdir -p $(RUN_DIR)/.runtime && chmod 700 $(RUN_DIR)/.runtime; \
	  export XDG_RUNTIME_DIR="$(CURDIR)/$(RUN_DIR)/.runtime"; \
	fi; \
	if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then exec ./$(RUN_DIR)/velmo; fi; \
	echo "No display: neither DISPLAY nor WAYLAND_DISPLAY is set. Velmo will be served through VNC on localhost."; \
	$(MAKE) --no-print-directory deps PACKAGES="$(RUN_PACKAGES)" || exit 1; \
	rm -f $(RUN_DIR)/.display; \
	Xvnc -displayfd 5 -localhost -SecurityTypes None -geometry 1024x768 -depth 24 -desktop Velmo \
	     5>$(RUN_DIR)/.display >$(RUN_DIR)/xvnc.log 2>&1 & xvnc=$$!; \
	wm=; trap 'kill $$wm $$xvnc 2>/dev/null' EXIT INT TERM; \
	for i in $$(seq 100); do [ -s $(RUN_DIR)/.display ] && break; sleep 0.1; done; \
	display=$$(cat $(RUN_DIR)/.display 2>/dev/null); \
	if [ -z "$$display" ]; then echo "The VNC server did not start; see $(RUN_DIR)/xvnc.log." >&2; exit 1; fi; \
	export DISPLAY=:$$display; \
	openbox >$(RUN_DIR)/openbox.log 2>&1 & wm=$$!; \
	for i in $$(seq $$(($(RUN_WM_SECONDS) * 10))); do \
	  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; \
	  kill -0 $$wm 2>/dev/null || break; sleep 0.1; \
	done; \
	if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then \
	  echo "The window manager (Openbox) did not take the screen within $(RUN_WM_SECONDS) seconds;" \
	       "see $(RUN_DIR)/openbox.log." >&2; exit 1; \
	fi; \
	echo "Velmo is at vnc://127.0.0.1:$$((5900 + display)) (display :$$display); open it with a VNC viewer"; \
	echo "on this machine (from elsewhere: ssh -L $$((5900 + display)):127.0.0.1:$$((5900 + display)) this-host)."; \
	echo "Choose 操作 > 終了 in Velmo, or press Ctrl+C here, to end."; \
	./$(RUN_DIR)/velmo

# The Debian package build/velmo_<version>_<arch>.deb.
package: build
	cmake --build $(BUILD) --target package

# Rewrites every source file in the style of .clang-format (make test checks it).
format: deps
	find src tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i --style=file

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
