# The online road of tools/road.sh, sourced by it: the host stand-ins on
# loopback in a folder of the run, the program twice on the production
# configuration samples/road.kwr. Run 1 logs on (samples/road-online.kwbui,
# its port filled in), opens the file from the command line, resynchronises
# it from the UPKO "ROAD.UPKO01" of the stand-in's store (tools/kwbupko),
# saves it, prints the diagram and exits; run 2 works standalone on the
# saved copy with the host stopped (samples/road-standalone.kwbui). The
# dispatcher is started here and stopped by its pid, its agents by theirs,
# on every way out.
#
# The performance data server stand-in (tools/kwbperfd) serves the replies
# of samples/road-perf.txt behind the credentials of the stand-in's user
# ZAQ (the password's hash only); the status table's image SYSA names it as
# its performance server.
#
# Needs from road.sh: here, tmp, out, program, tool, pngtool; KWB_HOST_TOOLS
# names the folder of kwbhostd, kwbagent, libkwbhom.so, kwbupko and
# kwbperfd (default the program's own and its library folder beside it).

road_hostPid=
road_perfPid=
# The dispatcher's agents first (it does not wait for them), then the
# dispatcher itself, then the performance server; each by its pid, and only
# those this road started.
road_stopHost() {
  if [ -n "$road_hostPid" ]; then
    local agents
    agents=$(ps -o pid= --ppid "$road_hostPid" 2>/dev/null)
    kill "$road_hostPid" 2>/dev/null
    wait "$road_hostPid" 2>/dev/null
    for a in $agents; do
      kill "$a" 2>/dev/null
    done
    road_hostPid=
  fi
  if [ -n "$road_perfPid" ]; then
    kill "$road_perfPid" 2>/dev/null
    wait "$road_perfPid" 2>/dev/null
    road_perfPid=
  fi
}

# The stand-ins' settings in DIR and the store of the UPKO; the HOM server's
# settings take the lines of $2 first (fault injection). With road_upkoMade
# naming a folder, the store and the fabric are copied from there (made
# once by road_makeUpko for runs side by side) instead of made again.
road_upkoMade=
road_hostSettings() {
  local dir=$1 extra=${2:-}
  local bin=${KWB_HOST_TOOLS:-$(dirname "$program")}
  local lib=${KWB_HOST_TOOLS:-$(dirname "$(dirname "$program")")/lib}
  mkdir -p "$dir" || return 1
  if [ -n "$road_upkoMade" ]; then
    cp "$road_upkoMade/KWBUPKO" "$road_upkoMade/fabric" "$dir/" || return 1
  else
    "$bin/kwbupko" "$dir/KWBUPKO" "$dir/fabric" || return 1
  fi
  # The stand-in's account: user ZAQ with the road script's password.
  printf 'ZAQ:%s\n' "$(printf 'secret\n' | "$bin/kwbhostd" --hash)" >"$dir/users" || return 1
  printf '//<JOBNAM> JOB ,'"'"'<PRGNAM>'"'"',USER=<USER><PASSWD>\n' >"$dir/agent.jcl"
  # The agents' ports by the process that runs this: the gallery starts
  # its online scripts side by side in subshells, which share $$.
  local base=$((20000 + (BASHPID % 1270) * 10))
  cat >"$dir/hostd.ini" <<EOF
[dispatcher]
port=0
receiveTimeout=60
portMin=$base
portMax=$((base + 9))
maxAgentWait=10
connectRetry=10
usersFile=$dir/users
skeleton=$dir/agent.jcl
output=$dir/job.jcl
agentProgram=$bin/kwbagent
[serving]
bindAddress=127.0.0.1
[agent]
libraries=TXWQRHRF=$lib/libkwbhom.so;TXWQRHOM=$lib/libkwbhom.so
EOF
  # The Skelda hosts of samples/road-status.txt unless the extra lines name
  # a status table of their own, and the reply of one Skelda command.
  local status=
  case "$extra" in
    *status=*) ;;
    *) status="status=$dir/status.txt\n" ;;
  esac
  printf '[hom]\n%s%bstore=%s\nfabric=%s\nhostKind=2\nminor=7\ntypes=ROAD.UPKO01\nlog=%s\n' "$extra" "$status" \
    "$dir/KWBUPKO" "$dir/fabric" "$dir/hom.log" >"$dir/hom.ini"
  # The maximum frame sizes of the IQD type (code 24).
  cat >>"$dir/hom.ini" <<'EOF'
[hom.frames]
24=16|24|40|64
[hom.skelda]
"D M=CPU"=IEE174I 22.15.02 DISPLAY M 211|PROCESSOR STATUS|ID  CPU                  SERIAL|00  +                    0A29642964|01  +                    1A29642964|CPC ND = 002964.N30.CRV.02.000000012345|+ ONLINE    - OFFLINE
EOF
}

