#!/usr/bin/env bash
# start_demo_server under the demo's `set -e`, on a fresh folder: the log is not there before
# the start, and the server is told where to keep its data. A stand-in server says where it
# listens, as the devserver does, and records how it was started.
set -euo pipefail
root=${1:?source folder}
work=$(mktemp -d)
trap 'stop_demo; rm -rf "$work"' EXIT
# shellcheck source=../../tools/demo_server.sh
. "$root/tools/demo_server.sh"

server="$work/bin/brightfen-devserver"
mkdir -p "$work/bin"
cat >"$server" <<SERVER
#!/usr/bin/env bash
echo "\$@" >"$work/arguments"
echo "devserver listening on http://127.0.0.1:4242/"
exec sleep 30
SERVER
chmod +x "$server"

fail() { echo "FAIL: $*" >&2; exit 1; }

# Neither the log's folder nor the data folder exists yet.
start_demo_server "$server" "$work/fresh/build/demo-devserver.log" "$work/fresh/build/demo-data"
[ "$demo_root" = "http://127.0.0.1:4242/" ] || fail "demo_root is '$demo_root'"
grep -q -- "--data $work/fresh/build/demo-data" "$work/arguments" || fail "started as: $(cat "$work/arguments")"
[ -d "$work/fresh/build/demo-data" ] || fail "no data folder"
kill -0 "$demo_server_pid" || fail "the server is not running"
# The app's settings moved to that back-end: its API and its time server, on the same port.
(cd "$root" && point_app_at "$demo_root" && cp "$XDG_CONFIG_HOME/brightfen/settings.json" "$work/settings.json" && rm -rf "$XDG_CONFIG_HOME")
grep -q '"apiBaseUrl": "http://127.0.0.1:4242/api/"' "$work/settings.json" || fail "API base not moved"
grep -q '"networkTimeServer": "127.0.0.1:4242"' "$work/settings.json" || fail "time server not moved"
echo "PASS"
