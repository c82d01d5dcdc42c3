# Start and stop of a CUPS scheduler of this test run's own (sourced): it has its
# own configuration, spool, cache and log folders under a temporary folder,
# listens on a free port of 127.0.0.1 only and is stopped by its process id, so
# test runs side by side never share it nor touch the machine's own spooler.
# It has one raw queue that writes each job to a file, a second one that is
# paused (stopped), as "cupsdisable" leaves a queue, a third that takes no jobs
# (as "cupsreject" leaves one), and a queue that takes PDF documents as a
# printer's driver does and writes them to a file of its own. Exports
# WX_CUPS_SERVER (127.0.0.1:<port>), WX_CUPS_QUEUE, WX_CUPS_OUTPUT (the queue's
# file), WX_CUPS_PAUSED_QUEUE, WX_CUPS_REJECTING_QUEUE, WX_CUPS_PDF_QUEUE and
# WX_CUPS_PDF_OUTPUT.

_wx_cups_pid=""
_wx_cups_home=""

source "$(dirname "${BASH_SOURCE[0]}")/server-process.sh"

_wx_cups_configure() {
  local home="$_wx_cups_home"
  cat >"$home/etc/cups-files.conf" <<CONF
ServerRoot $home/etc
RequestRoot $home/spool
TempDir $home/tmp
CacheDir $home/cache
StateDir $home/state
ErrorLog $home/log/error_log
AccessLog $home/log/access_log
PageLog $home/log/page_log
FileDevice Yes
CONF
  # Loopback only, no authentication: the scheduler exists for the tests.
  cat >"$home/etc/cupsd.conf" <<CONF
Listen 127.0.0.1:$1
LogLevel info
MaxJobs 0
Browsing No
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow 127.0.0.1
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  # A queue whose one filter passes the job's bytes on as they are: the
  # scheduler sends a queue without any filter to no file device at all.
  # A filter is called with the job's file (or none: standard input) sixth.
  mkdir -p "$home/etc/ppd" "$home/filter"
  cat >"$home/filter/pass" <<'CONF'
#!/bin/sh
if [ -n "$6" ]; then exec cat -- "$6"; else exec cat; fi
CONF
  chmod 755 "$home/filter" "$home/filter/pass"
  cat >"$home/etc/ppd/$WX_CUPS_QUEUE.ppd" <<CONF
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "WXRAW.PPD"
*Manufacturer: "Test"
*Product: "(Raw)"
*ModelName: "Raw test queue"
*ShortNickName: "Raw test queue"
*NickName: "Raw test queue"
*PSVersion: "(3010.000) 0"
*ColorDevice: False
*cupsFilter: "application/vnd.cups-raw 0 $home/filter/pass"
*cupsFilter: "application/octet-stream 0 $home/filter/pass"
CONF
  cp "$home/etc/ppd/$WX_CUPS_QUEUE.ppd" "$home/etc/ppd/$WX_CUPS_PAUSED_QUEUE.ppd"
  cp "$home/etc/ppd/$WX_CUPS_QUEUE.ppd" "$home/etc/ppd/$WX_CUPS_REJECTING_QUEUE.ppd"
  # The raw queues refuse a PDF document, as a receipt printer's raw queue does;
  # this one takes it and passes it on as it is.
  sed -e 's/Raw test queue/PDF test queue/' -e 's/WXRAW.PPD/WXPDF.PPD/' "$home/etc/ppd/$WX_CUPS_QUEUE.ppd" \
    >"$home/etc/ppd/$WX_CUPS_PDF_QUEUE.ppd"
  echo "*cupsFilter: \"application/pdf 0 $home/filter/pass\"" >>"$home/etc/ppd/$WX_CUPS_PDF_QUEUE.ppd"
  cat >"$home/etc/printers.conf" <<CONF
<Printer $WX_CUPS_QUEUE>
Info Raw test queue
DeviceURI file://$home/out/job.out
State Idle
Accepting Yes
Shared No
</Printer>
<Printer $WX_CUPS_PAUSED_QUEUE>
Info Paused raw test queue
DeviceURI file://$home/out/paused.out
State Stopped
StateMessage Paused for the tests
Accepting Yes
Shared No
</Printer>
<Printer $WX_CUPS_REJECTING_QUEUE>
Info Raw test queue that takes no jobs
DeviceURI file://$home/out/rejecting.out
State Idle
Accepting No
Shared No
</Printer>
<Printer $WX_CUPS_PDF_QUEUE>
Info PDF test queue
DeviceURI file://$home/out/pdf.out
State Idle
Accepting Yes
Shared No
</Printer>
CONF
}

start_cups_server() {
  local home port attempt
  if [ ! -x /usr/sbin/cupsd ]; then
    echo "cups-server: cupsd not found; is cups installed?" >&2
    return 1
  fi
  _wx_cups_home="$(mktemp -d /tmp/wx-cups.XXXXXX)"
  home="$_wx_cups_home"
  mkdir -p "$home/etc" "$home/spool" "$home/tmp" "$home/cache" "$home/state" "$home/log" "$home/out"
  # The scheduler's children run as another user; they must reach the output
  # folder and write into it.
  chmod 755 "$home"
  chmod 1777 "$home/out" "$home/tmp"
  # A name of the run's own: what answers on the port must know it.
  export WX_CUPS_QUEUE="wx-raw-${home##*.}"
  export WX_CUPS_PAUSED_QUEUE="$WX_CUPS_QUEUE-paused"
  export WX_CUPS_REJECTING_QUEUE="$WX_CUPS_QUEUE-rejecting"
  export WX_CUPS_PDF_QUEUE="$WX_CUPS_QUEUE-pdf"
  for attempt in $(seq 1 20); do
    port=$((20000 + RANDOM % 30000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && continue
    _wx_cups_configure "$port"
    /usr/sbin/cupsd -f -c "$home/etc/cupsd.conf" -s "$home/etc/cups-files.conf" \
      </dev/null >>"$home/log/cupsd.out" 2>&1 &
    _wx_cups_pid=$!
    # Waits for the scheduler, generously: the machine may be busy.
    for _ in $(seq 1 600); do
      wx_process_alive "$_wx_cups_pid" || break
      if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then
        # What listens may be another run's scheduler that took the port.
        lpstat -h "127.0.0.1:$port" -p "$WX_CUPS_QUEUE" >/dev/null 2>&1 || break
        export WX_CUPS_SERVER="127.0.0.1:$port" WX_CUPS_OUTPUT="$home/out/job.out" \
          WX_CUPS_PDF_OUTPUT="$home/out/pdf.out"
        return 0
      fi
      sleep 0.1
    done
    wx_process_stop "$_wx_cups_pid"
    _wx_cups_pid=""
  done
  echo "cups-server: the scheduler did not start; see $home/log" >&2
  return 1
}

stop_cups_server() {
  # Only this run's scheduler is stopped, by its process id.
  [ -n "$_wx_cups_pid" ] && wx_process_stop "$_wx_cups_pid"
  _wx_cups_pid=""
  [ -n "$_wx_cups_home" ] && rm -rf "$_wx_cups_home"
  _wx_cups_home=""
  unset WX_CUPS_SERVER WX_CUPS_QUEUE WX_CUPS_OUTPUT WX_CUPS_PAUSED_QUEUE WX_CUPS_REJECTING_QUEUE \
    WX_CUPS_PDF_QUEUE WX_CUPS_PDF_OUTPUT
  return 0
}