# The UPKO's store and fabric made once into DIR, for road_hostSettings to
# copy.
road_makeUpko() {
  local dir=$1
  local bin=${KWB_HOST_TOOLS:-$(dirname "$program")}
  mkdir -p "$dir" && "$bin/kwbupko" "$dir/KWBUPKO" "$dir/fabric" && road_upkoMade=$dir
}

# Starts the performance server of DIR; its port in road_perfPort, and the
# status table DIR/status.txt, in which SYSA names it.
road_startPerf() {
  local dir=$1
  local bin=${KWB_HOST_TOOLS:-$(dirname "$program")}
  # The performance server's account: user ZAQ with its own password.
  printf 'user ZAQ\nhash %s\n' "$(openssl passwd -6 -salt kwbroad1 'Rd8!perf')" >"$dir/perf.txt" || return 1
  cat "$here/samples/road-perf.txt" >>"$dir/perf.txt" || return 1
  : >"$dir/perfport"
  "$bin/kwbperfd" --port 0 --replies "$dir/perf.txt" --log-level 2 >"$dir/perfport" 2>"$dir/perf.log" &
  road_perfPid=$!
  local i
  for i in $(seq 1 100); do
    road_perfPort=$(head -n 1 "$dir/perfport")
    if [ -n "$road_perfPort" ]; then
      sed "s/^image SYSA .*/& server 127.0.0.1 127.0.0.1 $road_perfPort/" "$here/samples/road-status.txt" \
        >"$dir/status.txt"
      return
    fi
    kill -0 "$road_perfPid" 2>/dev/null || break
    sleep 0.05
  done
  echo "road: the performance server stand-in did not start (see $dir/perf.log)" >&2
  road_stopHost
  return 1
}

# Starts the performance server and the dispatcher of DIR; the dispatcher's
# port in road_hostPort.
road_startHost() {
  local dir=$1
  local bin=${KWB_HOST_TOOLS:-$(dirname "$program")}
  road_startPerf "$dir" || return 1
  : >"$dir/port"
  KWB_AGENT_CONFIG=$dir/hostd.ini KWB_HOM_CONFIG=$dir/hom.ini \
    "$bin/kwbhostd" --config "$dir/hostd.ini" >"$dir/port" 2>"$dir/hostd.log" &
  road_hostPid=$!
  local i
  for i in $(seq 1 100); do
    road_hostPort=$(head -n 1 "$dir/port")
    [ -n "$road_hostPort" ] && return 0
    kill -0 "$road_hostPid" 2>/dev/null || break
    sleep 0.05
  done
  echo "road: the host stand-in did not start (see $dir/hostd.log)" >&2
  road_stopHost
  return 1
}

# One run of the program in DIR on its road.kwr: the script $2 with the
# port filled in, its transcript in DIR/$3.transcript, the layout dump and
# the picture beside it; the program's exit code.
road_run() {
  local dir=$1 script=$2 name=$3
  sed "s/@PORT@/${road_hostPort:-0}/" "$script" >"$dir/$name.kwbui"
  (
    cd "$dir" || exit 2
    KWB_PLATFORM_ROOT=$dir/root KWB_UI_SCRIPT=$dir/$name.kwbui KWB_UI_TRANSCRIPT=$dir/$name.transcript \
      KWB_LAYOUT_DUMP=$dir/$name.dump KWB_DIAGRAM_PNG=$name.png "$program" road.kwr
  )
}

# The requests of the stand-in's log, one line each with its application
# text.
road_requests() {
  sed -n 's/.*\(function [0-9]* object [0-9]*\) application \("[^"]*"\).*/\1 \2/p' "$1"
}

# The host records of the file that run 1 saved, pool by pool, against the
# UPKO of the stand-in's store: every pool of a host record family must
# hold as many records as the store; each difference is told on standard
# error, and then 1.
road_hostCountsAgree() {
  local dir=$1
  local bin=${KWB_HOST_TOOLS:-$(dirname "$program")}
  if ! "$bin/kwbupko" --counts "$dir/host/KWBUPKO" >"$dir/host/counts"; then
    echo "road: the records of the host's store cannot be counted" >&2
    return 1
  fi
  local pool count held agree=0
  while read -r pool count; do
    held=$(awk -v pool="$pool" '$1 == pool && NF == 2 { print $2 }' "$dir/kwbfile.out")
    if [ "${held:-0}" != "$count" ]; then
      echo "road: road.kwr holds ${held:-0} $pool records, the host's store $count" >&2
      agree=1
    fi
  done <"$dir/host/counts"
  return $agree
}

