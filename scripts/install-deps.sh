#!/usr/bin/env bash
# Installs the Debian packages the player needs to build, run and test.
# Only missing packages are installed; works as root or through sudo.
set -euo pipefail

PACKAGES=(
  # build
  build-essential cmake pkg-config ninja-build python3
  # toolkit
  qt6-base-dev qt6-base-dev-tools libgl-dev libxcb1-dev
  # media engine and its plug-ins
  libgstreamer1.0-dev libgstreamer-plugins-base1.0-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-plugins-bad
  gstreamer1.0-plugins-ugly gstreamer1.0-libav gstreamer1.0-alsa gstreamer1.0-x
  gstreamer1.0-tools timgm6mb-soundfont
  # the player's own stream on the desktop's sound server (PulseAudio, PipeWire)
  gstreamer1.0-pulseaudio
  # tags of every format
  libtag1-dev
  # the nearest ASCII letters for the skins' bitmap fonts
  libicu-dev
  # album-folder covers in WebP
  qt6-image-formats-plugins
  # an alarm raises a muted desktop through the sound server; setcap for the
  # TONVIK_WAKE_ALARM install option
  libpulse-dev libcap2-bin
  # classic .wsz skins (zip archives)
  libzip-dev
  # fixed fonts for skin labels
  fonts-liberation fonts-dejavu
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libxcb-damage0-dev
  xvfb xauth xdotool imagemagick x11-utils lame sox
  vorbis-tools flac opus-tools ffmpeg
  dbus-daemon playerctl libglib2.0-bin
  gstreamer1.0-plugins-base-apps # gst-play-1.0, the benchmarks' reference player
  pulseaudio pulseaudio-utils
  openbox wmctrl # a window manager for the real-window checks, and closing a window through it
  weston qt6-wayland # the Wayland session check: a headless compositor and Qt's client for it
  # the Debian package: dpkg-shlibdeps, and the checks of its metainfo, desktop entry and contents
  dpkg-dev appstream desktop-file-utils lintian
  # fuzzing
  clang libclang-rt-14-dev
  # make format-check, make tidy
  clang-format clang-tidy
)

# Offered, not required: the player runs and builds without them.
RECOMMENDED=(
  # the desktop's mixer that command 29 opens
  pavucontrol
)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

missing=()
for p in "${PACKAGES[@]}"; do
  installed "$p" || missing+=("$p")
done
wanted=()
for p in "${RECOMMENDED[@]}"; do
  installed "$p" || wanted+=("$p")
done

if [ ${#missing[@]} -eq 0 ] && [ ${#wanted[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]} ${wanted[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ ${#wanted[@]} -gt 0 ]; then
  $SUDO apt-get install -y -qq --no-install-recommends "${wanted[@]}" \
    || echo "Not installed (recommended only): ${wanted[*]}"
fi
