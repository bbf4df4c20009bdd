# Debian packages of the build (sourced by avvia.sh and verifica.sh).
PACCHETTI_COSTRUZIONE=(build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev fonts-liberation2)
PACCHETTI_PROVE=(googletest libgtest-dev libreoffice-writer-nogui xvfb xauth xdotool imagemagick)
PACCHETTI_SCHERMO_VIRTUALE=(xvfb xauth)
