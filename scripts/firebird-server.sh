# Start and stop of a Firebird server on 127.0.0.1 for the tests (sourced).
# Exports WX_FB_SERVER, WX_FB_USER, WX_FB_PASSWORD and WX_FB_SERVER_DIR, a folder
# the server may create databases in.

_wx_fb_started=0
_wx_fb_pidfile=""

_wx_fb_listening() {
  (exec 3<>/dev/tcp/127.0.0.1/3050) 2>/dev/null
}

start_firebird_server() {
  local pwfile=/etc/firebird/3.0/SYSDBA.password
  if [ ! -r "$pwfile" ]; then
    echo "firebird-server: $pwfile is missing; is firebird3.0-server installed?" >&2
    return 1
  fi
  # The file is a shell fragment that sets ISC_USER and ISC_PASSWORD.
  local ISC_USER ISC_PASSWORD
  eval "$(grep -E '^ISC_(USER|PASSWORD)=' "$pwfile")"
  export WX_FB_SERVER=127.0.0.1
  export WX_FB_USER="${ISC_USER:-SYSDBA}"
  export WX_FB_PASSWORD="$ISC_PASSWORD"
  WX_FB_SERVER_DIR="$(mktemp -d /tmp/wx-fbserver.XXXXXX)"
  chmod 777 "$WX_FB_SERVER_DIR"
  export WX_FB_SERVER_DIR

  if _wx_fb_listening; then
    return 0
  fi
  _wx_fb_pidfile="$WX_FB_SERVER_DIR/fbguard.pid"
  if [ "$(id -u)" -eq 0 ]; then
    su -s /bin/sh firebird -c "/usr/sbin/fbguard -daemon -pidfile $_wx_fb_pidfile"
  else
    sudo -u firebird /usr/sbin/fbguard -daemon -pidfile "$_wx_fb_pidfile"
  fi
  _wx_fb_started=1
  for _ in $(seq 1 50); do
    _wx_fb_listening && return 0
    sleep 0.2
  done
  echo "firebird-server: the server did not start listening on 3050" >&2
  return 1
}

stop_firebird_server() {
  # Only the server this script started is stopped, by its guard's process id:
  # another server on the machine (another test run's) is left alone.
  if [ "$_wx_fb_started" -eq 1 ] && [ -s "${_wx_fb_pidfile:-}" ]; then
    local guard server
    guard="$(cat "$_wx_fb_pidfile")"
    server="$(pgrep -P "$guard" 2>/dev/null || true)"
    kill "$guard" 2>/dev/null || true
    for _ in $(seq 1 50); do
      kill -0 "$guard" 2>/dev/null || break
      sleep 0.1
    done
    [ -n "$server" ] && kill "$server" 2>/dev/null || true
  fi
  [ -n "${WX_FB_SERVER_DIR:-}" ] && rm -rf "$WX_FB_SERVER_DIR"
  return 0
}
