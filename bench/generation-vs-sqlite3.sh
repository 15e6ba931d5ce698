#!/usr/bin/env bash
# Monthly receivable generation against each engine's own bulk load of the very same rows.
# The bench company (10,000 current households with five current non-zero standards each at
# scale 1, four times as many at scale 4, with the 36 months before 202601 stored) goes into two
# identical databases. On the first the
# engine generates the months for every household, item and nature; into the second the engine's
# own way loads the rows the first now holds, every column with its Nulls, in one transaction:
# SQLite through one prepared statement of its C API with the same indexes, journal mode (WAL) and
# synchronous setting (FULL), PostgreSQL by COPY on a throw-away cluster with fsync on.
# Cases: SQLite one month at scale 1 and 4 (limit 2×), twelve months at scale 1 (limit 3×),
# PostgreSQL one month at scale 1 and 4 (limit 3×). Fails also when scale 4 takes more than 4.4
# times scale 1's time (or 1.1 times the engine's own load's growth where that is more), or the engine sends one statement or more per 100 rows written. Every
# time is the best of TESMARO_BENCH_ROUNDS (3) rounds, each on fresh copies written out to disk first.
# Built optimised in its own folder. TESMARO_BENCH_SKIP_PG=1 leaves PostgreSQL out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
dir=${TESMARO_BENCH_DIR:-build-bench}
. bench/bench-lib.sh
bench_build generation-bench
bench=$(cd "$dir/bench" && pwd)/generation-bench
rounds=${TESMARO_BENCH_ROUNDS:-3}
export QT_QPA_PLATFORM=offscreen

work=$(mktemp -d "${TMPDIR:-/tmp}/tesmaro-generation.XXXXXX")
chmod 755 "$work"
pgbin=
cleanup() {
  if [ -n "$pgbin" ]; then "${as_owner[@]}" "$pgbin/pg_ctl" -D "$work/pg/data" -m immediate stop >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
failed=0
declare -A seconds own_load

report() {
  local name=$1 limit=$2 engine=$3 rows=$4 statements=$5 tool=$6 tool_rows=$7
  seconds[$name]=$engine
  own_load[$name]=$tool
  awk -v name="$name" -v e="$engine" -v t="$tool" -v rows="$rows" -v tool_rows="$tool_rows" \
      -v statements="$statements" -v limit="$limit" 'BEGIN {
    printf "%-28s engine %7.3f s  own load %7.3f s  ratio %5.2f (limit %s)  rows %d/%d  statements %d\n",
           name, e, t, e / t, limit, rows, tool_rows, statements
    bad = 0
    if (rows == 0 || tool_rows != rows) { print "FAIL: " name ": the two sides wrote different row counts"; bad = 1 }
    if (e / t > limit) { print "FAIL: " name ": the engine is too slow"; bad = 1 }
    if (statements * 100 >= rows) { print "FAIL: " name ": too many statements"; bad = 1 }
    exit bad
  }' || failed=1
}

# Scale 4 may take 1.1 times four times scale 1, or 1.1 times the growth of the engine's own load of
# the same rows where that is more: the stored months grow with the households, and with them
# the indexes every written row goes into.
linear() {
  local name=$1
  awk -v name="$name" -v a="${seconds[$name, scale 1]}" -v b="${seconds[$name, scale 4]}" \
      -v ta="${own_load[$name, scale 1]}" -v tb="${own_load[$name, scale 4]}" 'BEGIN {
    own = tb / ta
    limit = 1.1 * (own > 4 ? own : 4)
    printf "%-28s scale 4 takes %.2f times scale 1, the own load %.2f (limit %.2f)\n", name, b / a, own, limit
    if (b / a > limit) { print "FAIL: " name ": not linear in households"; exit 1 }
  }' || failed=1
}

# What the last step left in the page cache written out, so that the next one's syncs wait behind
# no one else's writes.
settle() { sync; }

# The smaller of two times.
least() { awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a < b) ? a : b }'; }

sqlite_case() {
  local name=$1 scale=$2 first=$3 last=$4 limit=$5 best_e= best_t= round
  [ -f "$work/base$scale.db" ] || "$bench" make-data "$work/base$scale.db" "$scale"
  for ((round = 0; round < rounds; round++)); do
    cp "$work/base$scale.db" "$work/engine.db"
    cp "$work/base$scale.db" "$work/tool.db"
    settle
    read -r e rows statements < <("$bench" generate "$work/engine.db" "$first" "$last")
    settle
    read -r t tool_rows < <("$bench" bare "$work/engine.db" "$work/tool.db")
    best_e=$(least "$e" "$best_e")
    best_t=$(least "$t" "$best_t")
    rm -f "$work"/engine.db* "$work"/tool.db*
  done
  report "$name" "$limit" "$best_e" "$rows" "$statements" "$best_t" "$tool_rows"
}

echo "== SQLite"
sqlite_case "sqlite one month, scale 1" 1 202601 202601 2
sqlite_case "sqlite one month, scale 4" 4 202601 202601 2
sqlite_case "sqlite twelve months, scale 1" 1 202601 202612 3
linear "sqlite one month"

if [ "${TESMARO_BENCH_SKIP_PG:-}" != 1 ]; then
  echo "== PostgreSQL (fsync on)"
  pgbin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n 1)
  as_owner=()
  mkdir "$work/pg"
  if [ "$(id -u)" -eq 0 ]; then
    chown postgres: "$work/pg"
    as_owner=(runuser -u postgres --)
  fi
  port=$((20000 + RANDOM % 20000))
  "${as_owner[@]}" "$pgbin/initdb" -D "$work/pg/data" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >/dev/null
  "${as_owner[@]}" "$pgbin/pg_ctl" -D "$work/pg/data" -l "$work/pg/log" -w \
    -o "-k $work/pg -p $port -c listen_addresses=''" start >/dev/null
  sql() { "$pgbin/psql" -q -h "$work/pg" -p "$port" -U postgres -d postgres -c "$1" >/dev/null; }
  pg() { echo "Provider=PostgreSQL;Data Source=$work/pg,$port;User ID=postgres;Initial Catalog=$1"; }
  pg_case() {
    local name=$1 scale=$2 first=$3 last=$4 limit=$5 best_e= best_t= round
    if ! [ -f "$work/pg/base$scale" ]; then
      sql "CREATE DATABASE base$scale ENCODING 'UTF8' TEMPLATE template0"
      "$bench" make-data "$(pg base$scale)" "$scale"
      touch "$work/pg/base$scale"
    fi
    for ((round = 0; round < rounds; round++)); do
      sql "CREATE DATABASE engine TEMPLATE base$scale"
      sql "CREATE DATABASE tool TEMPLATE base$scale"
      sql "CHECKPOINT"
      settle
      read -r e rows statements < <("$bench" generate "$(pg engine)" "$first" "$last")
      settle
      read -r t tool_rows < <("$bench" bare "$(pg engine)" "$(pg tool)")
      best_e=$(least "$e" "$best_e")
      best_t=$(least "$t" "$best_t")
      sql "DROP DATABASE engine"
      sql "DROP DATABASE tool"
    done
    report "$name" "$limit" "$best_e" "$rows" "$statements" "$best_t" "$tool_rows"
  }
  pg_case "postgres one month, scale 1" 1 202601 202601 3
  pg_case "postgres one month, scale 4" 4 202601 202601 3
  linear "postgres one month"
fi
exit $failed
