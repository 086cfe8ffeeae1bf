#!/usr/bin/env bash
# One wineserver for a whole test run of the Windows build, its standard
# error kept in a log that a failing fixture prints from (TALVEK_WINE_LOG).
# Left to itself, wine starts a server from the first client that finds
# none, with that test's standard error, and shuts it down a few seconds
# after its last program ends, ending with exit code 1 any program still
# attached to it then. This server never shuts down on its own: stop ends it.
#   wineServer.sh start LOG
#   wineServer.sh stop LOG
# The prefix is WINEPREFIX's.
set -euo pipefail
action=$1 log=$2

# Ends the prefix's server, if one is up, and its programs, and waits until
# it has gone.
endServer() {
  wineserver --kill 2> /dev/null || true
  wineserver --wait
}

case $action in
  start)
    # A run that was killed leaves its server up, with wine's processes on
    # it, and wineboot would take it over. The prefix is this build's own,
    # so whatever server is up in it is ended first.
    endServer
    : > "$log"
    # The first start of wine makes the prefix and says so on standard
    # error, which a fixture would count against the program it runs. The
    # processes that wineboot leaves running hold none of this test's
    # descriptors, so that the test ends without waiting on them: ctest
    # reads its output to the end.
    if ! wineboot --init < /dev/null >> "$log" 2>&1; then
      echo "wineboot failed; its output ($log):"
      cat "$log"
      exit 1
    fi
    # wineboot's server is the default kind, which would end a few seconds
    # after its last program; it is ended now, saving the prefix's registry,
    # as a second server for the same prefix cannot start.
    endServer
    # Detached, and holding none of the test's descriptors, so that this
    # test ends while the server runs on.
    setsid wineserver --foreground --persistent < /dev/null > /dev/null 2>> "$log" &
    server=$!
    # A first client, which waits for the server to be ready. It starts
    # wine's own background processes, which live as long as the server:
    # their output goes to the log too, and they hold none of this test's
    # descriptors either.
    wine cmd /c exit < /dev/null >> "$log" 2>&1
    if ! kill -0 "$server" 2> /dev/null; then
      echo "the wineserver did not stay up; its log ($log):"
      cat "$log"
      exit 1
    fi
    echo "wineserver $server, logging to $log"
    ;;
  stop)
    status=0
    if ! wineserver --kill; then
      echo "no wineserver to stop: it ended during the run"
      status=1
    fi
    wineserver --wait
    if [[ -s $log ]]; then
      echo "the wineserver's log ($log):"
      cat "$log"
    fi
    exit $status
    ;;
  *)
    echo "usage: wineServer.sh start|stop LOG"
    exit 1
    ;;
esac
