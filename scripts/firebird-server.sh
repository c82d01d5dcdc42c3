# Start and stop of a Firebird server of this test run's own (sourced): it has
# its own folder (configuration, lock files, a security database with a fresh
# SYSDBA password), listens on a free port of 127.0.0.1 and is stopped by its
# process id, so test runs side by side on one machine never share a server.
# Exports WX_FB_SERVER, WX_FB_PORT, WX_FB_USER, WX_FB_PASSWORD and
# WX_FB_SERVER_DIR, a folder the server may create databases in.

_wx_fb_pid=""
_wx_fb_home=""
# The engine's settings, lock files and temporary files: those of the own folder.
_wx_fb_env=()

# The folder of the installed engine: plugins, character sets, messages.
_wx_fb_root() {
  local msg
  for msg in /usr/lib/*/firebird/3.0/firebird.msg /usr/lib/firebird/3.0/firebird.msg; do
    [ -e "$msg" ] && { dirname "$msg"; return 0; }
  done
  echo "firebird-server: no Firebird 3 installation found; is firebird3.0-server installed?" >&2
  return 1
}

# Whether a server on the port lets SYSDBA in with the password; a server of
# another run on the same port does not.
_wx_fb_answers() {
  ISC_USER=SYSDBA ISC_PASSWORD="$2" fbsvcmgr "127.0.0.1/$1:service_mgr" info_server_version >/dev/null 2>&1
}

# The own firebird.conf; also before the server starts, so that the user is
# made in the own security database and not in the installation's.
_wx_fb_configure() {
  cat >"$_wx_fb_home/firebird.conf" <<EOF
RemoteServicePort = $1
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $_wx_fb_home/security3.fdb
UdfAccess = None
EOF
}

source "$(dirname "${BASH_SOURCE[0]}")/server-process.sh"

start_firebird_server() {
  local root entry password port attempt
  root="$(_wx_fb_root)" || return 1
  _wx_fb_home="$(mktemp -d /tmp/wx-fbserver.XXXXXX)"
  mkdir -p "$_wx_fb_home/lock" "$_wx_fb_home/tmp" "$_wx_fb_home/databases"
  _wx_fb_env=(FIREBIRD="$_wx_fb_home" FIREBIRD_LOCK="$_wx_fb_home/lock" FIREBIRD_TMP="$_wx_fb_home/tmp")
  # Everything of the installation but its settings, which are the folder's own.
  for entry in "$root"/*; do
    case "$entry" in *.conf | */intl) ;; *) ln -s "$entry" "$_wx_fb_home/" ;; esac
  done
  # The character sets are copied: loaded through a link, the engine finds none.
  mkdir "$_wx_fb_home/intl"
  cp -L "$root"/intl/* "$_wx_fb_home/intl/"
  cp -L "$root/plugins.conf" "$_wx_fb_home/"
  printf 'security.db = %s/security3.fdb\n' "$_wx_fb_home" >"$_wx_fb_home/databases.conf"

  _wx_fb_configure 0
  password="$(od -An -N18 -tx1 /dev/urandom | tr -d ' \n')"
  env "${_wx_fb_env[@]}" isql-fb -q -user SYSDBA <<<"create database '$_wx_fb_home/security3.fdb';" >/dev/null &&
    env "${_wx_fb_env[@]}" isql-fb -q -user SYSDBA "$_wx_fb_home/security3.fdb" \
      <<<"create user SYSDBA password '$password' using plugin Srp; commit;" >/dev/null || {
    echo "firebird-server: cannot create the security database in $_wx_fb_home" >&2
    return 1
  }

  for attempt in $(seq 1 20); do
    port=$((20000 + RANDOM % 30000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && continue
    _wx_fb_configure "$port"
    # env runs the server in its own process: $! is the server's id.
    env "${_wx_fb_env[@]}" /usr/sbin/firebird </dev/null >>"$_wx_fb_home/server.log" 2>&1 &
    _wx_fb_pid=$!
    # Waits for the server, generously: the machine may be busy.
    for _ in $(seq 1 600); do
      wx_process_alive "$_wx_fb_pid" || break
      if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
        # What listens may be another run's server that took the port meanwhile.
        _wx_fb_answers "$port" "$password" || break
        export WX_FB_SERVER=127.0.0.1 WX_FB_PORT="$port" WX_FB_USER=SYSDBA WX_FB_PASSWORD="$password"
        export WX_FB_SERVER_DIR="$_wx_fb_home/databases"
        return 0
      fi
      sleep 0.1
    done
    wx_process_stop "$_wx_fb_pid"
    _wx_fb_pid=""
  done
  echo "firebird-server: the server did not start; see $_wx_fb_home/server.log" >&2
  return 1
}

stop_firebird_server() {
  # Only this run's server is stopped, by its process id.
  [ -n "$_wx_fb_pid" ] && wx_process_stop "$_wx_fb_pid"
  _wx_fb_pid=""
  [ -n "$_wx_fb_home" ] && rm -rf "$_wx_fb_home"
  _wx_fb_home=""
  unset WX_FB_SERVER WX_FB_PORT WX_FB_USER WX_FB_PASSWORD WX_FB_SERVER_DIR
  return 0
}
