#!/usr/bin/env bash
# Monthly receivable generation against each engine's own fastest load of the very same rows.
# The bench company (a number of current households with five current non-zero standards each,
# with the 36 months before 202601 stored) goes into two identical databases. On the first the
# engine generates the months for every household, item and nature; into the second the engine's
# own fastest way loads the rows the first now holds, every column with its Nulls, in one
# transaction: SQLite by one INSERT…SELECT from the first attached, through its C API, with the
# same indexes, triggers, journal mode (WAL), synchronous setting (FULL) and page cache (16 MiB)
# as the program's; PostgreSQL by COPY on a throw-away cluster with fsync on and JIT off.
# Cases, each limited to 1.3 times the engine's own load: SQLite one month at 1,000, 5,000 and
# 20,000 households and twelve months at 5,000; PostgreSQL one month at 1,000, 5,000 and 20,000.
# Fails also when four times the households take more than 1.1 times the growth of the engine's
# own load of the same rows in the same run, when the engine sends one statement or more per 100
# rows written, or when generation's peak memory (the process's peak resident set, one month)
# grows by 15 MB or more from 1,000 to 20,000 households on either engine. The two sides run in
# TESMARO_BENCH_ROUNDS (9) pairs, each on fresh copies written out to disk first, the program and
# then the load; a case is judged on the median of its pairs' ratios and a growth on the two
# cases' median ratios, so that the other work of a busy machine, which moves both sides of a pair
# alike, does not decide it. Nine, since on a shared disk a sync's wait can double one side of a
# pair and not the other: five pairs' median still moved by a tenth from run to run. Every peak
# is the largest of them.
# Built optimised in its own folder. TESMARO_BENCH_SKIP_PG=1 leaves PostgreSQL out.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
dir=${TESMARO_BENCH_DIR:-build-bench}
. bench/bench-lib.sh
bench_build generation-bench
bench=$(cd "$dir/bench" && pwd)/generation-bench
rounds=${TESMARO_BENCH_ROUNDS:-9}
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
declare -A seconds own_load ratios peak_kb

# report NAME LIMIT ENGINE_S ROWS STATEMENTS LOAD_S LOAD_ROWS PEAK_KB RATIO: the medians of the
# two sides and the median of the pairs' ratios, which is what the limit judges.
report() {
  local name=$1 limit=$2 engine=$3 rows=$4 statements=$5 tool=$6 tool_rows=$7 kb=$8 ratio=$9
  seconds[$name]=$engine
  own_load[$name]=$tool
  ratios[$name]=$ratio
  peak_kb[$name]=$kb
  awk -v name="$name" -v e="$engine" -v t="$tool" -v rows="$rows" -v tool_rows="$tool_rows" -v ratio="$ratio" \
      -v statements="$statements" -v limit="$limit" -v kb="$kb" 'BEGIN {
    printf "%-40s engine %7.3f s  own load %7.3f s  ratio %5.2f (limit %s)  rows %d/%d  statements %d  peak %.1f MB\n",
           name, e, t, ratio, limit, rows, tool_rows, statements, kb / 1024
    bad = 0
    if (rows == 0 || tool_rows != rows) { print "FAIL: " name ": the two sides wrote different row counts"; bad = 1 }
    if (ratio > limit) { print "FAIL: " name ": the engine is too slow"; bad = 1 }
    if (statements * 100 >= rows) { print "FAIL: " name ": too many statements"; bad = 1 }
    exit bad
  }' || failed=1
}

# Four times the households may take 1.1 times the growth of the engine's own load of the same
# rows: the stored months grow with the households, and with them the indexes every written row
# goes into. Judged on the cases' median ratios, each of pairs that saw the machine alike: the
# program's growth stands as the load's growth (of the median times) times the larger case's
# ratio over the smaller's.
linear() {
  local small=$1 large=$2
  bench_growth "$large against $small" 1 \
    "$(awk -v a="${ratios[$small]}" -v b="${ratios[$large]}" -v s="${own_load[$small]}" -v l="${own_load[$large]}" \
         'BEGIN { print l / s * b / a }')" \
    "${own_load[$small]}" "${own_load[$large]}" 1.1 || failed=1
}

# Generation's peak memory may grow by less than 15 MB from the smaller estate to the larger.
memory() {
  local small=$1 large=$2
  awk -v small="$small" -v large="$large" -v a="${peak_kb[$small]}" -v b="${peak_kb[$large]}" 'BEGIN {
    printf "%s peaks at %.1f MB, %s at %.1f MB: %+.1f MB (limit +15 MB)\n", large, b / 1024, small, a / 1024, (b - a) / 1024
    if (b - a >= 15 * 1024) { print "FAIL: " large ": memory grows with the estate"; exit 1 }
  }' || failed=1
}

