# Liveness and stop of a server process that a test run started (sourced by the
# scripts that start such servers).

# Whether the process runs (an ended child not yet waited for does not).
wx_process_alive() {
  local state
  read -r _ _ state _ 2>/dev/null <"/proc/$1/stat" && [ "$state" != Z ]
}

# Stops the process by its id: politely, then after a generous wait for good.
wx_process_stop() {
  local pid="$1"
  kill "$pid" 2>/dev/null || return 0
  for _ in $(seq 1 300); do
    wx_process_alive "$pid" || break
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
