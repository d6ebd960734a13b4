#!/bin/sh
# Runs a command in a private D-Bus session whose Secret Service is a
# gnome-keyring with a fresh, unlocked login keyring in a throw-away home,
# as on a desktop. Fails when the keyring does not start; the keyring ends
# with the command.
set -eu
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT INT TERM
HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache"
export HOME XDG_DATA_HOME XDG_CONFIG_HOME XDG_CACHE_HOME
status=0
dbus-run-session -- sh -c '
  printf pass | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
  keyring=$!
  trap "kill $keyring 2>/dev/null" EXIT
  for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
      string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true" && ready=1 && break
    kill -0 "$keyring" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "${ready:-}" ] || { echo "withKeyring: gnome-keyring-daemon did not start" >&2; exit 1; }
  "$@"' sh "$@" || status=$?
exit "$status"