# The larger of two numbers.
most() { awk -v a="$1" -v b="$2" 'BEGIN { print (b == "" || a > b) ? a : b }'; }

# What the last step left in the page cache written out, so that the next one's syncs wait behind
# no one else's writes.
settle() { sync; }

# The median of the numbers given.
median() { printf '%s\n' "$@" | sort -g | awk '{ v[NR] = $1 } END { print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# One pair's figures kept: the program's time, the load's and their ratio; the largest peak.
pair_times=() pair_loads=() pair_ratios=() most_kb=
keep_pair() {
  pair_times+=("$1")
  pair_loads+=("$2")
  pair_ratios+=("$(awk -v e="$1" -v t="$2" 'BEGIN { print e / t }')")
  most_kb=$(most "$3" "$most_kb")
}
# Reports the case from the pairs kept, and forgets them.
report_pairs() {
  local name=$1 limit=$2 rows=$3 statements=$4 tool_rows=$5
  report "$name" "$limit" "$(median "${pair_times[@]}")" "$rows" "$statements" "$(median "${pair_loads[@]}")" \
    "$tool_rows" "$most_kb" "$(median "${pair_ratios[@]}")"
  pair_times=() pair_loads=() pair_ratios=() most_kb=
}

sqlite_base() { [ -f "$work/base$1.db" ] || "$bench" make-data "$work/base$1.db" "$1"; }

sqlite_case() {
  local name=$1 households=$2 first=$3 last=$4 limit=$5 round
  sqlite_base "$households"
  for ((round = 0; round < rounds; round++)); do
    cp "$work/base$households.db" "$work/engine.db"
    cp "$work/base$households.db" "$work/tool.db"
    settle
    read -r e rows statements kb < <("$bench" generate "$work/engine.db" "$first" "$last")
    settle
    read -r t tool_rows < <("$bench" bare "$work/engine.db" "$work/tool.db")
    keep_pair "$e" "$t" "$kb"
    rm -f "$work"/engine.db* "$work"/tool.db*
  done
  report_pairs "$name" "$limit" "$rows" "$statements" "$tool_rows"
}

echo "== SQLite"
sqlite_case "sqlite one month, 1,000 households" 1000 202601 202601 1.3
sqlite_case "sqlite one month, 5,000 households" 5000 202601 202601 1.3
sqlite_case "sqlite one month, 20,000 households" 20000 202601 202601 1.3
sqlite_case "sqlite twelve months, 5,000 households" 5000 202601 202612 1.3
linear "sqlite one month, 5,000 households" "sqlite one month, 20,000 households"
memory "sqlite one month, 1,000 households" "sqlite one month, 20,000 households"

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
    -o "-k $work/pg -p $port -c listen_addresses='' -c jit=off" start >/dev/null
  bench_pg_settings "$pgbin" "$work/pg" "$port"
  sql() { "$pgbin/psql" -q -h "$work/pg" -p "$port" -U postgres -d postgres -c "$1" >/dev/null; }
  pg() { echo "Provider=PostgreSQL;Data Source=$work/pg,$port;User ID=postgres;Initial Catalog=$1"; }
  pg_case() {
    local name=$1 households=$2 first=$3 last=$4 limit=$5 round
    if ! [ -f "$work/pg/base$households" ]; then
      sql "CREATE DATABASE base$households ENCODING 'UTF8' TEMPLATE template0"
      "$bench" make-data "$(pg base$households)" "$households"
      touch "$work/pg/base$households"
    fi
    for ((round = 0; round < rounds; round++)); do
      sql "CREATE DATABASE engine TEMPLATE base$households"
      sql "CREATE DATABASE tool TEMPLATE base$households"
      sql "CHECKPOINT"
      settle
      read -r e rows statements kb < <("$bench" generate "$(pg engine)" "$first" "$last")
      settle
      read -r t tool_rows < <("$bench" bare "$(pg engine)" "$(pg tool)")
      keep_pair "$e" "$t" "$kb"
      sql "DROP DATABASE engine"
      sql "DROP DATABASE tool"
    done
    report_pairs "$name" "$limit" "$rows" "$statements" "$tool_rows"
  }
  pg_case "postgres one month, 1,000 households" 1000 202601 202601 1.3
  pg_case "postgres one month, 5,000 households" 5000 202601 202601 1.3
  pg_case "postgres one month, 20,000 households" 20000 202601 202601 1.3
  linear "postgres one month, 5,000 households" "postgres one month, 20,000 households"
  memory "postgres one month, 1,000 households" "postgres one month, 20,000 households"
fi
exit $failed