# The whole online road into DIR; its transcript on standard output, its
# failures on standard error, and 1 when a check failed.
road_online() {
  local dir=$1 failed=0
  mkdir -p "$dir/root" || return 1
  cp "$here/samples/road.kwr" "$dir/road.kwr" || return 1
  road_hostSettings "$dir/host" && road_startHost "$dir/host" || return 1
  road_run "$dir" "$here/samples/road-online.kwbui" run1
  local rc1=$?
  road_stopHost
  echo "online road, run 1 (exit code $rc1):"
  sed "s/\"$road_hostPort\"/\"<port>\"/g; s|127.0.0.1:$road_perfPort/|127.0.0.1:<perf port>/|g" "$dir/run1.transcript"
  echo "host requests of run 1:"
  road_requests "$dir/host/hom.log" | tee "$dir/host/requests"
  if grep -qiE '"[^"]*(commit|change|add|upd|del|connect)' "$dir/host/requests"; then
    echo "run 1 changed the UPKO"
  else
    echo "run 1 only read the UPKO"
  fi
  cp "$dir/host/hom.log" "$dir/host/hom.log.run1"
  road_hostPort=
  road_run "$dir" "$here/samples/road-standalone.kwbui" run2
  local rc2=$?
  echo "online road, run 2 (exit code $rc2):"
  cat "$dir/run2.transcript"
  if cmp -s "$dir/host/hom.log" "$dir/host/hom.log.run1"; then
    echo "run 2 sent nothing to the host"
  else
    echo "run 2 sent requests to the host"
  fi
  if KWB_PLATFORM_ROOT=$dir/root "$tool" show "$dir/road.kwr" >"$dir/kwbfile.out" 2>&1; then
    echo "kwbfile road.kwr valid"
    grep -E '^(creator|title) |^  H[A-Za-z]+ ' "$dir/kwbfile.out"
    road_hostCountsAgree "$dir" || failed=1
  else
    echo "kwbfile road.kwr refused: $(tail -n 1 "$dir/kwbfile.out")"
  fi
  local d1 d2
  d1=$(grep '^note diagram:' "$dir/run1.transcript" | tail -n 1)
  d2=$(grep '^note diagram:' "$dir/run2.transcript" | tail -n 1)
  # The dumps without the records' numbers, which the saved copy gives
  # anew where run 1 freed records, and without the names of the system
  # images that run 1's host reports on PROCA's partitions and run 2 has no
  # host to ask for.
  for n in run1 run2; do
    sed 's/ #[0-9]* "/ "/; s/ <[A-Z0-9]*>" rect/" rect/' "$dir/$n.dump" >"$dir/$n.drawn" 2>/dev/null
  done
  if [ -n "$d1" ] && [ "$d1" = "$d2" ] && [ -s "$dir/run1.drawn" ] && cmp -s "$dir/run1.drawn" "$dir/run2.drawn"; then
    echo "run 2 draws what run 1 drew"
  else
    echo "run 2 draws otherwise than run 1: [$d1] [$d2]"
    diff "$dir/run1.drawn" "$dir/run2.drawn" | head -n 20 >&2
  fi
  if [ -f "$dir/run1.png" ] && cmp -s "$dir/run1.png" "$dir/run2.png"; then
    echo "the two runs' pictures are the same bytes"
  else
    echo "the two runs' pictures differ"
  fi
  if [ -n "$(find "$dir/root" -iname resync.log)" ]; then
    echo "resync.log written"
  else
    echo "no resync.log"
  fi
  # The logon's password, and the performance server's as typed and in its
  # Basic encoding ("ZAQ:Rd8!perf"); the server's log notes only that the
  # credentials came.
  if grep -rqaE 'secret|Rd8!perf|WkFROlJkOCFwZXJm' "$dir/root" "$dir/host/perf.log"; then
    echo "a password stands in the platform root or the performance server's log"
  else
    echo "the passwords stand in no file of the platform root and not in the performance server's log"
  fi
  echo "layout dump of run 1:"
  cat "$dir/run1.dump" 2>/dev/null || echo "(no build)"
  if [ "$rc1" != 0 ] || [ "$rc2" != 0 ]; then
    failed=1
  fi
  for p in run1.png run2.png; do
    if ! [ -f "$dir/$p" ] || ! "$pngtool" "$dir/$p" | awk '
      { sub(/,$/, "", $4); total = $2 * $4; black = $6 + 0; shadow = $8 + 0; white = $10 + 0 }
      !(black > 0 && shadow > 0 && white * 2 > total) { exit 1 }'; then
      echo "road: the picture $p has no outline and shadow, or is not mostly white" >&2
      failed=1
    fi
    # The copy outlives the run folder.
    if [ -f "$dir/$p" ] && cp "$dir/$p" "$out/online-$p"; then
      echo "online picture: $out/online-$p"
    else
      echo "online picture: (none for $p)"
    fi
  done
  return $failed
}
