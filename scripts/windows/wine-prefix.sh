# Sourced by wine-test.sh and wine-desktop.sh, with WINEPREFIX set: the environment of the Wine
# programs they start, and the prefix itself, made once, whichever script comes first.
# (no menu entries, icons or file types of Wine's written into the user's home)
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

windows_path() { local p; p="$(realpath -m "$1")"; printf 'Z:%s' "${p//\//\\}"; }

make_prefix() {
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
      if ! wineboot -i >"$WINEPREFIX.wineboot.log" 2>&1 || ! wineserver -w || [ ! -f "$WINEPREFIX/system.reg" ]; then
        cat "$WINEPREFIX.wineboot.log" >&2
        echo "$(basename "$0"): wineboot could not make the Wine prefix $WINEPREFIX (its output above)" >&2
        exit 1
      fi
    fi
  ) 9>"$WINEPREFIX.lock"
}
