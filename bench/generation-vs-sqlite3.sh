#!/usr/bin/env bash
# Monthly receivable generation against the sqlite3 command-line tool writing the same rows.
# The bench company (10,000 current households with five current non-zero standards each) goes
# into two identical databases. On the first the engine generates twelve months for every
# household, item and nature (600,000 rows); on the second sqlite3 imports those very rows from a
# CSV file made beforehand, in one transaction, with the same indexes, journal mode (WAL) and
# synchronous setting (FULL). Fails when the engine takes more than three times as long, or
# sends one statement or more per 100 rows written. Built optimised in its own folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
limit=3
dir=${TESMARO_BENCH_DIR:-build-bench}
command -v sqlite3 >/dev/null || { echo "sqlite3 is missing: run scripts/install-deps" >&2; exit 2; }
scripts/configure "$dir" -DCMAKE_BUILD_TYPE=Release -DTESMARO_BUILD_TESTS=OFF -DTESMARO_BUILD_BENCH=ON
cmake --build "$dir" -j"${TESMARO_BENCH_JOBS:-$(nproc)}" --target generation-bench >/dev/null
bench="$dir/bench/generation-bench"

work=$(mktemp -d "${TMPDIR:-/tmp}/tesmaro-generation.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$bench" make-data "$work/engine.db"
cp "$work/engine.db" "$work/tool.db"

read -r engine_seconds rows statements < <(QT_QPA_PLATFORM=offscreen "$bench" generate "$work/engine.db")

# The rows as the engine wrote them, every column, for the tool to write again.
sqlite3 -csv "$work/engine.db" "SELECT * FROM WYZJ ORDER BY ZJ_ID" > "$work/rows.csv"
start=$(date +%s.%N)
sqlite3 "$work/tool.db" <<SQL
PRAGMA synchronous=FULL;
BEGIN;
.import --csv $work/rows.csv WYZJ
COMMIT;
SQL
end=$(date +%s.%N)
tool_rows=$(sqlite3 "$work/tool.db" "SELECT count(*) FROM WYZJ")
journal=$(sqlite3 "$work/tool.db" "PRAGMA journal_mode")

awk -v e="$engine_seconds" -v s="$start" -v f="$end" -v rows="$rows" -v tool_rows="$tool_rows" \
    -v statements="$statements" -v limit="$limit" -v journal="$journal" 'BEGIN {
  tool = f - s
  ratio = e / tool
  printf "rows written: engine %d, sqlite3 %d (journal %s, synchronous full)\n", rows, tool_rows, journal
  printf "engine  %8.3f s, %d statements (%.2f per 100 rows)\n", e, statements, statements * 100 / rows
  printf "sqlite3 %8.3f s\n", tool
  printf "ratio   %8.2f (limit %d)\n", ratio, limit
  failed = 0
  if (rows != 600000 || tool_rows != rows) { print "FAIL: expected 600000 rows from each"; failed = 1 }
  if (ratio > limit) { print "FAIL: the engine is too slow"; failed = 1 }
  if (statements * 100 >= rows) { print "FAIL: too many statements"; failed = 1 }
  exit failed
}'
