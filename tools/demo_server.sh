# The sample back-end of ./dev demo: started in the background, pointed at by the app, stopped at
# exit. Sourced by ./dev (and by its test); defines functions only.

# What the demo started, for stop_demo at exit (the trap outlives the caller's locals).
demo_server_pid=""
demo_config=""
demo_root=""

stop_demo() {
  if [ -n "$demo_server_pid" ]; then
    kill "$demo_server_pid" 2>/dev/null || true
    wait "$demo_server_pid" 2>/dev/null || true
  fi
  if [ -n "$demo_config" ]; then rm -rf "$demo_config"; fi
}

# Starts the sample back-end in the background on 8787, the port the bundled settings name, or
# on a free port when another program holds 8787 (a second back-end never shares a port). It
# keeps its realtime tree and accounts in DATA_DIR, so a restart leaves a signed-in student
# signed in. Sets demo_root to the address it listens on.
# Usage: start_demo_server SERVER LOG DATA_DIR
start_demo_server() {
  local server=$1 log=$2 data=$3 port i
  mkdir -p "$(dirname "$log")" "$data"
  for port in 8787 0; do
    # The log exists before the server starts, so that reading it never races the start.
    : >"$log"
    "$server" --port "$port" --data "$data" --live-stream "$(dirname "$server")/demo-live-stream" --media "$(dirname "$server")/demo-media" >>"$log" 2>&1 &
    demo_server_pid=$!
    # Its first line says where it listens, or why it could not.
    for i in $(seq 100); do
      demo_root=$(sed -n 's|^devserver listening on \(http://.*\)$|\1|p' "$log")
      if [ -n "$demo_root" ]; then return 0; fi
      kill -0 "$demo_server_pid" 2>/dev/null || break
      sleep 0.1
    done
    stop_demo
    demo_server_pid=""
    cat "$log" >&2
    if [ "$port" = 8787 ]; then echo "The sample back-end takes a free port instead." >&2; fi
  done
  return 1
}

# Points the app at a back-end on another port: the bundled settings with every address moved,
# as the settings file of a private config folder (the user's own is left alone).
point_app_at() {
  demo_config=$(mktemp -d)
  mkdir -p "$demo_config/brightfen"
  # The time server answers on the back-end's port number, over UDP.
  local hostport=${1#http://}
  hostport=${hostport%/}
  sed -e "s|http://127.0.0.1:8787/|$1|g" -e "s|\"127.0.0.1:8787\"|\"$hostport\"|g" editions/brightfen/settings.json >"$demo_config/brightfen/settings.json"
  export XDG_CONFIG_HOME=$demo_config
}
